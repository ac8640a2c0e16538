// The generated pictures: file format, sizes, transparency, frames and hit boxes.
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "data_reader.h"

namespace {

using art_test::HasInk;
using art_test::LoadPicture;

// Reads the generated pictures back from the data folder and checks them at three levels: raw file
// bytes, transparency and drawn content. One table of names and sizes feeds the parameterised
// header and colour-key tests, and a smaller one feeds the frame test. The remaining tests load
// pictures by name and probe fixed coordinates or compare whole pixel arrays. A picture that fails
// to decode is reported by LoadPicture, which then returns a 1 x 1 canvas, so later checks may
// fail as a consequence.
struct PictureCase {
  std::string name;
  int width;
  int height;
  bool keyed;  // drawn colour-keyed, so it needs transparent pixels
};

// GoogleTest finds this overload through the argument's type and prints the name in failure
// messages.
void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

// The names double as test name suffixes, so they must be unique and hold only letters, digits and
// underscores. A sheet's width is its frame width times its frames, as in Fish: 8 x 200 = 1600.
const std::vector<PictureCase> kPictures = {
    {"BG_Menu", 1024, 768, false},      {"BG_Options", 1024, 768, false},
    {"BG_Highscore", 1024, 768, false}, {"BG_Credits", 1024, 768, false},
    {"BG_InGame", 1024, 768, false},    {"LRaven", 264, 24, true},
    {"RRaven", 264, 24, true},          {"LSportboat", 364, 192, true},
    {"RSportboat", 364, 192, true},     {"LSpeedboat", 298, 70, true},
    {"RSpeedboat", 298, 70, true},      {"LCanoeblue", 372, 84, true},
    {"RCanoeblue", 372, 84, true},      {"LCanoered", 372, 84, true},
    {"RCanoered", 372, 84, true},       {"Fish", 1600, 120, true},
    {"Gun_Loaded", 475, 400, true},     {"Gun_Empty", 475, 400, true},
    {"Gun_Shooting", 475, 400, true},   {"Gun_Loading", 475, 400, true},
    {"Marker", 97, 92, true},           {"Ammunition", 448, 128, true},
    {"Font", 320, 320, true},           {"Icon", 64, 64, true},
};

// A colour the game would show as (or close to) the transparent key: the exact key after
// packing to RGB565 or XRGB1555, or within a small distance of magenta.
bool LooksLikeKey(art::Color c) {
  // Dropping the low bits maps a range of colours onto the key: red and blue from 248 and green up
  // to 3, so (250, 3, 249) becomes 31, 0, 31.
  const bool packsToKey565 = (c.r >> 3) == 31 && (c.g >> 2) == 0 && (c.b >> 3) == 31;
  // Green keeps only five bits here, so values up to 7 vanish as well.
  const bool packsToKey555 = (c.r >> 3) == 31 && (c.g >> 3) == 0 && (c.b >> 3) == 31;
  // Sum of the channel differences from (255, 0, 255): (240, 17, 240) gives 15 + 17 + 15 = 47 and
  // counts as near, while green 18 gives 48 and does not.
  const int distance = (255 - c.r) + c.g + (255 - c.b);
  return packsToKey565 || packsToKey555 || distance < 48;
}

class PictureFileTest : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureFileTest, IsA24BitBottomUpBitmapOfItsSize) {
  const PictureCase& expected = GetParam();
  const art::Bytes bytes = art_test::DataFileBytes("GFX/" + expected.name + ".bmp");
  // Stops here on a short file, because the reads below need the whole 54-byte header (14 + 40).
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(art::ReadU32(bytes, 2), bytes.size());
  EXPECT_EQ(art::ReadU32(bytes, 10), 54u);
  EXPECT_EQ(art::ReadU32(bytes, 14), 40u);  // BITMAPINFOHEADER
  EXPECT_EQ(art::ReadU32(bytes, 18), static_cast<std::uint32_t>(expected.width));
  EXPECT_EQ(art::ReadU32(bytes, 22),
            static_cast<std::uint32_t>(expected.height));  // positive: bottom-up
  EXPECT_EQ(art::ReadU16(bytes, 26), 1u);
  EXPECT_EQ(art::ReadU16(bytes, 28), 24u);
  EXPECT_EQ(art::ReadU32(bytes, 30), 0u);  // uncompressed
  // BMP rows are padded to a multiple of four bytes: a width of 97 needs 291 bytes and takes 292.
  const std::size_t stride = (static_cast<std::size_t>(expected.width) * 3 + 3) / 4 * 4;
  EXPECT_EQ(bytes.size(), 54 + stride * static_cast<std::size_t>(expected.height));
}

TEST_P(PictureFileTest, IsTransparentExactlyWhereItMustBe) {
  const PictureCase& expected = GetParam();
  const art::Canvas picture = LoadPicture(expected.name);
  bool hasKey = false;
  int nearKey = 0;
  for (const art::Color& c : picture.Pixels()) {
    hasKey = hasKey || c == art::kKey;
    // The exact key is meant to be transparent, so only its lookalikes are counted.
    if (c != art::kKey && LooksLikeKey(c)) ++nearKey;
  }
  // Checked both ways: a keyed picture needs at least one key pixel, and a background may have
  // none.
  EXPECT_EQ(hasKey, expected.keyed) << expected.name;
  EXPECT_EQ(nearKey, 0) << expected.name << " has opaque pixels the game would show as transparent";
}

INSTANTIATE_TEST_SUITE_P(DataFolder, PictureFileTest, testing::ValuesIn(kPictures),
                         [](const auto& info) { return info.param.name; });

struct StripCase {
  std::string name;
  int frameWidth;
  int frames;
};

void PrintTo(const StripCase& c, std::ostream* out) { *out << c.name; }

class FrameStripTest : public testing::TestWithParam<StripCase> {};

// Only neighbouring frames are compared, so frames further apart may be equal.
TEST_P(FrameStripTest, EveryFrameIsDrawnAndDiffersFromTheNext) {
  const StripCase& strip = GetParam();
  const art::Canvas picture = LoadPicture(strip.name);
  for (int frame = 0; frame < strip.frames; ++frame) {
    const art::Canvas cell =
        picture.Crop(frame * strip.frameWidth, 0, strip.frameWidth, picture.Height());
    EXPECT_TRUE(HasInk(cell, 0, 0, cell.Width(), cell.Height()))
        << strip.name << " frame " << frame;
    // Wraps round, so the last frame is compared with the first: in LRaven, frame 10 with frame 0.
    const int next = (frame + 1) % strip.frames;
    const art::Canvas following =
        picture.Crop(next * strip.frameWidth, 0, strip.frameWidth, picture.Height());
    EXPECT_NE(cell.Pixels(), following.Pixels())
        << strip.name << " frames " << frame << " and " << next;
  }
}

INSTANTIATE_TEST_SUITE_P(DataFolder, FrameStripTest,
                         testing::Values(StripCase{"LRaven", 24, 11},
                                         StripCase{"LCanoeblue", 186, 2},
                                         StripCase{"LCanoered", 186, 2}, StripCase{"Fish", 200, 8},
                                         StripCase{"Ammunition", 56, 8}),
                         [](const auto& info) { return info.param.name; });

TEST(MirroredTargets, RightMoversAreTheLeftMoversMirrored) {
  // The loop variable is a std::string so that "L" + kind concatenates; two plain C strings could
  // not be added.
  for (const std::string kind : {"Raven", "Sportboat", "Speedboat", "Canoeblue", "Canoered"}) {
    const art::Canvas left = LoadPicture("L" + kind);
    EXPECT_EQ(LoadPicture("R" + kind).Pixels(), left.MirroredHorizontally().Pixels()) << kind;
  }
}

// The mirror test would still pass if both colours held the same picture; this one would not.
TEST(MirroredTargets, BlueAndRedCanoesDiffer) {
  EXPECT_NE(LoadPicture("LCanoeblue").Pixels(), LoadPicture("LCanoered").Pixels());
}

// Edges are in pixels of the whole sheet, not of a single frame.
struct HitBoxCase {
  std::string name;
  int left, top, right, bottom;
};

// A shot at the middle of a hit box must land on something the player can see.
TEST(HitBoxes, TheMiddleOfEveryHitBoxIsDrawn) {
  // The red canoe's boxes are the blue one's moved right by one 186-pixel frame (64 + 186 = 250),
  // so both canoe frames are covered.
  const std::vector<HitBoxCase> boxes = {
      {"LSportboat", 0, 93, 363, 191}, {"LSportboat", 119, 30, 233, 93},
      {"LSpeedboat", 0, 0, 297, 69},   {"LCanoeblue", 0, 58, 185, 79},
      {"LCanoeblue", 64, 29, 123, 58}, {"LCanoered", 186, 58, 371, 79},
      {"LCanoered", 250, 29, 309, 58},
  };
  for (const HitBoxCase& box : boxes) {
    const art::Canvas picture = LoadPicture(box.name);
    const int midX = (box.left + box.right) / 2;
    const int midY = (box.top + box.bottom) / 2;
    // A 5 x 5 square around the middle allows for a clear pixel exactly there. The first box has
    // its middle at 181, 142, so x 179 to 183 and y 140 to 144 are searched.
    EXPECT_TRUE(HasInk(picture, midX - 2, midY - 2, 5, 5))
        << box.name << " at " << midX << ", " << midY;
  }
}

TEST(PlayScene, WaterStartsAboveTheHighestBoatsAndTheBankBelowTheLowestWaterline) {
  const art::Canvas scene = LoadPicture("BG_InGame");
  // Green is ignored: (60, 100, 120) passes, while (0, 0, 60) is too dark.
  const auto isWatery = [](art::Color c) { return c.b > c.r + 20 && c.b > 90; };
  EXPECT_TRUE(isWatery(scene.Get(512, 310)));
  EXPECT_TRUE(isWatery(scene.Get(40, 570)));
  EXPECT_FALSE(isWatery(scene.Get(512, 700)));
}

TEST(Gun, EveryLookHasItsMuzzleNearTheTopAtTheCursorColumn) {
  constexpr int kMuzzleX = 182;
  constexpr int kMuzzleDepth = 120;
  std::set<std::vector<art::Color>> looks;
  for (const std::string look : {"Loaded", "Empty", "Shooting", "Loading"}) {
    const art::Canvas gun = LoadPicture("Gun_" + look);
    // Searches columns 181 to 183 in the top 120 rows.
    EXPECT_TRUE(HasInk(gun, kMuzzleX - 1, 0, 3, kMuzzleDepth)) << look;
    looks.insert(gun.Pixels());
  }
  EXPECT_EQ(looks.size(), 4u);
}

TEST(Ammunition, EntriesDifferAndTheirUnshownColumnIsClear) {
  constexpr int kEntryWidth = 56;
  const art::Canvas strip = LoadPicture("Ammunition");
  std::set<std::vector<art::Color>> entries;
  for (int n = 0; n < 8; ++n) {
    // The last column of each entry: 55 for the first, 447 for the eighth.
    EXPECT_FALSE(HasInk(strip, kEntryWidth * n + kEntryWidth - 1, 0, 1, strip.Height())) << n;
    entries.insert(strip.Crop(kEntryWidth * n, 0, kEntryWidth, strip.Height()).Pixels());
  }
  // A set drops duplicates, so eight entries mean that no two are alike, not just neighbours.
  EXPECT_EQ(entries.size(), 8u);
}

}  // namespace
