// Targets in the real game: when a new target is moved and aged, when the
// fish dives, the animation speed, and how play stacks its pictures.
#include <gtest/gtest.h>

#include <optional>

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
constexpr Point kAim{700, 100};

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

// In frame 35 the raven is drawn for the 35th time and the fish for the
// 34th: each frame stays for five draws, so both show their column 6. The
// raven at (884, 37) passes under the score, the gun at (518, 395) covers
// the fish and is covered by the gauge: background, targets, score, gun,
// gauge, in this order.
TEST(FieldScenario, PlayStacksBackgroundTargetsScoreGunAndGaugeAndAnimatesEveryFiveFrames) {
  constexpr int kShown = 35;
  Prepare();
  RavenFishThenBoatOnTheFishLane();
  Recorder recorder({kShown});
  ClickAt(kRavenFrame, kStartButton);
  headless::AtFrame(kRavenFrame + 4, [] { headless::MoveCursor(kAim.x, kAim.y); });
  EXPECT_EQ(RunUntil(kShown + 1), 0);

  const FrameState& state = recorder.State(kShown);
  EXPECT_EQ(state.targets[kRavenSlot].posX, 884);
  EXPECT_EQ(state.targets[kFishSlot].posX, 500);
  EXPECT_EQ(state.gun.x, 518);
  EXPECT_EQ(state.gun.y, 395);
  const Picture raven = LoadPicture("GFX\\LRaven.bmp", 264, 24);
  const Picture fish = LoadPicture("GFX\\Fish.bmp", 1600, 120);
  const Picture strip = LoadPicture("GFX\\Ammunition.bmp", 448, 128);
  Scene expected = BackgroundScene("GFX\\BG_InGame.bmp");
  expected.Paint(Cell(raven, 6, 24, 24), 884, 37);
  expected.Paint(Cell(fish, 6, 200, 120), 500, 410);
  expected.Paint(Glyph('0'), 876, 20);
  expected.Paint(LoadPicture("GFX\\Gun_Loaded.bmp", 475, 400), 518, 395);
  expected.Paint(Cut(strip, {392, 0, 447, 128}), 950, 620);
  EXPECT_TRUE(Shows(recorder.Frame(kShown), expected));
}

}  // namespace
}  // namespace screens
