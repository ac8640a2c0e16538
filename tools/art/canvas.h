// A small RGB raster with the drawing primitives the picture generators share.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <vector>

namespace art {

struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend auto operator<=>(const Color&, const Color&) = default;
};

// The one transparent colour of every keyed picture.
inline constexpr Color kKey{255, 0, 255};

struct Point {
  double x = 0;
  double y = 0;
};

using Polygon = std::vector<Point>;
// Gives the colour of a filled pixel from its position.
using Shader = std::function<Color(int x, int y)>;

// Opaque colours this close to the key would turn transparent (or pink) on screen,
// also after the game packs them to 16-bit RGB565 or XRGB1555.
inline constexpr int kKeyMargin = 48;
bool IsNearKey(Color c);

Color Mix(Color a, Color b, double t);
Color Scale(Color c, double factor);
Shader Solid(Color c);
Shader VerticalGradient(Color top, Color bottom, double y0, double y1);

class Canvas {
 public:
  Canvas(int width, int height, Color fill = kKey);
  // Takes the pixels as they are (row by row from the top), near-key colours included.
  Canvas(int width, int height, std::vector<Color> pixels);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const;
  Color Get(int x, int y) const;
  void Set(int x, int y, Color c);
  bool IsKey(int x, int y) const { return Get(x, y) == kKey; }

  void FillRect(int x0, int y0, int x1, int y1, const Shader& shader);
  void FillPolygon(const Polygon& polygon, const Shader& shader);
  void FillEllipse(double cx, double cy, double rx, double ry, const Shader& shader);
  void FillCircle(double cx, double cy, double r, const Shader& shader);
  void ThickLine(Point a, Point b, double width, const Shader& shader);
  // A dark rim around every opaque region, drawn onto keyed pixels only.
  void Outline(Color color, int thickness = 1);
  void Blit(const Canvas& source, int x, int y);
  Canvas MirroredHorizontally() const;
  // Turned by the angle (radians, clockwise on screen) about the pivot, nearest pixel, no blending.
  Canvas Rotated(double angle, Point pivot) const;
  Canvas Crop(int x, int y, int width, int height) const;

  const std::vector<Color>& Pixels() const { return pixels_; }

 private:
  int width_;
  int height_;
  std::vector<Color> pixels_;
};

Polygon EllipsePolygon(double cx, double cy, double rx, double ry, int segments = 48);
Polygon Transformed(const Polygon& polygon, Point pivot, double angle, Point offset = {});

}  // namespace art
