// The game's one frame clock (internal/frame_clock.h): paced by the backend,
// or counted a millisecond a wait.
#include "platform/internal/frame_clock.h"

#include "platform/internal/backend.h"
#include "platform/ticks.h"

namespace platform {
namespace frame_clock {
namespace {

struct ClockState {
  bool counted = true;
  uint32_t start = 0;
  uint64_t elapsed = 0;
};

// Both constant-initialized: a backend's file may install its clock at its
// start-up, in any order with this file's.
ClockState state;
PacedClock paced{nullptr, nullptr};

bool PacedInstalled() { return paced.ticks != nullptr; }

}  // namespace

void InstallPacedClock(PacedClock clock) {
  paced = clock;
  state.counted = false;
}

void UseCounted(uint32_t start) { state = ClockState{true, start, 0}; }
void UsePaced() { state.counted = !PacedInstalled(); }
bool Counted() { return state.counted; }
uint64_t CountedMilliseconds() { return state.elapsed; }
uint32_t CountedStart() { return state.start; }

void Count() { ++state.elapsed; }

// A backend without real time counts its own wait.
void Idle() {
  if (state.counted && PacedInstalled()) {
    Count();
  } else {
    backend::Idle();
  }
}

void FrameShown() {
  if (PacedInstalled()) paced.frameShown();
}

}  // namespace frame_clock

uint32_t GetTickCount() {
  if (!frame_clock::state.counted) return frame_clock::paced.ticks();
  return frame_clock::state.start + static_cast<uint32_t>(frame_clock::state.elapsed);
}

}  // namespace platform
