#pragma once
// Shared by the files of the SDL backend.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/result.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace platform::sdl {

// Options from the command line, set before the game's entry runs.
void SetStartWindowed(bool windowed);

// Shows a box captioned as the game's set-up failures (diagnostics.h) before
// its window opens; the text is UTF-8. False when none could be shown.
bool ShowStartUpBox(const std::string& utf8Text);

// Starts SDL's video on a display that shows the game; SDL's offscreen and
// dummy drivers only when SDL_VIDEODRIVER names them. False, after one line on
// the debug output, when there is no such display.
bool StartVideo();

SDL_Window* Window();
// Handles every event SDL has gathered (sdl_video.cpp): the input service's,
// the window's, the controllers'.
void HandleQueuedEvents();
// A window beyond this overflows the sizes in SDL's framebuffer code (at
// 32767 x 32767); this is room for an 8K display, at most 256 MiB of pixels.
constexpr int kMaxWindowSide = 8192;
constexpr bool BeyondMaximumSize(int width, int height) {
  return width > kMaxWindowSide || height > kMaxWindowSide;
}
// Gives the window the game's icon (sdl_icon.cpp); without the file it has none.
void ShowWindowIcon(SDL_Window* window);
SDL_Renderer* Renderer();
WindowHandle MainWindow();

// Turns the failure of an SDL call into our result, writing SDL's reason and
// what we were doing (and on which file, if any) to the debug output.
Result SdlError(const char* context, const char* subject = nullptr);

// The input service (sdl_input.cpp): sees every event before the window does,
// sets the class cursor and how a held button is grabbed when the window
// opens, and rescales the cursor with the window. The pointer is reported
// where SDL has it once the window and its renderer are there (StartPointer),
// unknown once they went (StopPointer), and again when the scale changes.
void HandleInputEvent(const SDL_Event& event);
void ApplyClassCursor(CursorHandle cursor);
void StartPointer();
void StopPointer();
void OnWindowSizeChanged();

// Game controllers (sdl_controllers.cpp): SDL's controller service started
// with the video, controllers taken as they come and let go as they go, their
// events fed to the pads of the input feed. A failed start leaves the game
// without controllers, after one line on the debug output.
void StartControllers();
bool IsControllerEvent(const SDL_Event& event);
void HandleControllerEvent(const SDL_Event& event);

// The end signals (sdl_signals.cpp). CatchEndSignals, first thing in main,
// makes SIGTERM, SIGINT and SIGHUP end the game with status 0: EndRequested
// turns true, and the window takes it as a close request. While a BlockingWait
// lives (a message box, SDL2_mixer's load), a signal ends the box's process,
// or else the game, at once.
void CatchEndSignals();
bool EndRequested();
class BlockingWait {
 public:
  BlockingWait();
  ~BlockingWait();
  BlockingWait(const BlockingWait&) = delete;
  BlockingWait& operator=(const BlockingWait&) = delete;
};

// Presentation (sdl_present.cpp): shows the flipped back buffer, sending only
// what changed; after a window event the whole window is drawn again.
// True when anything reached the window.
bool PresentFrame(Surface& backBuffer, const std::vector<Rect>& changed);
void RedrawWholeWindow();
// Twice, after the X server resized the window: SDL's texture framebuffer
// and a software GL take the new size only at their next present, so the
// first whole frame after a resize may show only the old size's corner.
void RedrawWholeWindowTwice();
void ForgetPresentation();

// The frame clock (sdl_frame_clock.cpp) keeps all of the backend's timing.
// WaitForEventOrFrame waits for an event until the tick the next frame is
// due (sdl_pacing.h); NothingCame: it ended on SDL's own look, which found
// no event. It is the game's paced clock (internal/frame_clock.h), told of
// every frame shown, and backend::Idle's wait.
enum class WaitEnd { EventCame, NothingCame, Slept };
WaitEnd WaitForEventOrFrame();
// The game's tick count: milliseconds on the monotonic clock since the first
// reading.
uint64_t Ticks();
// Calls `send`, which sends `pixels` converted pixels to the window, on the
// frames' beat (sdl_send_pacing.h): a cheap frame's send is held back. A
// whole window drawn afresh is no beat to keep, and a replay on the fast
// clock runs flat out.
void SendOnTheBeat(int64_t pixels, bool wholeWindow, const std::function<void()>& send);

// The audio service (sdl_audio.cpp): closes the device and the mixer.
void ShutdownAudio();

}  // namespace platform::sdl
