/*
 * Stores a picture as one row-by-row pixel vector and offers shapes, copies and turns on it. The
 * shapes and copies end in Set, which drops pixels outside the canvas and moves near-key colours
 * off the key, so callers may draw past the edges. Outline and the constructors write pixels_
 * directly, without that colour correction. Colours come from a Shader that is asked with the
 * pixel's position, which lets gradients and flat colours use the same fills.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace art {

// Adds up how far each channel is from the key: {240, 10, 250} gives 15 + 10 + 5 = 30 and is near.
// The key itself does not count as near, so it can be drawn on purpose.
bool IsNearKey(Color c) {
  if (c == kKey) return false;
  const int distance = (255 - c.r) + c.g + (255 - c.b);
  return distance < kKeyMargin;
}

// Pushes an accidental near-key colour away from the key by raising green.
static Color AwayFromKey(Color c) {
  if (!IsNearKey(c)) return c;
  // Green at 48 reaches the margin by itself, whatever red and blue are.
  c.g = static_cast<std::uint8_t>(kKeyMargin);
  return c;
}

Color Mix(Color a, Color b, double t) {
  // A t outside 0 to 1 repeats an end colour; VerticalGradient relies on this beyond y0 and y1.
  t = std::clamp(t, 0.0, 1.0);
  auto channel = [t](int x, int y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

Color Scale(Color c, double factor) {
  auto channel = [factor](int v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v * factor), 0L, 255L));
  };
  return {channel(c.r), channel(c.g), channel(c.b)};
}

Shader Solid(Color c) {
  return [c](int, int) { return c; };
}

Shader VerticalGradient(Color top, Color bottom, double y0, double y1) {
  // The divisor of at least 1 avoids a division by zero when y0 equals y1.
  return [=](int, int y) { return Mix(top, bottom, (y - y0) / std::max(1.0, y1 - y0)); };
}

Canvas::Canvas(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

Canvas::Canvas(int width, int height, std::vector<Color> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
  // Too few pixels are filled up with the key, too many are cut off.
  pixels_.resize(static_cast<std::size_t>(width * height), kKey);
}

bool Canvas::Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

// There is no bounds check: the caller must keep x and y inside, as Crop and Rotated do with
// Contains.
Color Canvas::Get(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

void Canvas::Set(int x, int y, Color c) {
  if (Contains(x, y)) pixels_[static_cast<std::size_t>(y * width_ + x)] = AwayFromKey(c);
}

void Canvas::FillRect(int x0, int y0, int x1, int y1, const Shader& shader) {
  for (int y = std::max(0, y0); y <= std::min(height_ - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(width_ - 1, x1); ++x) Set(x, y, shader(x, y));
}

// Even-odd scanline fill sampled at pixel centres.
void Canvas::FillPolygon(const Polygon& polygon, const Shader& shader) {
  const std::size_t n = polygon.size();
  if (n < 3) return;
  std::vector<double> crossings;
  for (int y = 0; y < height_; ++y) {
    const double sy = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const Point a = polygon[i];
      const Point b = polygon[(i + 1) % n];
      // Keeps an edge only if its ends lie on different sides of sy. That skips level edges, which
      // would divide by zero below, and counts a corner exactly on sy once where the outline
      // passes through it.
      if ((a.y <= sy) == (b.y <= sy)) continue;
      crossings.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Takes the pixels whose centres lie between the crossings: 10.2 and 14.7 give x = 10 to 14.
      const int from = static_cast<int>(std::ceil(crossings[i] - 0.5));
      const int to = static_cast<int>(std::floor(crossings[i + 1] - 0.5));
      for (int x = std::max(0, from); x <= std::min(width_ - 1, to); ++x) Set(x, y, shader(x, y));
    }
  }
}

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, const Shader& shader) {
  const int y0 = static_cast<int>(std::floor(cy - ry));
  const int y1 = static_cast<int>(std::ceil(cy + ry));
  const int x0 = static_cast<int>(std::floor(cx - rx));
  const int x1 = static_cast<int>(std::ceil(cx + rx));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double dx = (x + 0.5 - cx) / rx;
      const double dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0 && Contains(x, y)) Set(x, y, shader(x, y));
    }
  }
}

void Canvas::FillCircle(double cx, double cy, double r, const Shader& shader) {
  FillEllipse(cx, cy, r, r, shader);
}

void Canvas::ThickLine(Point a, Point b, double width, const Shader& shader) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  // The minimum avoids a division by zero when a equals b; the two circles then still draw a dot.
  const double length = std::max(1e-9, std::hypot(dx, dy));
  const double nx = -dy / length * width / 2;
  const double ny = dx / length * width / 2;
  FillPolygon(
      {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
      shader);
  FillCircle(a.x, a.y, width / 2, shader);
  FillCircle(b.x, b.y, width / 2, shader);
}

void Canvas::Outline(Color color, int thickness) {
  for (int pass = 0; pass < thickness; ++pass) {
    // Reads pixels_ and writes next, so a pass adds one pixel of rim; in place, fresh rim pixels
    // would spread through the rest of the sweep.
    std::vector<Color> next = pixels_;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (!IsKey(x, y)) continue;
        const bool touches = (x > 0 && !IsKey(x - 1, y)) || (x + 1 < width_ && !IsKey(x + 1, y)) ||
                             (y > 0 && !IsKey(x, y - 1)) || (y + 1 < height_ && !IsKey(x, y + 1));
        if (touches) next[static_cast<std::size_t>(y * width_ + x)] = color;
      }
    }
    pixels_ = std::move(next);
  }
}

void Canvas::Blit(const Canvas& source, int x, int y) {
  for (int sy = 0; sy < source.Height(); ++sy)
    for (int sx = 0; sx < source.Width(); ++sx)
      if (!source.IsKey(sx, sy)) Set(x + sx, y + sy, source.Get(sx, sy));
}

Canvas Canvas::MirroredHorizontally() const {
  Canvas mirrored(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) mirrored.Set(width_ - 1 - x, y, Get(x, y));
  return mirrored;
}

Canvas Canvas::Rotated(double angle, Point pivot) const {
  Canvas turned(width_, height_);
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const double dx = x + 0.5 - pivot.x;
      const double dy = y + 0.5 - pivot.y;
      // Turns each target pixel back to its source, so no holes appear. With a quarter turn about
      // (16.5, 16.5), target (16, 20) reads source (20, 16): what was on the right ends up below.
      const int sx = static_cast<int>(std::floor(pivot.x + dx * c + dy * s));
      const int sy = static_cast<int>(std::floor(pivot.y - dx * s + dy * c));
      if (Contains(sx, sy)) turned.Set(x, y, Get(sx, sy));
    }
  }
  return turned;
}

Canvas Canvas::Crop(int x, int y, int width, int height) const {
  Canvas part(width, height);
  for (int py = 0; py < height; ++py)
    for (int px = 0; px < width; ++px)
      if (Contains(x + px, y + py)) part.Set(px, py, Get(x + px, y + py));
  return part;
}

Polygon EllipsePolygon(double cx, double cy, double rx, double ry, int segments) {
  Polygon points;
  for (int i = 0; i < segments; ++i) {
    const double angle = 2 * std::numbers::pi * i / segments;
    points.push_back({cx + rx * std::cos(angle), cy + ry * std::sin(angle)});
  }
  return points;
}

Polygon Transformed(const Polygon& polygon, Point pivot, double angle, Point offset) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  Polygon result;
  for (const Point& p : polygon) {
    const double dx = p.x - pivot.x;
    const double dy = p.y - pivot.y;
    // Turns the same way as Rotated; the offset is added after the turn and is not turned itself.
    result.push_back({pivot.x + dx * c - dy * s + offset.x, pivot.y + dx * s + dy * c + offset.y});
  }
  return result;
}

}  // namespace art
