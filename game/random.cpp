#include "game/random.h"

#include <deque>

#include "platform/ticks.h"

namespace {

constexpr uint32_t kMultiplier = 214013;
constexpr uint32_t kIncrement = 2531011;
constexpr int kDrawShift = 16;

// Unseeded, the sequence starts as if seeded with 1.
uint32_t state = 1;
// The game seeds while its globals are made, before the entry has read its
// options (a replay answers the time call with its own), so the clock is
// read at the first draw.
bool seedFromClock = false;
std::deque<int32_t> forcedDraws;

}  // namespace

void SeedRandom(uint32_t seed) {
  state = seed;
  seedFromClock = false;
}

void SeedRandomWithTime() { seedFromClock = true; }

int32_t DrawRandom() {
  if (!forcedDraws.empty()) {
    const int32_t draw = forcedDraws.front();
    forcedDraws.pop_front();
    return draw;
  }
  if (seedFromClock) SeedRandom(platform::CalendarSeconds());
  // Unsigned arithmetic wraps modulo 2^32; the draw is bits 16 to 30.
  state = state * kMultiplier + kIncrement;
  return static_cast<int32_t>((state >> kDrawShift) & static_cast<uint32_t>(kRandomMax));
}

void ForceDraws(std::initializer_list<int32_t> draws) {
  forcedDraws.insert(forcedDraws.end(), draws.begin(), draws.end());
}

int32_t ForcedDrawsLeft() { return static_cast<int32_t>(forcedDraws.size()); }

void ClearForcedDraws() { forcedDraws.clear(); }
