#pragma once
// The measurements of shown frames (frame_stats.cpp, frame_digests.cpp),
// among the duties of OnFrameShown (frame_shown.cpp).
#include "platform/surface.h"

namespace platform {

// With ZOZEZ_FRAME_STATS set: the frame's time is kept, and
// ReportFrameStats prints the intervals between frames at the end.
void NoteFramePresented();
void ReportFrameStats();
// With ZOZEZ_FRAME_DIGESTS=FILE, a digest of each shown frame's pixels goes
// to FILE, one line each.
void NoteFrameDigest(Surface& frame);

}  // namespace platform
