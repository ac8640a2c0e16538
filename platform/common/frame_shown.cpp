// The one frame boundary: everything that happens once a frame, after the
// backend showed it, in the order it happens. Nothing else runs per frame.
#include "platform/common/frame_duties.h"
#include "platform/common/pad_steps.h"
#include "platform/common/replay_hooks.h"
#include "platform/internal/backend.h"
#include "platform/internal/frame_clock.h"
#include "platform/internal/lasting.h"

namespace platform {
namespace {

struct FrameCount {
  int64_t shown = 0;
};

}  // namespace

void OnFrameShown(Surface& shown) {
  ++Lasting<FrameCount>().shown;
  replay::CountFrameShown();    // a recording's or a replay's frame
  input::StepPads();            // the next frame reads the cursor the pads moved
  frame_clock::FrameShown();    // the paced clock begins the next frame's wait
  NoteFramePresented();         // ZOZEZ_FRAME_STATS
  NoteFrameDigest(shown);       // ZOZEZ_FRAME_DIGESTS
}

int64_t FramesShownSoFar() { return Lasting<FrameCount>().shown; }

}  // namespace platform
