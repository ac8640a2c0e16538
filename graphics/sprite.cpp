#include "graphics/sprite.h"

#include <utility>

namespace {

constexpr uint32_t kKeyedFastCopy = platform::kFastCopySourceColorKey | platform::kFastCopyWait;

}  // namespace

Sprite::~Sprite() { ReleaseSurface(); }

// Assigning the owning handle releases any surface held before, so a second
// SetSurface cannot leak the first picture.
void Sprite::SetSurface(OwnedSurface newSurface) {
  surface = std::move(newSurface);
  if (!surface) return;
  platform::SurfaceDescription description;
  surface->GetDescription(description);
  width = static_cast<int32_t>(description.width);
  height = static_cast<int32_t>(description.height);
  KeyHeldSurface();
}

void Sprite::KeyHeldSurface() {
  if (!surface) return;
  const auto key = static_cast<uint32_t>(ColorKey());
  surface->SetColorKey(key, key);
}

void Sprite::SetPosition(int32_t x, int32_t y) {
  posX = x;
  posY = y;
}

void Sprite::MoveBy(int32_t dx, int32_t dy) {
  posX += dx;
  posY += dy;
}

Surface* Sprite::GetSurface() const { return surface.get(); }

void Sprite::Draw(Surface* destination) {
  DrawCell(destination, platform::Rect{0, 0, width, height});
}

void Sprite::ReleaseSurface() { surface.reset(); }

// Sums are taken in 64 bits so that a sprite far off the screen cannot
// overflow the comparison.
bool Sprite::IsVisible() const {
  const int64_t right = int64_t{posX} + width;
  const int64_t bottom = int64_t{posY} + height;
  return posX < clipRight && posY < clipBottom && right > clipLeft && bottom > clipTop;
}

// Cuts cell (the picture's rectangle on the surface, drawn at posX, posY) to
// the clip rectangle and copies what is left with one keyed fast copy, so
// every visible pixel lands where it would without clipping.
void Sprite::DrawCell(Surface* destination, platform::Rect cell) {
  if (!surface || destination == nullptr || !IsVisible()) return;
  int32_t x = posX;
  int32_t y = posY;
  if (posX < clipLeft) {
    cell.left += clipLeft - posX;
    x = clipLeft;
  }
  if (posY < clipTop) {
    cell.top += clipTop - posY;
    y = clipTop;
  }
  const int64_t overRight = int64_t{posX} + width - clipRight;
  if (overRight > 0) cell.right -= static_cast<int32_t>(overRight);
  const int64_t overBottom = int64_t{posY} + height - clipBottom;
  if (overBottom > 0) cell.bottom -= static_cast<int32_t>(overBottom);
  destination->FastCopy(x, y, surface.get(), cell, kKeyedFastCopy);
}
