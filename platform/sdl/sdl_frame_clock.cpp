// The SDL backend's frame clock: its tick count and every timing decision
// of a frame, in one state. The game runs a frame once enough milliseconds
// have passed since the last one began, asking the tick count between waits;
// waking every millisecond for that costs a steady share of a core. So the
// wait sleeps to the tick the next frame is due (sdl_pacing.h), and any event
// ends it at once. The tick count is our own, on the monotonic clock, so the
// wait knows where each millisecond begins and wakes right there: every frame
// begins at the start of its tick, not anywhere in it. The send of a frame to
// the window is held to the frames' beat (sdl_send_pacing.h), timed from the
// wait that began the frame.
#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/internal/frame_clock.h"
#include "platform/internal/lasting.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_pacing.h"
#include "platform/sdl/sdl_send_pacing.h"
#include "platform/ticks.h"

namespace platform::sdl {
namespace {

using Clock = std::chrono::steady_clock;

// Times in microseconds on the clock.
struct FrameClock {
  FramePacer waits;
  SendPacer sends;
  int64_t waitEnded = 0;  // the last wait for an event
  int64_t sendEnded = 0;  // the last send to the window
};

FrameClock& State() { return Lasting<FrameClock>(); }

Clock::time_point ClockStart() {
  static const Clock::time_point start = Clock::now();
  return start;
}

int64_t MicrosecondsAt(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::microseconds>(t - ClockStart()).count();
}

int64_t Microseconds() { return MicrosecondsAt(Clock::now()); }

// Sleeps to `aim`, microseconds on the clock; returns how late it woke.
int64_t SleepUntil(int64_t aim) {
  std::this_thread::sleep_until(ClockStart() + std::chrono::microseconds(aim));
  return Microseconds() - aim;
}

WaitEnd WaitForEvent(int milliseconds) {
  return SDL_WaitEventTimeout(nullptr, milliseconds) != 0 ? WaitEnd::EventCame
                                                          : WaitEnd::NothingCame;
}

// Waits for an event, then sleeps to `wake` (sdl_pacing.h). Events that
// came in the sleep are taken on the next look. How late the wake came
// tells the send's hold whether sleeps run late here.
WaitEnd WaitUntil(int64_t wake) {
  const WaitEnd end = WaitForEvent(EventWaitLength(Microseconds(), wake));
  if (end == WaitEnd::EventCame) return end;
  const int64_t now = Microseconds();
  if (now >= wake) {
    State().sends.WakeCame(now - wake);
    return end;
  }
  State().sends.WakeCame(SleepUntil(wake));
  return WaitEnd::Slept;
}

}  // namespace

uint64_t Ticks() { return uint64_t(Microseconds() / kMicrosecondsPerTick); }

WaitEnd WaitForEventOrFrame() {
  FrameClock& clock = State();
  const int64_t wake = clock.waits.Wake(Microseconds());
  const WaitEnd end = WaitUntil(wake);
  clock.waitEnded = Microseconds();
  clock.waits.WaitEnded(clock.waitEnded, wake, end == WaitEnd::EventCame);
  return end;
}

// A frame began when the wait before it ended, or when the last send did
// where no wait came between (a timedemo's counted clock never waits).
void SendOnTheBeat(int64_t pixels, bool wholeWindow, const std::function<void()>& send) {
  FrameClock& clock = State();
  const int64_t began = std::max(clock.waitEnded, clock.sendEnded);
  const int64_t ready = Microseconds();
  const bool paced = !wholeWindow && !frame_clock::Counted();
  const int64_t hold = paced ? clock.sends.Hold(ready - began, pixels) : 0;
  if (hold > 0) clock.sends.WakeCame(SleepUntil(ready + hold));
  const int64_t sendStarted = Microseconds();
  send();
  clock.sendEnded = Microseconds();
  if (paced) {
    clock.sends.Sent(clock.sendEnded - began, sendStarted - ready, clock.sendEnded - sendStarted,
                     pixels);
  }
}

}  // namespace platform::sdl

namespace platform::sdl {
namespace {

uint32_t GameTicks() { return static_cast<uint32_t>(Ticks()); }
void FrameShown() { State().waits.FrameShown(); }

// Before the game's entry can ask the time.
[[maybe_unused]] const bool installed =
    (frame_clock::InstallPacedClock({GameTicks, FrameShown}), true);

}  // namespace
}  // namespace platform::sdl
