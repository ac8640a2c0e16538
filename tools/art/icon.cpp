// The game's icon: a raven in the crosshair over sky and water, on a round
// golden badge. Drawn in units of the icon's size, so every size is sharp.
#include "icon.h"

#include <cmath>
#include <numbers>

#include "png_file.h"

namespace art {
namespace {

constexpr Color kRim{226, 196, 110};
constexpr Color kSkyTop{58, 104, 170};
constexpr Color kSkyLow{176, 206, 232};
constexpr Color kWaterTop{44, 96, 140};
constexpr Color kWaterLow{16, 44, 76};
constexpr Color kFeather{28, 26, 36};
constexpr Color kSight{250, 248, 240};
constexpr Color kDot{230, 30, 30};
// The height of the waterline as a share of the icon's size, measured from the top.
constexpr double kHorizon = 0.66;
// Samples per pixel along each axis when a smooth icon is drawn.
constexpr int kSupersampling = 4;
// A maskable icon is cut to any shape that holds the central circle of 40 %
// of its size in radius: the badge (0.48 of its own size) is drawn smaller.
constexpr double kMaskableBadgeShare = 0.8;

// The inner disc's radius is 0.05 of the size smaller than the golden one, and that difference is
// the visible rim. The shader picks the sky or the water gradient by row, and each gradient starts
// or ends at the horizon, which leaves a hard edge there.
void DrawBadge(Canvas& canvas, double s) {
  canvas.FillCircle(0.5 * s, 0.5 * s, 0.48 * s, Solid(kRim));
  const double top = 0.08 * s;
  const double bottom = 0.92 * s;
  const double horizon = kHorizon * s;
  canvas.FillCircle(0.5 * s, 0.5 * s, 0.43 * s, [=](int x, int y) {
    return y < horizon ? VerticalGradient(kSkyTop, kSkyLow, top, horizon)(x, y)
                       : VerticalGradient(kWaterTop, kWaterLow, horizon, bottom)(x, y);
  });
}

// The bird faces left and is painted from back to front: the far wing goes first so that the body
// covers its root, and the near wing goes last, over the body. Coordinates are shares of the size.
void DrawRaven(Canvas& canvas, double s) {
  auto at = [s](double x, double y) { return Point{x * s, y * s}; };
  canvas.FillPolygon({at(0.47, 0.50), at(0.30, 0.30), at(0.20, 0.33), at(0.40, 0.55)},
                     Solid(Scale(kFeather, 1.6)));  // the far wing
  canvas.FillEllipse(0.52 * s, 0.54 * s, 0.17 * s, 0.065 * s, Solid(kFeather));
  canvas.FillCircle(0.36 * s, 0.50 * s, 0.06 * s, Solid(kFeather));
  canvas.FillPolygon({at(0.31, 0.48), at(0.24, 0.52), at(0.31, 0.53)}, Solid({196, 160, 60}));
  canvas.FillPolygon({at(0.66, 0.52), at(0.80, 0.47), at(0.80, 0.61), at(0.66, 0.57)},
                     Solid(kFeather));  // the tail
  canvas.FillPolygon({at(0.46, 0.53), at(0.58, 0.22), at(0.70, 0.20), at(0.60, 0.54)},
                     Solid(kFeather));  // the near wing
}

void DrawSight(Canvas& canvas, double s) {
  const double centre = 0.5 * s;
  // At least one pixel, because 0.035 of a small icon is less: a size of 16 would give 0.56.
  const double width = std::max(1.0, 0.035 * s);
  constexpr int kSegments = 64;
  // The ring is made of 64 short chords; each ends where the next begins, and the last closes the
  // circle.
  for (int i = 0; i < kSegments; ++i) {
    const double a0 = 2 * std::numbers::pi * i / kSegments;
    const double a1 = 2 * std::numbers::pi * (i + 1) / kSegments;
    const double r = 0.30 * s;
    canvas.ThickLine({centre + r * std::cos(a0), centre + r * std::sin(a0)},
                     {centre + r * std::cos(a1), centre + r * std::sin(a1)}, width, Solid(kSight));
  }
  // The ticks run from 0.20 to 0.40 of the size, so they cross the ring at 0.30 and leave the
  // middle free for the dot.
  for (const Point direction : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
    canvas.ThickLine({centre + direction.x * 0.20 * s, centre + direction.y * 0.20 * s},
                     {centre + direction.x * 0.40 * s, centre + direction.y * 0.40 * s}, width,
                     Solid(kSight));
  }
  canvas.FillCircle(centre, centre, std::max(1.0, 0.035 * s), Solid(kDot));
}

// The order matters: the raven covers the badge and the sight lies over both. Pixels outside the
// badge keep the key colour, which Average later reads as uncovered.
Canvas Draw(int size) {
  Canvas canvas(size, size);
  const double s = size;
  DrawBadge(canvas, s);
  DrawRaven(canvas, s);
  DrawSight(canvas, s);
  return canvas;
}

// One output pixel from its block of samples: the mean of the opaque ones,
// covered as far as they cover the block.
RgbaPixel Average(const Canvas& samples, int x, int y) {
  int r = 0, g = 0, b = 0, opaque = 0;
  for (int dy = 0; dy < kSupersampling; ++dy) {
    for (int dx = 0; dx < kSupersampling; ++dx) {
      const int sx = x * kSupersampling + dx;
      const int sy = y * kSupersampling + dy;
      // Key samples must stay out of the sums, or their colour would bleed into the icon's edge.
      if (samples.IsKey(sx, sy)) continue;
      const Color c = samples.Get(sx, sy);
      r += c.r;
      g += c.g;
      b += c.b;
      ++opaque;
    }
  }
  // A block without opaque samples would divide by zero below.
  if (opaque == 0) return {};
  constexpr int kSamples = kSupersampling * kSupersampling;
  auto mean = [opaque](int sum) { return static_cast<std::uint8_t>(sum / opaque); };
  // Coverage becomes the alpha: 4 opaque samples of 16 give 4 * 255 / 16 = 63, while the colour
  // stays the plain mean of those 4.
  return {{mean(r), mean(g), mean(b)}, static_cast<std::uint8_t>(opaque * 255 / kSamples)};
}

RgbaImage Averaged(const Canvas& samples, int size) {
  RgbaImage image{size, size, {}};
  image.pixels.reserve(static_cast<std::size_t>(size * size));
  for (int y = 0; y < size; ++y) {
    // Pixels are appended row by row from the top left, so the two loops must keep this nesting.
    for (int x = 0; x < size; ++x) image.pixels.push_back(Average(samples, x, y));
  }
  return image;
}

std::pair<std::string, std::function<Bytes()>> PageIcon(const std::string& name,
                                                        std::function<RgbaImage()> draw) {
  return {"page/" + name + ".png", [draw] { return EncodePng(draw()); }};
}

}  // namespace

Canvas WindowIcon() { return Draw(kWindowIconSize); }

// Draws four times as large on each side and averages down: a size of 64 needs a 256 × 256 canvas.
RgbaImage SmoothIcon(int size) { return Averaged(Draw(size * kSupersampling), size); }

RgbaImage MaskableIcon(int size) {
  const int sampled = size * kSupersampling;
  // Filled with the rim's colour instead of the key, so the corners come out opaque and the
  // badge's rim runs into the background without a seam.
  Canvas samples(sampled, sampled, kRim);
  // For a size of 512 the canvas is 2048 wide, the badge 1638 and its offset 205. The badge's
  // radius is then 0.48 * 0.8 = 0.384 of the icon, inside the 0.40 that is sure to survive the
  // cut.
  const int badge = static_cast<int>(sampled * kMaskableBadgeShare);
  samples.Blit(Draw(badge), (sampled - badge) / 2, (sampled - badge) / 2);
  return Averaged(samples, size);
}

std::vector<std::pair<std::string, std::function<Bytes()>>> IconFiles() {
  std::vector<std::pair<std::string, std::function<Bytes()>>> files;
  for (int size : kIconSizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    files.emplace_back("hicolor/" + folder + "/apps/zozez.png",
                       [size] { return EncodePng(SmoothIcon(size)); });
  }
  for (int size : kPageIconSizes) {
    files.push_back(PageIcon("icon-" + std::to_string(size), [size] { return SmoothIcon(size); }));
  }
  files.push_back(PageIcon("icon-maskable-" + std::to_string(kPageMaskableIconSize),
                           [] { return MaskableIcon(kPageMaskableIconSize); }));
  return files;
}

// Packs the icon sizes into one file: a header, one directory entry per image, then the PNG data.
// The images are encoded first because each entry states its image's length and position.
Bytes WindowsIconFile() {
  constexpr std::size_t kHeaderBytes = 6;
  constexpr std::size_t kEntryBytes = 16;
  std::vector<Bytes> images;
  for (int size : kWindowsIconSizes) images.push_back(EncodePng(SmoothIcon(size)));
  Bytes file;
  PutU16(file, 0);  // reserved
  PutU16(file, 1);  // an icon, not a cursor
  PutU16(file, static_cast<unsigned>(images.size()));
  // The first image follows the whole directory: three images would start at 6 + 3 * 16 = 54.
  std::size_t offset = kHeaderBytes + kEntryBytes * images.size();
  for (std::size_t i = 0; i < images.size(); ++i) {
    // Images were encoded in the order of kWindowsIconSizes, so the same index fits both.
    const int size = kWindowsIconSizes[i];
    PutU8(file, size >= 256 ? 0 : static_cast<unsigned>(size));  // 0 stands for 256
    PutU8(file, size >= 256 ? 0 : static_cast<unsigned>(size));
    PutU8(file, 0);   // no palette
    PutU8(file, 0);   // reserved
    PutU16(file, 1);  // colour planes
    PutU16(file, 32);
    PutU32(file, static_cast<std::uint32_t>(images[i].size()));
    PutU32(file, static_cast<std::uint32_t>(offset));
    offset += images[i].size();
  }
  // Must run in the order of the entries, as the offsets were summed up that way.
  for (const Bytes& image : images) file.insert(file.end(), image.begin(), image.end());
  return file;
}

}  // namespace art
