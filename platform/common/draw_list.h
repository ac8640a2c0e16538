#pragma once
// The copies and fills drawn onto a surface since it was last shown, kept to
// find which rectangles of it can differ from the frame shown before.
//
// Every operation sets each pixel it covers to a value of its own (a fill, an
// opaque source pixel) or leaves it (a keyed source pixel), so drawing the
// same sequence of operations twice gives what drawing it once gives. Hence a
// pixel that only the same operations cover, in the same order, in this frame
// and the one before holds the same value in both: only the rectangles of
// operations without a partner in the other frame can have changed.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/surface.h"

namespace platform {

// One operation: what was copied (the source's content stamp, 0 for a fill),
// from where, to where, and the fill value or whether the source's key was used.
struct DrawOp {
  uint64_t source = 0;
  Rect from;
  Rect to;
  uint32_t value = 0;
  bool operator==(const DrawOp&) const = default;
};

class DrawList {
 public:
  void Add(const DrawOp& op);
  // The rectangles of a width x height surface that can differ from the last
  // taken frame, few and possibly overlapping; the whole surface the first
  // time. Starts the next frame.
  std::vector<Rect> TakeChanged(int32_t width, int32_t height);
  // Whether op, added next, would be the same as the operation at its place
  // in the frame shown before; and whether this frame so far is all of it.
  bool NextMatchesShown(const DrawOp& op) const;
  bool MatchesAllShown() const;

 private:
  std::vector<DrawOp> current_;
  std::vector<DrawOp> shown_;
  bool shownOnce_ = false;
  bool overflowed_ = false;
};

// For benchmarks: called with every operation drawn onto a back buffer and
// its source (null for a fill), so the same drawing can be replayed elsewhere.
using DrawObserver = std::function<void(const DrawOp& op, Surface* source)>;
void ObserveDraws(DrawObserver observer);

// A stamp never handed out before: surfaces take a new one with every change
// of their pixels or key, so equal stamps mean equal contents.
uint64_t NextContentStamp();
void NoteDrawn(const DrawOp& op, Surface* source);

}  // namespace platform
