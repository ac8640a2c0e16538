#pragma once
#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start, as an unsigned 32-bit count that wraps
// after 2^32 - 1. Only differences in unsigned arithmetic are meaningful.
uint32_t GetTickCount();

// The calendar time in whole seconds, as the C library's time() gives it;
// while a game is recorded or replayed, the time the recording began.
uint32_t CalendarSeconds();

// The game's frame rule: a frame runs once more than kFrameInterval ms have
// passed since the last one began, and play moves on by that fixed step,
// whatever time really passed. So frames begin at least kFramePeriod ms
// apart, and a backend that sleeps between frames wakes for the tick the
// next one is due.
inline constexpr uint32_t kFrameInterval = 16;
inline constexpr uint32_t kFramePeriod = kFrameInterval + 1;

}  // namespace platform
