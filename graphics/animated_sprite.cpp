#include "graphics/animated_sprite.h"

#include <utility>

namespace {

// Whole frames along one side; none when the frame size is not positive, so
// a grid never reaches outside its surface.
int32_t WholeFrames(uint32_t surfaceSide, int32_t frameSide) {
  if (frameSide <= 0) return 0;
  return static_cast<int32_t>(surfaceSide / static_cast<uint32_t>(frameSide));
}

}  // namespace

void AnimatedSprite::SetupAnimation(OwnedSurface newSurface, int32_t frameWidth,
                                    int32_t frameHeight, int32_t newFrameDelay) {
  surface = std::move(newSurface);
  width = frameWidth;
  height = frameHeight;
  frameDelay = newFrameDelay;
  MeasureGrid();
  KeyHeldSurface();
  currentColumn = 0;
  currentRow = 0;
  frameTick = 0;
}

void AnimatedSprite::DrawFrame(Surface* destination) {
  if (currentColumn >= 0 && currentColumn < columns && currentRow >= 0 && currentRow < rows) {
    const int32_t left = currentColumn * width;
    const int32_t top = currentRow * height;
    DrawCell(destination, platform::Rect{left, top, left + width, top + height});
  }
  Advance();
}

// A surface without a whole frame has an empty grid, no columns and no rows:
// nothing is drawn.
void AnimatedSprite::MeasureGrid() {
  columns = 0;
  rows = 0;
  if (!surface) return;
  platform::SurfaceDescription description;
  surface->GetDescription(description);
  const int32_t across = WholeFrames(description.width, width);
  const int32_t down = WholeFrames(description.height, height);
  if (across == 0 || down == 0) return;
  columns = across;
  rows = down;
}

// Along the row, then down, then back to the first frame; an empty grid
// stays at its first cell.
void AnimatedSprite::Advance() {
  ++frameTick;
  if (frameTick < frameDelay) return;
  ++currentColumn;
  if (currentColumn >= columns) {
    currentColumn = 0;
    ++currentRow;
    if (currentRow >= rows) currentRow = 0;
  }
  frameTick = 0;
}
