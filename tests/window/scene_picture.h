#pragma once
// The scene as a real screen shows it: the 1024 x 768 scene scaled by
// min(W / 1024, H / 768) and centred, and the generated pictures read back,
// so a region of a screenshot can be compared with the picture drawn there.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/window/x_session.h"

namespace testsupport {

inline constexpr int kSceneWidth = 1024;
inline constexpr int kSceneHeight = 768;

struct Letterbox {
  double scale = 1;
  double left = 0;
  double top = 0;

  static Letterbox ForScreen(int width, int height) {
    const double scale = std::min(width / double(kSceneWidth), height / double(kSceneHeight));
    return Letterbox{scale, (width - kSceneWidth * scale) / 2, (height - kSceneHeight * scale) / 2};
  }

  // The screen pixel under the middle of scene pixel (x, y).
  ScreenPoint ToScreen(int x, int y) const {
    return ScreenPoint{int(std::floor(left + (x + 0.5) * scale)),
                       int(std::floor(top + (y + 0.5) * scale))};
  }
};

// A 24-bit picture, rows top first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  Rgb8 At(int x, int y) const {
    const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
    return Rgb8{rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

namespace bmp {

inline uint32_t Le(const std::vector<uint8_t>& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + size_t(i)];
  return value;
}

constexpr size_t kHeaderSize = 54;

}  // namespace bmp

// Reads an uncompressed 24-bit BMP as the asset generator writes them;
// nothing for any other file.
inline std::optional<Picture> LoadBmp(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(file), {});
  if (bytes.size() < bmp::kHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
  const auto width = int32_t(bmp::Le(bytes, 18, 4));
  const auto rawHeight = int32_t(bmp::Le(bytes, 22, 4));
  const size_t offset = bmp::Le(bytes, 10, 4);
  if (bmp::Le(bytes, 28, 2) != 24 || bmp::Le(bytes, 30, 4) != 0 || width <= 0 || rawHeight == 0 ||
      width > 8192 || std::abs(rawHeight) > 8192) {
    return std::nullopt;
  }
  const int height = std::abs(rawHeight);
  const size_t stride = (size_t(width) * 3 + 3) / 4 * 4;
  if (offset + stride * size_t(height) > bytes.size()) return std::nullopt;
  Picture picture{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 3)};
  for (int y = 0; y < height; ++y) {
    const size_t row = offset + stride * size_t(rawHeight > 0 ? height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      const size_t from = row + size_t(x) * 3;  // stored blue, green, red
      const size_t to = (size_t(y) * size_t(width) + size_t(x)) * 3;
      picture.rgb[to] = bytes[from + 2];
      picture.rgb[to + 1] = bytes[from + 1];
      picture.rgb[to + 2] = bytes[from];
    }
  }
  return picture;
}

// A part of a picture, and where in the scene its top left is drawn.
struct Placement {
  int sourceX = 0;
  int sourceY = 0;
  int width = 0;
  int height = 0;
  int sceneX = 0;
  int sceneY = 0;
};

// The display keeps 5 or 6 bits per channel, so a drawn colour differs from
// the picture's by up to 7 in each channel.
inline bool LooksLike(Rgb8 shown, Rgb8 drawn) {
  constexpr int kTolerance = 10;
  return std::abs(shown.red - drawn.red) <= kTolerance &&
         std::abs(shown.green - drawn.green) <= kTolerance &&
         std::abs(shown.blue - drawn.blue) <= kTolerance;
}

inline bool IsColourKey(Rgb8 colour) {
  return colour.red == 255 && colour.green == 0 && colour.blue == 255;
}

// The share of the placed picture's opaque pixels inside the scene, sampled
// every `step` pixels, that the screenshot shows in their colour.
inline double MatchShare(const Screenshot& shot, const Letterbox& box, const Picture& picture,
                         const Placement& place, int step) {
  int sampled = 0;
  int matched = 0;
  for (int y = 0; y < place.height; y += step) {
    for (int x = 0; x < place.width; x += step) {
      const Rgb8 drawn = picture.At(place.sourceX + x, place.sourceY + y);
      const int sceneX = place.sceneX + x;
      const int sceneY = place.sceneY + y;
      if (IsColourKey(drawn) || sceneX < 0 || sceneY < 0 || sceneX >= kSceneWidth ||
          sceneY >= kSceneHeight) {
        continue;
      }
      const ScreenPoint at = box.ToScreen(sceneX, sceneY);
      ++sampled;
      if (LooksLike(shot.At(at.x, at.y), drawn)) ++matched;
    }
  }
  return sampled == 0 ? 0.0 : double(matched) / sampled;
}

}  // namespace testsupport
