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

#include "bmp_file.h"
#include "byte_writer.h"
#include "tests/x11_window/x_session.h"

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

// A picture read from a file, in the layout of a screenshot.
using Picture = Screenshot;

// Reads a BMP the way the generator's own tests do; nothing for a file that
// is missing or no BMP.
inline std::optional<Picture> LoadBmp(const std::string& path) {
  const std::optional<art::Canvas> canvas = art::DecodeBmp(art::ReadFile(path));
  if (!canvas) return std::nullopt;
  Picture picture{canvas->Width(), canvas->Height(), {}};
  picture.rgb.reserve(size_t(picture.width) * size_t(picture.height) * 3);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const art::Color c = canvas->Get(x, y);
      picture.rgb.insert(picture.rgb.end(), {c.r, c.g, c.b});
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
