#pragma once
// Control of the headless backend, for tests and benchmarks only: a virtual
// clock, scripted events, recorded output and named failure switches.
//
// The clock stands still while messages are queued and advances 1 ms for each
// PeekMessage that finds the queue empty, so a game that paces its frames
// 17 ms apart gets frames exactly 17 ms apart.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/failure_switches.h"
#include "platform/surface.h"
#include "texts/texts.h"

namespace platform::headless {

// Forgets all scripts, records, switches and the window; the clock restarts
// at the start tick. The game's own objects are not touched.
void Reset();
void SetStartTick(uint32_t tick);
uint32_t Now();
// The 16-bit layout of display surfaces created from now on (default 565).
void SetPixelLayout(PixelLayout layout);
// The language the game speaks from its next start-up (default German, also
// after Reset: the headless game never asks the system).
void SetLanguage(texts::Language language);

// Scripts run inside PeekMessage before it looks at the queue: an action at
// frame N runs once N frames have been flipped (before frame N's passes; the
// first frame is frame 0); an action at a tick runs once the clock reaches it.
void AtFrame(int frame, std::function<void()> action);
void AtTick(uint32_t tick, std::function<void()> action);
// After this many flipped frames a close request is made (a safety net that
// ends a scenario which forgot to); default 100000.
void SetFrameLimit(int frames);

// What the window's close button does: a close request to the window.
void RequestClose();
void PostToWindow(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
bool WindowIsOpen();
std::string WindowTitle();

struct Frame {
  int index = -1;
  uint32_t tick = 0;
  int32_t width = 0;
  int32_t height = 0;
  PixelLayout layout = PixelLayout::Rgb565;
  std::vector<uint16_t> pixels;
  uint16_t At(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};
int FlippedFrameCount();
// The most recent flipped frame (index -1 before the first flip).
const Frame& LastFrame();
// Called with every flipped frame, in order.
void OnFlip(std::function<void(const Frame&)> observer);
// Writes the frame as a 24-bit BMP; false on failure.
bool SaveFrame(const Frame& frame, const std::string& path);
// 8-bit channels of a 16-bit pixel of either layout, low bits repeated.
struct Rgb {
  int red, green, blue;
};
Rgb ToRgb(uint16_t pixel, PixelLayout layout);

struct MessageBoxRecord {
  std::string text;
  std::string caption;
  unsigned type = 0;
  int frame = 0;
};
const std::vector<MessageBoxRecord>& MessageBoxes();
// Runs with every box while it is open, before MessageBox returns: what a
// person does while the box is shown (the window's input is away then).
void WhileMessageBoxOpen(std::function<void(const MessageBoxRecord&)> action);
const std::string& DebugOutput();

// Failure switches (failure_switches.h). FailNext makes the next `times`
// calls of the step fail; FailAlways every call until Reset; FailFor only the
// calls for one subject (a file name as the game spells it).
void FailNext(FailureSwitch step, int times = 1);
void FailAlways(FailureSwitch step);
void FailFor(FailureSwitch step, const std::string& subject);
// How often a step was attempted since Reset (failed attempts included), so a
// test can see that a step after a failure was never tried.
int AttemptCount(FailureSwitch step);

}  // namespace platform::headless
