#pragma once
// Everything a backend provides: each backend (sdl/, headless/, web/)
// defines every function and type below exactly once, and nothing else of
// the platform's. The full contracts stand in the public headers named in
// each section; here is one line each, so adding a backend is filling in
// this list. The common part of the platform (platform/common/) does the
// rest.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/audio.h"
#include "platform/cursor.h"
#include "platform/diagnostics.h"
#include "platform/internal/wav_file.h"
#include "platform/result.h"
#include "platform/surface.h"
#include "platform/ticks.h"
#include "platform/window.h"

namespace platform::backend {

// ---- Display (display.h) ----
// Readies the display system; negative when there is no display to use.
Result OpenDisplay();
// The window takes the display; negative when it is not the open window.
Result SetCooperativeLevel(WindowHandle window, uint32_t flags);
// The 1024 x 768 x 16 scene is shown from now on; negative when it cannot be.
Result SetDisplayMode(uint32_t width, uint32_t height, uint32_t bitsPerPixel);
// The 16-bit layout of the display's surfaces.
PixelLayout DisplayLayout();
// Shows the flipped back buffer, all drawn; `changed` lists the rectangles
// that can differ from the frame presented before (the whole buffer the
// first time), none when it repeats it. Ends with OnFrameShown.
void Present(Surface& backBuffer, const std::vector<Rect>& changed);
// Undoes OpenDisplay.
void CloseDisplay();

// ---- Window and messages (window.h) ----
// Shows the one window with its class cursor; negative when it cannot.
Result OpenWindow(WindowHandle window, const char* title, int width, int height,
                  CursorHandle classCursor);
// Takes the window away (after its procedure saw kMessageDestroy).
void CloseWindow(WindowHandle window);
// Called by PeekMessage when the queue is empty: gathers events into it.
void PumpEvents();
// Moves the pointer over the scene pixel (SetCursorPos, the pads' steps);
// where it landed, in scene pixels, or nothing when it cannot be moved. Where
// it is otherwise, the backend reports (input_feed.h: ReportPointer), never
// the motion its own moves cause.
std::optional<Point> MovePointer(Point to);
// PeekMessage found the queue still empty after PumpEvents: the backend's
// wait (frame_clock.h). With real time it waits for an event, at most until
// the tick the next frame is due (ticks.h's frame rule): the SDL backend
// sleeps, the web one hands the thread to the browser; events it saw are
// gathered by the next PumpEvents (SDL handles those that ended the wait at
// once). Without real time (headless) it counts 1 ms. A backend with real
// time also installs its tick count (frame_clock::InstallPacedClock).
void Idle();

// ---- Lifetime (lifetime.h) ----
// Ends the backend once the game's global objects are gone.
void Shutdown();

// ---- Audio (audio.h) ----
// A new segment of the decoded file (LoadSegmentFromFile, audio.cpp, found
// and decoded it), readied for the open device if there is one; null when
// the open device cannot take it, which the loader reports as not found.
OwnedSegment CreateSegment(LoadedWav loaded);
// Release a performance (closing its device) or a segment (stopping its
// playbacks); called by AudioObjectDeleter, never with null.
void DestroyPerformance(AudioPerformanceObject* performance);
void DestroySegment(AudioSegmentObject* segment);

}  // namespace platform::backend

namespace platform {

// ---- Public calls that each backend defines itself ----
// diagnostics.h: a modal OK box (1 when closed, 0 when none could be shown),
// and text on the debug output as it stands.
int MessageBox(void* owner, const char* text, const char* caption, unsigned type);
void OutputDebugString(const char* text);

// audio.h: the backend defines AudioPerformanceObject and AudioSegmentObject
// and these calls on them (the loader and LoadSegmentFromFile are common).
// A new performance; null when none can be made.
OwnedPerformance CreatePerformance();
// Opens the device; kNoAudioDevice when there is none (it then plays nothing).
Result InitAudio(AudioPerformanceObject* performance, uint32_t defaultPathType,
                 uint32_t channelCount, uint32_t flags);
// Readies the segment for the performance's device.
Result Download(AudioSegmentObject* segment, AudioPerformanceObject* performance);
// One more playback beside those running; kNoAudioDevice when silent.
Result PlaySegmentSecondary(AudioPerformanceObject* performance, AudioSegmentObject* segment);
// Stops every playback of the performance.
Result StopAll(AudioPerformanceObject* performance);
// Closes the performance's device.
Result CloseDown(AudioPerformanceObject* performance);

}  // namespace platform

namespace platform::backend {

// ---- The other way: the common part offers these to the backends ----
// Forgets every class, the window and the queue (window.cpp; the headless
// reset calls it). Input is fed through input_feed.h.
void ForgetWindowSystem();

}  // namespace platform::backend

namespace platform {

// The one frame boundary (frame_shown.cpp): every backend's Present calls it
// once the frame is shown, and it does every per-frame duty in order: the
// recording's frame count, the pads' step, the backend's clock, the frame
// statistics and digests.
void OnFrameShown(Surface& shown);
// Frames shown since the start.
int64_t FramesShownSoFar();
// With ZOZEZ_FRAME_DIGESTS=FILE set, opens FILE now (frame_digests.cpp); an
// entry that moves to its data folder calls it before, so that a relative
// FILE is taken from the folder the game was started in. Else FILE opens at
// the first frame.
void OpenFrameDigests();

}  // namespace platform
