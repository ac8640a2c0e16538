#pragma once
// A ready display, no forced random draws left over, and solid test pictures.
#include <cstdint>

#include "game/random.h"
#include "tests/support/display_fixture.h"

class GameFixture : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    ClearForcedDraws();
  }

  void TearDown() override {
    ClearForcedDraws();
    DisplayFixture::TearDown();
  }

  // A surface of one colour; null only if the display refuses it.
  OwnedSurface SolidSurface(int32_t width, int32_t height, int32_t color) {
    OwnedSurface surface = display.CreateBlankSurface(width, height);
    if (surface) surface->ColorFill(nullptr, static_cast<uint32_t>(color));
    return surface;
  }

  uint16_t Packed(int32_t red, int32_t green, int32_t blue) {
    return static_cast<uint16_t>(PackColor(red, green, blue));
  }
};
