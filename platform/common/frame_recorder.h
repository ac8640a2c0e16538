#pragma once
// What a frame draws onto the back buffer, recorded to spare work: the draw
// list finds the rectangles that changed since the frame shown before; draws
// that repeat the frame before are held back, so a frame that repeats it all
// is never drawn; and a fill of the whole buffer waits, so that an opaque
// copy over all of it hides it and it is never made. The display attaches
// one to the back buffer (surface_access.h); the buffer's drawing calls come
// here, and Flip takes the changed rectangles for the backend's Present.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/common/draw_list.h"
#include "platform/surface.h"

namespace platform {

class FrameRecorder {
 public:
  explicit FrameRecorder(Surface& target);
  ~FrameRecorder();
  FrameRecorder(const FrameRecorder&) = delete;
  FrameRecorder& operator=(const FrameRecorder&) = delete;

  // The buffer's keyed or plain copy and its fill, checked by the caller:
  // held back, or drawn, and recorded.
  Result Copy(Surface& source, const Rect& from, const Rect& to, bool keyed);
  Result Fill(const Rect& area, uint32_t value);
  // Before any other change of the buffer: what is held is drawn, and this
  // frame no longer repeats the last.
  void Interrupt();
  // Records a change the buffer made itself; `observed` hands it to the
  // draw observer (draw_list.h) with its source, null for a fill.
  void Record(const DrawOp& op, Surface* source, bool observed);
  // Draws what is held back and the waiting fill: the buffer's pixels are
  // then all that was drawn. Called before the buffer is read or copied
  // from, and before a source of a held copy changes.
  void Settle();
  // The rectangles that can differ from the frame taken before (the whole
  // buffer the first time), with every draw made; the next frame starts.
  std::vector<Rect> TakeChanged();

 private:
  struct HeldDraw {
    Surface* source;  // null: a fill
    Rect from;
    Rect to;
    uint32_t value;  // a fill's value, or whether the source's key is used
  };

  bool Holds(const DrawOp& op, Surface* source);
  void Lend(Surface& source);
  void RunHeld();
  Result Draw(const HeldDraw& draw);
  Result DrawCopy(Surface& source, const Rect& from, const Rect& to, bool keyed);
  Result DrawFill(const Rect& area, uint32_t value);
  void MakeWaitingFill();
  void Forget(std::vector<HeldDraw>& held);
  bool CoversWhole(const Rect& area) const;
  bool Opaque(Surface& source, const Rect& area, bool keyed);

  Surface& target_;
  DrawList drawList_;
  // Held while this frame's operations so far are those of the frame
  // before: drawing the same again changes nothing (draw_list.h).
  std::vector<HeldDraw> held_;
  bool repeatsLastFrame_ = true;
  std::optional<uint32_t> waitingFill_;
  // Whether the key appears in keyKnownRect_ of the source whose content
  // had keyKnownStamp_: asked of a whole-buffer copy while a fill waits.
  uint64_t keyKnownStamp_ = 0;
  Rect keyKnownRect_;
  bool keyKnownInside_ = true;
};

}  // namespace platform
