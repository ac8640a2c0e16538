#pragma once
// The game's one tick count (GetTickCount, ticks.h) and the wait of an empty
// queue (PeekMessage), in one of two modes:
//  - Paced: real time, on the backend's own clock and with its own wait for
//    the next frame (backend::PacedTicks and backend::Idle): the SDL
//    backend's monotonic clock and its sleep, the page's beat clock.
//  - Counted: no real time at all; each wait of an empty queue counts 1 ms,
//    so frames follow one another as fast as the machine makes them, and a
//    game paced 17 ms a frame gets frames exactly 17 ms apart. A timedemo
//    runs on it (replay::UseFastClock), and so does the headless backend,
//    from a start tick its tests choose.
// The clock starts paced.
#include <cstdint>

namespace platform::frame_clock {

// Counts from `start`: GetTickCount gives start + the milliseconds counted.
void UseCounted(uint32_t start);
void UsePaced();
bool Counted();
// The milliseconds counted since UseCounted, never wrapping; and its start.
uint64_t CountedMilliseconds();
uint32_t CountedStart();
// PeekMessage found the queue empty: 1 ms counted, or the backend's wait.
void Idle();
// One millisecond counted.
void Count();

}  // namespace platform::frame_clock
