/*
 * Sent and WakeCame fill three histories of 32 values, and Hold reads them to work out the next
 * send's delay.
 */
#include "platform/sdl/sdl_send_pacing.h"

#include <algorithm>

namespace platform::sdl {

void SendPacer::WakeCame(int64_t late) { lateness_.Add(std::max<int64_t>(late, 0)); }

int64_t SendPacer::Hold(int64_t elapsed, int64_t pixels) const {
  if (unheldEnds_.Empty() || costPerPixel_.Empty()) return 0;
  // While only one wake is kept, Ranked(1) returns that wake, so a single late one stops holding.
  if (!lateness_.Empty() && lateness_.Ranked(kLateWakesToStop - 1) > kLateWake) return 0;
  const int64_t beat = unheldEnds_.Ranked(kOutliers);
  if (beat > kLatestEnd) return 0;
  const auto foretoldSend = int64_t(costPerPixel_.Median() * double(pixels));
  // With beat 9000, foretold 3000 and elapsed 4000 the hold is 2000; elapsed past 5950 gives 0.
  const int64_t hold = beat - foretoldSend - elapsed;
  return hold >= kShortestHold ? hold : 0;
}

void SendPacer::Sent(int64_t ended, int64_t held, int64_t took, int64_t pixels) {
  // The hold is not the frame's cost: counted in, every hold would lengthen
  // the next.
  unheldEnds_.Add(ended - held);
  if (pixels >= kFewestPixels) costPerPixel_.Add(double(took) / double(pixels));
}

}  // namespace platform::sdl
