#include "platform/common/frame_recorder.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "platform/diagnostics.h"
#include "platform/language.h"

namespace platform {

FrameRecorder::FrameRecorder(Surface& target) : target_(target) {}

FrameRecorder::~FrameRecorder() { Forget(held_); }

Result FrameRecorder::Copy(Surface& source, const Rect& from, const Rect& to, bool keyed) {
  const DrawOp op{source.stamp_, from, to, uint32_t(keyed && source.hasColorKey_)};
  if (Holds(op, &source)) {
    target_.stamp_ = NextContentStamp();
    Record(op, &source, true);
    return kOk;
  }
  target_.BeforeChange();
  RunHeld();
  const Result result = DrawCopy(source, from, to, keyed);
  if (Failed(result)) return result;
  target_.stamp_ = NextContentStamp();
  Record(op, &source, true);
  return result;
}

Result FrameRecorder::Fill(const Rect& area, uint32_t value) {
  const DrawOp op{0, Rect{}, area, value};
  const bool held = Holds(op, nullptr);
  target_.stamp_ = NextContentStamp();
  Record(op, nullptr, true);
  if (held) return kOk;
  target_.BeforeChange();
  RunHeld();
  return DrawFill(area, value);
}

void FrameRecorder::Interrupt() {
  repeatsLastFrame_ = false;
  Settle();
}

void FrameRecorder::Record(const DrawOp& op, Surface* source, bool observed) {
  drawList_.Add(op);
  if (observed) NoteDrawn(op, source);
}

void FrameRecorder::Settle() {
  RunHeld();
  if (waitingFill_) target_.BeforeChange();
  MakeWaitingFill();
}

std::vector<Rect> FrameRecorder::TakeChanged() {
  if (repeatsLastFrame_ && drawList_.MatchesAllShown()) {
    Forget(held_);  // the pixels are already those of this frame
    held_.clear();
  }
  Settle();
  repeatsLastFrame_ = true;
  return drawList_.TakeChanged(target_.Width(), target_.Height());
}

// Holds the operation back while the frame so far repeats the last one.
bool FrameRecorder::Holds(const DrawOp& op, Surface* source) {
  if (!repeatsLastFrame_) return false;
  if (!drawList_.NextMatchesShown(op)) {
    repeatsLastFrame_ = false;
    return false;
  }
  if (source) Lend(*source);
  held_.push_back(HeldDraw{source, op.from, op.to, op.value});
  return true;
}

// The source's pixels as they are now are what the held copy draws: a
// back buffer's are settled, and any change of them draws the copy first.
void FrameRecorder::Lend(Surface& source) {
  source.Settle();
  if (source.lentTo_ && source.lentTo_ != this) source.lentTo_->Settle();
  source.lentTo_ = this;
}

// Draws what is held. Once part of a frame that repeats the last is drawn,
// the buffer no longer holds the frame before: the rest is drawn as it comes.
void FrameRecorder::RunHeld() {
  if (held_.empty()) return;
  target_.BeforeChange();
  repeatsLastFrame_ = false;
  std::vector<HeldDraw> held;
  held.swap(held_);
  Forget(held);
  for (const HeldDraw& draw : held) {
    if (Failed(Draw(draw))) {
      const std::string why = texts::Filled(GameTexts().heldBackCopyFailed, {SDL_GetError()});
      OutputDebugString(("Zozez: " + why + "\n").c_str());
    }
  }
}

Result FrameRecorder::Draw(const HeldDraw& draw) {
  return draw.source ? DrawCopy(*draw.source, draw.from, draw.to, draw.value != 0)
                     : DrawFill(draw.to, draw.value);
}

Result FrameRecorder::DrawCopy(Surface& source, const Rect& from, const Rect& to, bool keyed) {
  source.Settle();
  const bool hidesFill = waitingFill_ && CoversWhole(to) && Opaque(source, from, keyed);
  if (!hidesFill) MakeWaitingFill();
  const Result result = target_.Blit(source, from, to, keyed);
  if (!Failed(result)) waitingFill_.reset();
  return result;
}

Result FrameRecorder::DrawFill(const Rect& area, uint32_t value) {
  if (CoversWhole(area)) {
    waitingFill_ = value;
    return kOk;
  }
  MakeWaitingFill();
  return target_.Fill(area, value);
}

void FrameRecorder::MakeWaitingFill() {
  if (!waitingFill_) return;
  target_.Fill(Rect{0, 0, target_.Width(), target_.Height()}, *waitingFill_);
  waitingFill_.reset();
}

void FrameRecorder::Forget(std::vector<HeldDraw>& held) {
  for (const HeldDraw& draw : held) {
    if (draw.source && draw.source->lentTo_ == this) draw.source->lentTo_ = nullptr;
  }
}

bool FrameRecorder::CoversWhole(const Rect& area) const {
  return area == Rect{0, 0, target_.Width(), target_.Height()};
}

// Whether a copy of area writes every pixel: unkeyed, or no pixel holds the
// key. The answer is kept until the source's pixels or key change.
bool FrameRecorder::Opaque(Surface& source, const Rect& area, bool keyed) {
  if (!keyed || !source.hasColorKey_) return true;
  if (keyKnownStamp_ != source.stamp_ || !(keyKnownRect_ == area)) {
    keyKnownInside_ = source.KeyAppearsIn(area);
    keyKnownStamp_ = source.stamp_;
    keyKnownRect_ = area;
  }
  return !keyKnownInside_;
}

}  // namespace platform
