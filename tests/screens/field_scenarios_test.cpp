// Targets in the real game: when a new target is moved and aged, when the
// fish dives, the animation speed, and how play stacks its pictures.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "graphics/glyph_table.h"
#include "tests/screens/game_script.h"
#include "tests/screens/scene_pictures.h"

namespace screens {
namespace {

constexpr int kRavenFrame = 1;  // the first frame of play
constexpr int kFishFrame = 2;
constexpr int32_t kRavenSlot = kTargetSlots - 1;
constexpr int32_t kFishSlot = kTargetSlots - 2;
// The fish is aged in every update after the one that brought it: 250 ticks
// of 16 ms take its 4000 ms, the last in this frame.
constexpr int kLastFishTick = kFishFrame + 250;

// A left raven on lane 61 (from y = 37), then a fish on lane 530 at x = 500
// (depth 100, so unscaled: from y = 410), then nothing until the fish has
// dived; in that frame a sport boat is planned on the fish's lane.
void RavenFishThenBoatOnTheFishLane() {
  ForceDraws({0, 0, 0});
  ForceDraws({2, 160, 8, 300});
  NoTargetsFor(kLastFishTick - kFishFrame);
  ForceDraws({2, 160, 0});
  NoTargetsFor(20);
}

// A target is moved in the update that brought it, but aged only from the
// next one; the update retires first, so the fish is still there in the
// frame of its last tick and its lane is free again for the next plan.
TEST(FieldScenario, NewTargetsAreMovedAtOnceAgedFromTheNextUpdateAndRetiredFirst) {
  Prepare();
  RavenFishThenBoatOnTheFishLane();
  Recorder recorder;
  ClickAt(kRavenFrame, kStartButton);
  EXPECT_EQ(RunUntil(kLastFishTick + 3), 0);

  const TargetState& raven = recorder.State(kRavenFrame).targets[kRavenSlot];
  ASSERT_TRUE(raven.alive);
  EXPECT_EQ(raven.kind, LRaven);
  EXPECT_EQ(raven.x, 1020);
  EXPECT_EQ(raven.posX, 1020);
  const TargetState& fish = recorder.State(kFishFrame).targets[kFishSlot];
  ASSERT_TRUE(fish.alive);
  EXPECT_EQ(fish.kind, Fish);
  EXPECT_EQ(fish.diveTimer, 4000.0);
  EXPECT_EQ(recorder.State(kFishFrame + 1).targets[kFishSlot].diveTimer, 3984.0);

  const TargetState& lastTick = recorder.State(kLastFishTick).targets[kFishSlot];
  EXPECT_TRUE(lastTick.alive);
  EXPECT_EQ(lastTick.diveTimer, 0.0);
  const TargetState& boat = recorder.State(kLastFishTick + 1).targets[kFishSlot];
  EXPECT_TRUE(boat.alive);
  EXPECT_EQ(boat.kind, LSportboat);
  EXPECT_EQ(boat.laneY, 530);
  EXPECT_EQ(boat.x, 1024 - 8);
}

// The cell of an animation strip with frames of the given size.
Picture Cell(const Picture& strip, int32_t column, int32_t width, int32_t height) {
  return Cut(strip, {column * width, 0, (column + 1) * width, height});
}

Picture Glyph(char character) {
  const Picture font = LoadPicture("GFX\\Font.bmp", 320, 320);
  const std::optional<GlyphCell> cell = GlyphTable::Find(static_cast<unsigned char>(character));
  EXPECT_TRUE(cell.has_value());
  if (!cell) return {};
  constexpr int32_t size = GlyphTable::kCellSize;
  return Cut(font, {cell->column * size, cell->row * size, (cell->column + 1) * size,
                    (cell->row + 1) * size});
}

// In frame 60 the raven is drawn for the 60th time and the fish for the
// 59th: each frame stays for five draws, so they show their columns 0 and 3.
// The raven at (784, 37) passes under the first digit of a seven-digit score,
// the gun at (618, 395) covers the fish and is covered by the gauge:
// background, targets, score, gun, gauge, in this order.
TEST(FieldScenario, PlayStacksBackgroundTargetsScoreGunAndGaugeAndAnimatesEveryFiveFrames) {
  constexpr int kShown = 60;
  constexpr Point kAim{800, 100};
  Prepare();
  ForceDraws({0, 0, 0});
  ForceDraws({2, 160, 8, 420});
  NoTargetsFor(kShown);
  Recorder recorder({kShown});
  ClickAt(kRavenFrame, kStartButton);
  headless::AtFrame(kRavenFrame + 4, [kAim] {
    headless::MoveCursor(kAim.x, kAim.y);
    player.AddScore(1000000);
  });
  EXPECT_EQ(RunUntil(kShown + 1), 0);

  const FrameState& state = recorder.State(kShown);
  EXPECT_EQ(state.targets[kRavenSlot].posX, 784);
  EXPECT_EQ(state.targets[kFishSlot].posX, 620);
  EXPECT_EQ(state.gun.x, 618);
  EXPECT_EQ(state.gun.y, 395);
  const Picture raven = LoadPicture("GFX\\LRaven.bmp", 264, 24);
  const Picture fish = LoadPicture("GFX\\Fish.bmp", 1600, 120);
  const Picture strip = LoadPicture("GFX\\Ammunition.bmp", 448, 128);
  Scene expected = BackgroundScene("GFX\\BG_InGame.bmp");
  expected.Paint(Cell(raven, 0, 24, 24), 784, 37);
  expected.Paint(Cell(fish, 3, 200, 120), 620, 410);
  const std::string score = "1000000";
  for (size_t i = 0; i < score.size(); ++i) {
    expected.Paint(Glyph(score[i]), 780 + 32 * int32_t(i), 20);
  }
  expected.Paint(LoadPicture("GFX\\Gun_Loaded.bmp", 475, 400), 618, 395);
  expected.Paint(Cut(strip, {392, 0, 447, 128}), 950, 620);
  EXPECT_TRUE(Shows(recorder.Frame(kShown), expected));
}

// What a target of each kind draws from: its own picture, loaded at the
// kind's size and stretched to its lane's depth, cut into frames.
struct KindPicture {
  TargetKind kind;
  const char* file;
  int32_t sourceWidth, sourceHeight;
  int32_t laneY;
  int32_t scaledWidth, scaledHeight;  // at the lane's depth
  int32_t frameWidth;
  int32_t columns;
};

// Draws that plan a kind on its lane: ravens in the sky band, the others
// in the water band; the fish's place comes last.
void PlanDraws(const KindPicture& k) {
  if (k.kind == LRaven || k.kind == RRaven) {
    ForceDraws({0, k.laneY - 61, k.kind});
  } else if (k.kind == Fish) {
    ForceDraws({2, k.laneY - 370, 8, 0});
  } else {
    ForceDraws({2, k.laneY - 370, k.kind - 30});
  }
}

// The kinds of one game, each on a lane far enough from the others.
using KindGroup = std::vector<KindPicture>;

void PrintTo(const KindGroup& group, std::ostream* out) {
  for (const KindPicture& k : group) *out << k.file << " ";
}

const KindGroup kKindGroups[] = {
    {{LRaven, "GFX\\LRaven.bmp", 264, 24, 100, 264, 24, 24, 11},
     {RRaven, "GFX\\RRaven.bmp", 264, 24, 150, 264, 24, 24, 11},
     {LSportboat, "GFX\\LSportboat.bmp", 364, 192, 370, 218, 115, 218, 1},
     {RSportboat, "GFX\\RSportboat.bmp", 364, 192, 402, 247, 130, 247, 1},
     {LSpeedboat, "GFX\\LSpeedboat.bmp", 298, 70, 434, 226, 53, 226, 1},
     {RSpeedboat, "GFX\\RSpeedboat.bmp", 298, 70, 466, 250, 58, 250, 1},
     {LCanoeblue, "GFX\\LCanoeblue.bmp", 372, 84, 498, 342, 77, 171, 2}},
    {{RCanoeblue, "GFX\\RCanoeblue.bmp", 372, 84, 530, 372, 84, 186, 2},
     {LCanoered, "GFX\\LCanoered.bmp", 372, 84, 562, 401, 90, 200, 2},
     {RCanoered, "GFX\\RCanoered.bmp", 372, 84, 370, 223, 50, 111, 2},
     {Fish, "GFX\\Fish.bmp", 1600, 120, 466, 1344, 100, 168, 8}},
};

Target* AliveTargetOfKind(TargetKind kind) {
  for (int32_t slot = 0; slot < kTargetSlots; ++slot) {
    Target& target = targetField.TargetAt(slot);
    if (target.IsAlive() && target.kind == kind) return &target;
  }
  return nullptr;
}

// Pixels of the target's surface that differ from the kind's picture
// stretched to the scaled size; -1 when a surface is missing.
int DifferingPixels(const KindPicture& k, Surface& shown) {
  const OwnedSurface source =
      displayDevice.LoadBitmapSurface(k.file, k.sourceWidth, k.sourceHeight);
  const OwnedSurface expected = displayDevice.CreateBlankSurface(k.scaledWidth, k.scaledHeight);
  if (!source || !expected) return -1;
  const platform::Rect all{0, 0, k.scaledWidth, k.scaledHeight};
  expected->StretchCopy(&all, source.get(), nullptr);
  int differing = 0;
  for (int32_t y = 0; y < k.scaledHeight; ++y) {
    for (int32_t x = 0; x < k.scaledWidth; ++x) {
      if (shown.GetPixel(x, y) != expected->GetPixel(x, y)) ++differing;
    }
  }
  return differing;
}

class KindPictures : public ::testing::TestWithParam<KindGroup> {};

TEST_P(KindPictures, EachKindDrawsItsOwnPictureAtItsDepth) {
  const KindGroup& group = GetParam();
  Prepare();
  for (const KindPicture& k : group) PlanDraws(k);
  NoTargetsFor(10);
  const int checkFrame = kRavenFrame + int(group.size());
  headless::AtFrame(checkFrame, [&group] {
    for (const KindPicture& k : group) {
      SCOPED_TRACE(k.file);
      const Target* target = AliveTargetOfKind(k.kind);
      ASSERT_NE(target, nullptr);
      ASSERT_NE(target->GetSurface(), nullptr);
      EXPECT_EQ(target->LaneY(), k.laneY);
      EXPECT_EQ(target->GetSurface()->Width(), k.scaledWidth);
      EXPECT_EQ(target->GetSurface()->Height(), k.scaledHeight);
      EXPECT_EQ(target->Width(), k.frameWidth);
      EXPECT_EQ(target->Columns(), k.columns);
      EXPECT_EQ(DifferingPixels(k, *target->GetSurface()), 0);
    }
  });
  ClickAt(kRavenFrame, kStartButton);
  EXPECT_EQ(RunUntil(checkFrame + 1), 0);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, KindPictures, ::testing::ValuesIn(kKindGroups));

}  // namespace
}  // namespace screens
