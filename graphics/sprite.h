#pragma once
// A picture placed on the screen: an owned surface, a signed position, the
// drawn size and a clip rectangle, drawn colour-keyed with its own clipping.
#include <cstdint>

#include "graphics/display_device.h"
#include "platform/scene.h"

class Sprite {
 public:
  Sprite() = default;
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // Takes the surface over; width and height become its size; gives it the
  // magenta source colour key. A null surface leaves the size as it was.
  // A surface held before is released.
  void SetSurface(OwnedSurface newSurface);
  void SetPosition(int32_t x, int32_t y);
  void MoveBy(int32_t dx, int32_t dy);
  // Borrowed: the sprite keeps the surface.
  Surface* GetSurface() const;
  // Draws the whole picture onto destination, clipped and colour-keyed.
  void Draw(Surface* destination);
  // Releases the surface, as the destructor does.
  void ReleaseSurface();

  int32_t PosX() const { return posX; }
  int32_t PosY() const { return posY; }
  int32_t Width() const { return width; }
  int32_t Height() const { return height; }

 protected:
  // Draws the rectangle cell of the surface as a picture of width x height at
  // (posX, posY): the visibility test, the cuts and one keyed fast copy.
  void DrawCell(Surface* destination, platform::Rect cell);
  bool IsVisible() const;
  // The magenta source colour key on the held surface.
  void KeyHeldSurface();

  OwnedSurface surface;
  int32_t posX = 0;
  int32_t posY = 0;
  int32_t width = 0;
  int32_t height = 0;
  // Every sprite clips to the whole scene.
  static constexpr int32_t clipLeft = 0;
  static constexpr int32_t clipTop = 0;
  static constexpr int32_t clipRight = platform::kSceneWidth;
  static constexpr int32_t clipBottom = platform::kSceneHeight;
};
