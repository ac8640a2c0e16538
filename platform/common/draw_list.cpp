#include "platform/common/draw_list.h"

#include <algorithm>
#include <atomic>

namespace platform {
namespace {

// Beyond this many operations a frame counts as changed everywhere, which
// bounds the matching's table.
constexpr size_t kMaxOps = 256;

int64_t Area(const Rect& r) { return int64_t(r.right - r.left) * int64_t(r.bottom - r.top); }

Rect Bounds(const Rect& a, const Rect& b) {
  return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

// Marks the operations of a and b that belong to a longest common
// subsequence of the two: those are the partnered ones.
void MatchCommon(const std::vector<DrawOp>& a, const std::vector<DrawOp>& b,
                 std::vector<bool>& aMatched, std::vector<bool>& bMatched) {
  const size_t columns = b.size() + 1;
  std::vector<uint16_t> length((a.size() + 1) * columns, 0);
  for (size_t i = a.size(); i-- > 0;) {
    for (size_t j = b.size(); j-- > 0;) {
      length[i * columns + j] =
          a[i] == b[j] ? uint16_t(length[(i + 1) * columns + j + 1] + 1)
                       : std::max(length[(i + 1) * columns + j], length[i * columns + j + 1]);
    }
  }
  aMatched.assign(a.size(), false);
  bMatched.assign(b.size(), false);
  for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
    if (a[i] == b[j]) {
      aMatched[i++] = bMatched[j++] = true;
    } else if (length[(i + 1) * columns + j] >= length[i * columns + j + 1]) {
      ++i;
    } else {
      ++j;
    }
  }
}

// Adds a rectangle, joining it with one it overlaps when their bounds are
// hardly larger than the two, so the same pixels are seldom sent twice.
void AddJoined(std::vector<Rect>& rects, Rect rect) {
  for (bool joined = true; joined;) {
    joined = false;
    for (auto it = rects.begin(); it != rects.end(); ++it) {
      const Rect bounds = Bounds(*it, rect);
      if (Area(bounds) <= Area(*it) + Area(rect)) {
        rect = bounds;
        rects.erase(it);
        joined = true;
        break;
      }
    }
  }
  rects.push_back(rect);
}

void AddUnmatched(const std::vector<DrawOp>& ops, const std::vector<bool>& matched,
                  std::vector<Rect>& rects) {
  for (size_t i = 0; i < ops.size(); ++i) {
    if (!matched[i]) AddJoined(rects, ops[i].to);
  }
}

}  // namespace

DrawObserver& Observer() {
  static DrawObserver observer;
  return observer;
}

void ObserveDraws(DrawObserver observer) { Observer() = std::move(observer); }

void NoteDrawn(const DrawOp& op, Surface* source) {
  if (Observer()) Observer()(op, source);
}

uint64_t NextContentStamp() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

void DrawList::Add(const DrawOp& op) {
  if (overflowed_) return;
  if (current_.size() == kMaxOps) {
    overflowed_ = true;
    current_.clear();
    return;
  }
  current_.push_back(op);
}

bool DrawList::NextMatchesShown(const DrawOp& op) const {
  const size_t index = current_.size();
  return shownOnce_ && !overflowed_ && index < shown_.size() && shown_[index] == op;
}

bool DrawList::MatchesAllShown() const {
  return shownOnce_ && !overflowed_ && current_.size() == shown_.size();
}

std::vector<Rect> DrawList::TakeChanged(int32_t width, int32_t height) {
  std::vector<Rect> changed;
  if (!shownOnce_ || overflowed_) {
    changed.push_back(Rect{0, 0, width, height});
  } else if (!current_.empty() && current_ != shown_) {
    // A frame that repeats the last one (a still screen) changes nothing and
    // is not matched op by op: no table, no allocation.
    std::vector<bool> currentMatched, shownMatched;
    MatchCommon(current_, shown_, currentMatched, shownMatched);
    AddUnmatched(current_, currentMatched, changed);
    AddUnmatched(shown_, shownMatched, changed);
  }
  shown_.swap(current_);
  current_.clear();
  shownOnce_ = true;
  // After an overflowed frame nothing is known op by op: every operation of
  // the next frame counts as changed, which an empty shown list gives.
  overflowed_ = false;
  return changed;
}

}  // namespace platform
