// The game's one frame clock (internal/frame_clock.h): paced by the backend,
// or counted a millisecond a wait.
#include "platform/internal/frame_clock.h"

#include "platform/internal/backend.h"
#include "platform/ticks.h"

namespace platform {
namespace frame_clock {
namespace {

struct ClockState {
  bool counted = false;
  uint32_t start = 0;
  uint64_t elapsed = 0;
};

ClockState state;

}  // namespace

void UseCounted(uint32_t start) { state = ClockState{true, start, 0}; }
void UsePaced() { state.counted = false; }
bool Counted() { return state.counted; }
uint64_t CountedMilliseconds() { return state.elapsed; }
uint32_t CountedStart() { return state.start; }

void Count() { ++state.elapsed; }

void Idle() {
  if (state.counted) {
    Count();
  } else {
    backend::Idle();
  }
}

}  // namespace frame_clock

uint32_t GetTickCount() {
  if (!frame_clock::state.counted) return backend::PacedTicks();
  return frame_clock::state.start + static_cast<uint32_t>(frame_clock::state.elapsed);
}

}  // namespace platform
