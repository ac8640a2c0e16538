#pragma once
// A sprite whose surface holds a grid of equal frames, shown one per draw and
// stepped after frameDelay draws, along rows and then down.
#include <cstdint>

#include "graphics/sprite.h"

class AnimatedSprite : public Sprite {
 public:
  // Takes over a surface holding frames of frameWidth x frameHeight, each shown
  // for frameDelay draws; the animation starts again at its first frame. A
  // surface held before is released. A frame size of 0 or one larger than the
  // surface (or no surface) gives no columns or rows: nothing is drawn.
  void SetupAnimation(OwnedSurface newSurface, int32_t frameWidth, int32_t frameHeight,
                      int32_t frameDelay);
  // Draws the current frame, clipped and colour-keyed, then advances the
  // animation whether or not anything was drawn.
  void DrawFrame(Surface* destination);

  int32_t Columns() const { return columns; }
  int32_t Rows() const { return rows; }
  int32_t CurrentColumn() const { return currentColumn; }
  int32_t CurrentRow() const { return currentRow; }

 protected:
  void MeasureGrid();
  void Advance();

  int32_t columns = 0;
  int32_t rows = 0;
  int32_t currentColumn = 0;
  int32_t currentRow = 0;
  int32_t frameDelay = 0;
  int32_t frameTick = 0;
};
