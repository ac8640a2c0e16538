// Contact sheet of every generated picture: zozez_artpreview DATA_FOLDER OUTPUT_PNG
// Key-coloured pixels show as a checkerboard, so transparency and fringes are visible.
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "bmp_file.h"
#include "data_folder.h"
#include "pictures.h"
#include "png_file.h"
#include "platform/internal/system_paths.h"
#include "text.h"

namespace {

// Wide enough for two pictures of 1024 columns: the second starts at 1056 and ends, with its gap,
// at 2096.
constexpr int kSheetWidth = 2112;
constexpr int kGap = 16;
constexpr int kLabelHeight = 24;
constexpr int kChecker = 8;
constexpr art::Color kBackground{40, 44, 52};

// A picture and the sheet position of its own top left corner; the label goes kLabelHeight rows
// above y.
struct Placed {
  std::string name;
  art::Canvas picture;
  int x;
  int y;
};

art::Color Checkerboard(int x, int y) {
  return ((x / kChecker + y / kChecker) % 2 == 0) ? art::Color{200, 200, 200}
                                                  : art::Color{150, 150, 150};
}

// Shelf packing: left to right, a new shelf when the row is full.
std::vector<Placed> Layout(std::vector<std::pair<std::string, art::Canvas>> pictures, int& height) {
  std::vector<Placed> placed;
  int x = kGap, y = kGap, shelf = 0;
  for (auto& [name, picture] : pictures) {
    // A shelf is as high as its tallest picture. If that is 768 on the first one, the next starts
    // at 16 + 768 + 24 + 16 = 824.
    if (x + picture.Width() + kGap > kSheetWidth) {
      x = kGap;
      y += shelf + kLabelHeight + kGap;
      shelf = 0;
    }
    placed.push_back({name, picture, x, y + kLabelHeight});
    x += picture.Width() + kGap;
    shelf = std::max(shelf, picture.Height());
  }
  // The last shelf has not been added to y yet, so its height is counted here. Without pictures
  // the height comes to 56.
  height = y + shelf + kLabelHeight + kGap;
  return placed;
}

void DrawPlaced(art::Canvas& sheet, const Placed& item) {
  art::TextStyle label;
  label.scale = 2;
  label.bold = 0;
  label.outlineWidth = 1;
  art::DrawText(sheet, item.name, item.x, item.y - kLabelHeight, label);
  for (int y = 0; y < item.picture.Height(); ++y) {
    for (int x = 0; x < item.picture.Width(); ++x) {
      // The checks count from the picture's own corner, so the pattern looks the same wherever the
      // picture is placed: column 7 of the top row is light, column 8 dark.
      const art::Color c = item.picture.IsKey(x, y) ? Checkerboard(x, y) : item.picture.Get(x, y);
      sheet.Set(item.x + x, item.y + y, c);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = platform::CommandLineArguments(argc, argv);
  if (arguments.size() != 2) {
    std::cerr << "usage: zozez_artpreview DATA_FOLDER OUTPUT_PNG\n";
    return 2;
  }
  const std::filesystem::path folder = platform::SystemPath(arguments[0]);
  std::vector<std::pair<std::string, art::Canvas>> pictures;
  // Reads the written files back instead of drawing the pictures again, so the sheet shows what
  // the data folder really holds. The folder must be filled first: one unreadable picture ends the
  // run with 1 and no sheet.
  for (const art::PictureFile& file : art::PictureFiles()) {
    const std::string name = file.name + ".bmp";
    std::optional<art::Canvas> picture = art::DecodeBmp(art::ReadFile(folder / "GFX" / name));
    if (!picture) {
      std::cerr << "zozez_artpreview: cannot read " << (folder / "GFX" / name) << "\n";
      return 1;
    }
    pictures.emplace_back(name, *picture);
  }
  // Drawn afresh, not read from the folder; the file name serves only as its label.
  pictures.emplace_back("Crosshair2.cur", art::Crosshair());
  int height = 0;
  // Comes before the sheet is made, because the sheet's height is known only once everything has
  // its place.
  const std::vector<Placed> placed = Layout(std::move(pictures), height);
  art::Canvas sheet(kSheetWidth, height, kBackground);
  for (const Placed& item : placed) DrawPlaced(sheet, item);
  const art::Bytes png = art::EncodePng(sheet);
  // Empty bytes mean the encoding failed; nothing is written then, and the exit code is 1.
  return !png.empty() && art::WriteFile(platform::SystemPath(arguments[1]), png) ? 0 : 1;
}
