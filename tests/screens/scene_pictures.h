#pragma once
// The game's pictures as the test loads them itself, a scene composed from
// them as it should appear, and comparisons of flipped frames against both.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/globals.h"
#include "platform/headless/control.h"

namespace screens {

inline constexpr int32_t kSceneWidth = 1024;
inline constexpr int32_t kSceneHeight = 768;

struct Picture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint16_t> pixels;
  uint16_t At(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Loads a bitmap through the game's display (after start-up, so the pixel
// format is known). An unreadable file fails the test and gives no picture.
inline Picture LoadPicture(const char* fileName, int32_t width, int32_t height) {
  Picture picture;
  const OwnedSurface surface = displayDevice.LoadBitmapSurface(fileName, width, height);
  EXPECT_NE(surface, nullptr) << fileName;
  if (!surface) return picture;
  picture.width = surface->Width();
  picture.height = surface->Height();
  picture.pixels.resize(size_t(picture.width) * size_t(picture.height));
  surface->ReadPixels(picture.pixels.data());
  return picture;
}

// A rectangle of a picture, e.g. a glyph cell or a gauge entry.
inline Picture Cut(const Picture& source, platform::Rect rect) {
  Picture part;
  part.width = rect.right - rect.left;
  part.height = rect.bottom - rect.top;
  for (int32_t y = rect.top; y < rect.bottom; ++y) {
    for (int32_t x = rect.left; x < rect.right; ++x) part.pixels.push_back(source.At(x, y));
  }
  return part;
}

inline uint16_t Key() { return static_cast<uint16_t>(ColorKey()); }

// What the screen should show: black, with pictures painted colour-keyed and
// cut at the scene's edges.
class Scene {
 public:
  Scene() : pixels(size_t(kSceneWidth) * size_t(kSceneHeight), 0) {}

  void Paint(const Picture& picture, int32_t left, int32_t top) {
    for (int32_t y = 0; y < picture.height; ++y) {
      for (int32_t x = 0; x < picture.width; ++x) {
        const uint16_t value = picture.At(x, y);
        if (value != Key() && OnScene(left + x, top + y)) At(left + x, top + y) = value;
      }
    }
  }

  uint16_t& At(int32_t x, int32_t y) { return pixels[size_t(y) * size_t(kSceneWidth) + size_t(x)]; }
  uint16_t At(int32_t x, int32_t y) const {
    return pixels[size_t(y) * size_t(kSceneWidth) + size_t(x)];
  }

  static bool OnScene(int32_t x, int32_t y) {
    return x >= 0 && x < kSceneWidth && y >= 0 && y < kSceneHeight;
  }

 private:
  std::vector<uint16_t> pixels;
};

// A screen's background on black, as the game's screens start each frame.
inline Scene BackgroundScene(const char* fileName) {
  Scene scene;
  scene.Paint(LoadPicture(fileName, kSceneWidth, kSceneHeight), 0, 0);
  return scene;
}

inline constexpr platform::Rect kWholeScene{0, 0, kSceneWidth, kSceneHeight};

// Compares the frame with the scene inside the region; names the first pixel
// that differs and how many do.
inline ::testing::AssertionResult Shows(const platform::headless::Frame& frame, const Scene& scene,
                                        platform::Rect region = kWholeScene) {
  int wrong = 0;
  int32_t firstX = -1, firstY = -1;
  for (int32_t y = region.top; y < region.bottom; ++y) {
    for (int32_t x = region.left; x < region.right; ++x) {
      if (frame.At(x, y) == scene.At(x, y)) continue;
      if (wrong++ == 0) firstX = x, firstY = y;
    }
  }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "frame " << frame.index << ": " << wrong << " pixels differ, the first at (" << firstX
         << ", " << firstY << ")";
}

// Whether every opaque pixel of a sprite's picture placed at (left, top), as
// far as it lies on the scene, shows in the frame.
inline ::testing::AssertionResult ShowsSprite(const platform::headless::Frame& frame,
                                              const Picture& picture, int32_t left, int32_t top) {
  int wrong = 0;
  int opaque = 0;
  for (int32_t y = 0; y < picture.height; ++y) {
    for (int32_t x = 0; x < picture.width; ++x) {
      const uint16_t value = picture.At(x, y);
      if (value == Key() || !Scene::OnScene(left + x, top + y)) continue;
      ++opaque;
      if (frame.At(left + x, top + y) != value) ++wrong;
    }
  }
  if (opaque > 0 && wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "frame " << frame.index << ": " << wrong << " of " << opaque
         << " sprite pixels differ at (" << left << ", " << top << ")";
}

}  // namespace screens
