// The switch marker (97 × 92) and the ammunition gauge (eight 56 × 128 entries).
#include "game/picture_files.h"
#include "pictures.h"

namespace art {
namespace {

constexpr int kMarkerWidth = picture_files::kMarkerWidth;
constexpr int kMarkerHeight = picture_files::kMarkerHeight;
constexpr int kEntryWidth = picture_files::kAmmoEntryWidth;
constexpr int kEntryHeight = picture_files::kAmmoEntryHeight;
constexpr int kEntries = picture_files::kAmmoEntries;
constexpr int kShownWidth = kEntryWidth - 1;  // the game never shows an entry's last column
// The distance from one cartridge to the next; DrawCartridge uses 10 of these rows and leaves 3 as
// a gap.
constexpr int kCartridgePitch = 13;
constexpr Color kOutlineDark{14, 14, 18};
constexpr Color kBrassLight{255, 224, 120};
constexpr Color kBrass{200, 150, 50};
constexpr Color kCopper{196, 110, 60};
constexpr Color kCopperLight{240, 170, 110};
constexpr Color kSteel{80, 86, 98};
constexpr Color kSteelDark{36, 38, 46};

// Side view of one cartridge lying in the magazine, bullet to the left.
void DrawCartridge(Canvas& entry, int top) {
  const int bottom = top + kCartridgePitch - 3;
  entry.FillRect(20, top, 44, bottom, VerticalGradient(kBrassLight, kBrass, top, bottom));
  entry.FillPolygon({{20.5, double(top)},
                     {20.5, bottom + 1.0},
                     {9, bottom - 3.0},
                     {7, top + 5.5},
                     {9, top + 2.0}},
                    VerticalGradient(kCopperLight, kCopper, top, bottom));
  entry.FillRect(42, top + 1, 44, bottom - 1, Solid(kBrass));
}

// Fills the magazine from the floor up: the first cartridge has its top at 110 - 4 - 13 + 3 = 96
// and ends at 106, just above the follower. The seventh has its top at 18, still inside the well
// that begins at 10; an eighth would start at 5 and stick out.
Canvas Entry(int cartridges) {
  Canvas entry(kEntryWidth, kEntryHeight);
  entry.FillRect(3, 6, 50, 124, VerticalGradient(kSteel, kSteelDark, 6, 124));
  entry.FillRect(8, 10, 45, 112, Solid({20, 22, 28}));
  entry.FillRect(1, 114, 52, 125, Solid(kSteelDark));  // base plate
  const int floorY = 110;
  entry.FillRect(10, floorY - 3, 43, floorY, Solid({150, 150, 160}));  // follower
  for (int i = 0; i < cartridges; ++i)
    DrawCartridge(entry, floorY - 4 - (i + 1) * kCartridgePitch + 3);
  // Cropped to 53 columns before the outline, so the rim forms inside them and the remaining
  // columns of the entry's place in the strip stay background.
  Canvas framed = entry.Crop(0, 0, kShownWidth - 2, kEntryHeight);
  framed.Outline(kOutlineDark, 2);
  return framed;
}

}  // namespace

Canvas Marker() {
  Canvas marker(kMarkerWidth, kMarkerHeight);
  const Polygon tick{{8, 50}, {24, 34}, {40, 52}, {80, 6}, {92, 20}, {40, 84}};
  marker.FillPolygon(tick, VerticalGradient({150, 250, 110}, {30, 150, 40}, 6, 84));
  // A lighter, thinner stroke inside the tick, laid over it as a highlight.
  marker.FillPolygon({{14, 50}, {24, 40}, {40, 58}, {80, 12}, {84, 16}, {40, 66}},
                     Solid({200, 255, 170}));
  marker.Outline({10, 40, 12}, 3);
  return marker;
}

Canvas AmmunitionStrip() {
  Canvas strip(kEntryWidth * kEntries, kEntryHeight);
  // The entry at index n shows n cartridges, so the first is the empty magazine and the last holds
  // kEntries - 1.
  for (int n = 0; n < kEntries; ++n) strip.Blit(Entry(n), n * kEntryWidth, 0);
  return strip;
}

}  // namespace art
