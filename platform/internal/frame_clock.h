#pragma once
// The game's one tick count (GetTickCount, ticks.h) and the wait of an empty
// queue (PeekMessage), in one of two modes:
//  - Paced: real time, on the clock a backend with real time installs (its
//    ticks, told of every frame shown) and the backend's wait (backend::Idle):
//    the SDL backend's monotonic clock and its sleep, the page's beat clock.
//  - Counted: no real time at all; each wait of an empty queue counts 1 ms,
//    so frames follow one another as fast as the machine makes them, and a
//    game paced 17 ms a frame gets frames exactly 17 ms apart. A timedemo
//    runs on it (replay::UseFastClock), and so does the headless backend,
//    which installs no paced clock, from a start tick its tests choose; its
//    own wait (backend::Idle) is the counted millisecond.
// The clock runs paced from the installing on, counted while none is. A wait
// is the backend's, but for a timedemo's, which counts: the wait is a direct
// call, as the page's hands the thread to the browser (ASYNCIFY follows no
// function pointer).
#include <cstdint>

namespace platform::frame_clock {

// A backend's real time.
struct PacedClock {
  // The milliseconds of GetTickCount, wrapping.
  uint32_t (*ticks)();
  // From OnFrameShown, in either mode: the frame's time on the backend's
  // clock, where the wait for the next frame begins.
  void (*frameShown)();
};
// Installed once, as the backend's file starts (before anything asks the time).
void InstallPacedClock(PacedClock clock);

// Counts from `start`: GetTickCount gives start + the milliseconds counted.
void UseCounted(uint32_t start);
// Back to the paced clock, where one is installed.
void UsePaced();
bool Counted();
// The milliseconds counted since UseCounted, never wrapping; and its start.
uint64_t CountedMilliseconds();
uint32_t CountedStart();
// PeekMessage found the queue empty: a timedemo's 1 ms counted, or the
// backend's wait.
void Idle();
// A frame was shown (OnFrameShown): the paced clock is told.
void FrameShown();
// One millisecond counted.
void Count();

}  // namespace platform::frame_clock
