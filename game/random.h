#pragma once
// The game's one pseudo-random generator. A draw is an integer from 0 to
// 32767 made by the classic linear congruential step, so a seed gives the
// same sequence of targets on every machine.
#include <cstdint>
#include <initializer_list>

inline constexpr int32_t kRandomMax = 32767;

// Starts the sequence again from the seed.
void SeedRandom(uint32_t seed);
// Seeds with the current calendar time in whole seconds (a replay's recorded
// one), read at the next draw.
void SeedRandomWithTime();
// The next draw: a forced one while any is queued, else the generator's.
int32_t DrawRandom();

// For tests: draws handed out, in order, before the generator's own.
void ForceDraws(std::initializer_list<int32_t> draws);
int32_t ForcedDrawsLeft();
void ClearForcedDraws();
