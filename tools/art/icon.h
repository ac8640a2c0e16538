// The game's icon: keyed for the window, smooth with alpha for the desktop.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "byte_writer.h"
#include "canvas.h"

namespace art {

// The sizes of the desktop's icon theme folders (hicolor).
inline constexpr std::array<int, 7> kIconSizes = {16, 24, 32, 48, 64, 128, 256};
inline constexpr int kWindowIconSize = 64;
// The browser page's icons besides those (phones install at 192 and 512),
// and its maskable one, which a phone cuts to its own shape.
inline constexpr std::array<int, 2> kPageIconSizes = {192, 512};
inline constexpr int kPageMaskableIconSize = 512;
// The sizes Windows shows an executable's icon at (lists, the taskbar, the
// Start menu, large tiles at 100% to 250% scaling).
inline constexpr std::array<int, 7> kWindowsIconSizes = {16, 20, 24, 32, 40, 48, 256};

struct RgbaPixel {
  Color color;
  std::uint8_t alpha = 0;
};

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<RgbaPixel> pixels;  // row by row from the top
};

// The icon the game gives its window, magenta where it is transparent.
Canvas WindowIcon();
// The icon at size x size, its edges smoothed into partial transparency.
RgbaImage SmoothIcon(int size);
// The icon opaque to its edges, the badge within the central circle that
// every mask of a maskable icon keeps.
RgbaImage MaskableIcon(int size);
// The desktop icons by path under the icon folder, hicolor/NxN/apps/zozez.png,
// and the page's: page/icon-N.png, page/icon-maskable-N.png.
std::vector<std::pair<std::string, std::function<Bytes()>>> IconFiles();
// The executable's icon for Windows: an .ico of kWindowsIconSizes, each a PNG.
Bytes WindowsIconFile();

}  // namespace art
