// The field: planning with forced draws, spawning into slots, the stretched
// kind image, the drawing order, shots, and what the field owns. What each
// kind loads at start-up is seen in play (tests/screens).
#include "game/target_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>

#include "game_fixture.h"

namespace {

constexpr int32_t kFishX = 300;
// A fish surfaces at its draw modulo 624 plus 200, so a draw of 100 puts it at x 300.
constexpr int32_t kFishXDraw = kFishX - 200;

// Gives each test an empty field and helpers that fill it with fish. The helpers spawn straight
// into chosen slots and so bypass planning and its lane rules.
class TargetFieldTest : public GameFixture {
 protected:
  // A fish stays where it is put and never leaves by itself: a steady target
  // on any lane, for as long as a test needs it.
  void PlaceFish(int32_t slot, int32_t laneY, int32_t width = 16, int32_t height = 8,
                 int32_t color = 0) {
    // The draw has to be queued before Spawn, which takes it for the fish's x. Any draws a test
    // needs for planning are forced after the fish are placed, or this value would end up among
    // them.
    ForceDraws({kFishXDraw});
    field.TargetAt(slot).Spawn(Fish, laneY, SolidSurface(width, height, color), width, height);
  }

  // Puts a fish in each slot that is not listed. Slot n gets lane 100 + n, which identifies it
  // later and keeps it well above the water lanes that start at 370.
  void FillAllSlotsBut(std::initializer_list<int32_t> freeSlots) {
    for (int32_t slot = 0; slot < kTargetSlots; ++slot) {
      if (std::find(freeSlots.begin(), freeSlots.end(), slot) == freeSlots.end()) {
        PlaceFish(slot, 100 + slot);
      }
    }
    // Targets spawned directly are not in the field's alive count until it is updated.
    field.UpdateAll();
  }

  // Takes a target out of play the way the game does: no hit points left, then an update that
  // notices it. The slot keeps its old values but counts as free.
  void Retire(int32_t slot) {
    field.TargetAt(slot).hitPoints = 0;
    field.UpdateAll();
  }

  // Has the size of the current plan, so it is of use only after PlanSpawn has returned kPlanned.
  OwnedSurface PlannedBlank() {
    return display.CreateBlankSurface(field.PlannedWidth(), field.PlannedHeight());
  }

  TargetField field;
};

TEST_F(TargetFieldTest, PlansNothingWithoutDrawingWhenTwelveAreAlive) {
  FillAllSlotsBut({});
  ASSERT_EQ(field.AliveCount(), 12);
  // All three draws must still be queued afterwards, which shows that a full field is noticed
  // before the first draw.
  ForceDraws({0, 0, 0});
  EXPECT_EQ(field.PlanSpawn(), kNothingPlanned);
  EXPECT_EQ(ForcedDrawsLeft(), 3);
}

// --- the bands -------------------------------------------------------------------

struct PlanCase {
  const char* name;
  int32_t draws[3];
  // Either kPlanned or kNothingPlanned.
  int32_t result;
  int32_t drawsLeft;
  SpawnPlan plan;  // laneY, scaled w x h, frame w x h, source w x h, kind
};

void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.name; }

class PlanBandTest : public TargetFieldTest, public ::testing::WithParamInterface<PlanCase> {};

// The first draw picks the band by its remainder modulo 3: 0 is sky, 1 is nothing and 2 is water,
// so 32765 is water. A sky lane is 61 plus the draw modulo 119, which turns 118 into 179 and 119
// into 61. Water lanes start at 370, so 160 gives 530. Water sizes follow the lane's depth: a
// canoe 372 wide on lane 370, at 60 percent, becomes 223 wide. Ravens keep their size.
TEST_P(PlanBandTest, DrawsBandLaneAndKindInTurn) {
  const PlanCase& expected = GetParam();
  ForceDraws({expected.draws[0], expected.draws[1], expected.draws[2]});
  EXPECT_EQ(field.PlanSpawn(), expected.result);
  EXPECT_EQ(ForcedDrawsLeft(), expected.drawsLeft);
  // The case that plans nothing expects a plan of zeros, so a round that stops after the band draw
  // must not leave a partial plan in a new field.
  const SpawnPlan& plan = field.Plan();
  EXPECT_EQ(plan.laneY, expected.plan.laneY);
  EXPECT_EQ(plan.kind, expected.plan.kind);
  EXPECT_EQ(plan.sourceWidth, expected.plan.sourceWidth);
  EXPECT_EQ(plan.sourceHeight, expected.plan.sourceHeight);
  EXPECT_EQ(plan.frameWidth, expected.plan.frameWidth);
  EXPECT_EQ(plan.frameHeight, expected.plan.frameHeight);
  EXPECT_EQ(field.PlannedWidth(), expected.plan.scaledWidth);
  EXPECT_EQ(field.PlannedHeight(), expected.plan.scaledHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, PlanBandTest,
    ::testing::Values(
        PlanCase{"SkyLowestLaneRightRaven",
                 {0, 118, 1},
                 kPlanned,
                 0,
                 {179, 264, 24, 24, 24, 264, 24, RRaven}},
        PlanCase{"SkyHighestLaneLeftRaven",
                 {3, 119, 32766},
                 kPlanned,
                 0,
                 {61, 264, 24, 24, 24, 264, 24, LRaven}},
        PlanCase{"NothingAfterOneDraw", {1, 0, 0}, kNothingPlanned, 2, {}},
        PlanCase{"BlueCanoeOnLane370",
                 {2, 0, 4},
                 kPlanned,
                 0,
                 {370, 223, 50, 111, 50, 372, 84, LCanoeblue}},
        PlanCase{
            "FishOnLane530", {2, 160, 8}, kPlanned, 0, {530, 1600, 120, 200, 120, 1600, 120, Fish}},
        PlanCase{"KindDraw39IsAFish",
                 {32765, 160, 9},
                 kPlanned,
                 0,
                 {530, 1600, 120, 200, 120, 1600, 120, Fish}},
        PlanCase{"SportboatOnLane569",
                 {2, 199, 31},
                 kPlanned,
                 0,
                 {569, 396, 209, 396, 209, 364, 192, RSportboat}},
        PlanCase{"RedCanoeOnLane450",
                 {2, 80, 7},
                 kPlanned,
                 0,
                 {450, 297, 67, 148, 67, 372, 84, RCanoered}}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

// --- lane spacing ------------------------------------------------------------------

struct SpacingCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  int32_t otherLane;
  // When false, the other target is retired before planning and its lane must be free again.
  bool otherAlive;
  int32_t bandDraw;
  int32_t laneDraw;
  bool accepted;
};

void PrintTo(const SpacingCase& c, std::ostream* out) { *out << c.name; }

class LaneSpacingTest : public TargetFieldTest,
                        public ::testing::WithParamInterface<SpacingCase> {};

// Plans a lane against one existing target. Against lane 450, lane 474 is 24 away and one short of
// its 25, while 475 just fits. Lane 429 is 21 away and one short of its 22, while 426 has 24. The
// sky case draws 61 + 39 = 100, exactly the other target's lane, and is still accepted.
TEST_P(LaneSpacingTest, KeepsNewWaterLanesAwayFromAliveTargets) {
  const SpacingCase& spacing = GetParam();
  PlaceFish(0, spacing.otherLane);
  // The fish has to be known as alive before planning, and Retire needs a living target to take
  // out.
  field.UpdateAll();
  if (!spacing.otherAlive) Retire(0);
  ForceDraws({spacing.bandDraw, spacing.laneDraw, 0});
  EXPECT_EQ(field.PlanSpawn(), spacing.accepted ? kPlanned : kNothingPlanned);
  // A rejected lane draws no kind.
  EXPECT_EQ(ForcedDrawsLeft(), spacing.accepted ? 0 : 1);
}

// Lanes 474 and 475 keep 25 pixels, lanes 429 and 426 keep 22.
INSTANTIATE_TEST_SUITE_P(
    AgainstLane450, LaneSpacingTest,
    ::testing::Values(SpacingCase{"Lane474TooNear", 450, true, 2, 104, false},
                      SpacingCase{"Lane475FarEnough", 450, true, 2, 105, true},
                      SpacingCase{"Lane429TooNear", 450, true, 2, 59, false},
                      SpacingCase{"Lane426FarEnough", 450, true, 2, 56, true},
                      SpacingCase{"SameLaneRetiredTarget", 450, false, 2, 80, true},
                      SpacingCase{"SkyIgnoresLanes", 100, true, 0, 39, true}),
    [](const ::testing::TestParamInfo<SpacingCase>& info) { return info.param.name; });

// --- spawning the plan -------------------------------------------------------------

TEST_F(TargetFieldTest, SpawnsTheHighestFreeSlotWithTheStretchedKindImage) {
  // The two halves of the source picture get different colours, so the test can tell stretching
  // from mere copying or cropping.
  const uint16_t bow = Packed(255, 0, 0);
  const uint16_t stern = Packed(0, 0, 255);
  field.SetKindBitmap(LCanoeblue, SolidSurface(372, 84, bow));
  // The right and bottom edges are exclusive, so this is the right half, columns 186 to 371.
  const platform::Rect sternHalf{186, 0, 372, 84};
  field.KindBitmap(LCanoeblue)->ColorFill(&sternHalf, stern);
  // Two free slots are needed to show which one is chosen; slot 7 must win over slot 3.
  FillAllSlotsBut({3, 7});
  ASSERT_EQ(field.AliveCount(), 10);
  ForceDraws({2, 0, 4});
  ASSERT_EQ(field.PlanSpawn(), kPlanned);

  field.SpawnPlanned(PlannedBlank());

  // The count is right without an UpdateAll in between, so the field counts a planned spawn
  // itself.
  EXPECT_EQ(field.AliveCount(), 11);
  EXPECT_FALSE(field.TargetAt(3).IsAlive());
  Target& canoe = field.TargetAt(7);
  ASSERT_TRUE(canoe.IsAlive());
  EXPECT_EQ(canoe.kind, LCanoeblue);
  EXPECT_EQ(canoe.LaneY(), 370);
  // The top is the lane minus the picture's height: 370 - 50 = 320.
  EXPECT_EQ(canoe.top, 320);
  // The frame is 111 wide, and 223 / 111 gives two columns with one pixel left over.
  EXPECT_EQ(canoe.Columns(), 2);
  EXPECT_EQ(canoe.Width(), 111);
  Surface* picture = canoe.GetSurface();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 223);
  EXPECT_EQ(picture->Height(), 50);
  // Halved by the stretch: the stern starts near column 111, not 186.
  EXPECT_EQ(picture->GetPixel(0, 0), bow);
  EXPECT_EQ(picture->GetPixel(100, 25), bow);
  EXPECT_EQ(picture->GetPixel(120, 25), stern);
  EXPECT_EQ(picture->GetPixel(222, 49), stern);
}

TEST_F(TargetFieldTest, AKindWithoutBitmapStillSpawnsOnItsBlankSurface) {
  ForceDraws({0, 50, 0});
  ASSERT_EQ(field.PlanSpawn(), kPlanned);
  field.SpawnPlanned(PlannedBlank());
  // In an empty field the highest free slot is the last one, 11.
  Target& raven = field.TargetAt(11);
  ASSERT_TRUE(raven.IsAlive());
  EXPECT_EQ(field.AliveCount(), 1);
  // With no kind image to stretch, the blank surface must keep its colour key. The opposite
  // corners of the 264 by 24 surface are checked, so nothing was drawn over either end.
  const uint16_t key = static_cast<uint16_t>(ColorKey());
  EXPECT_EQ(raven.GetSurface()->GetPixel(0, 0), key);
  EXPECT_EQ(raven.GetSurface()->GetPixel(263, 23), key);
}

TEST_F(TargetFieldTest, WithoutAFreeSlotTheSurfaceIsDroppedAndNoTargetDisturbed) {
  // The plan is made while the field is empty, because PlanSpawn refuses to plan once twelve
  // targets are alive. Filling the slots afterwards is what leads SpawnPlanned into a field
  // without room.
  ForceDraws({0, 50, 0});
  ASSERT_EQ(field.PlanSpawn(), kPlanned);
  FillAllSlotsBut({});
  Surface* lastSurface = field.TargetAt(11).GetSurface();
  // Taken before the argument is created, so an equal count later means that the passed surface
  // was released.
  const int surfacesBefore = platform::LiveSurfaceCount();

  field.SpawnPlanned(PlannedBlank());

  EXPECT_EQ(platform::LiveSurfaceCount(), surfacesBefore);
  EXPECT_EQ(field.AliveCount(), 12);
  EXPECT_EQ(field.TargetAt(11).GetSurface(), lastSurface);
  EXPECT_EQ(field.TargetAt(11).kind, Fish);
  EXPECT_EQ(field.TargetAt(11).LaneY(), 111);
}

TEST_F(TargetFieldTest, WithoutASurfaceTheSpawnIsSkipped) {
  ForceDraws({0, 50, 0});
  ASSERT_EQ(field.PlanSpawn(), kPlanned);
  // A blank surface can be refused by the display, so the field has to accept a null one and leave
  // its slots unused.
  field.SpawnPlanned(nullptr);
  EXPECT_EQ(field.AliveCount(), 0);
  for (int32_t slot = 0; slot < kTargetSlots; ++slot) EXPECT_FALSE(field.TargetAt(slot).IsAlive());
}

TEST_F(TargetFieldTest, AFishSpawnDrawsItsXAfterThePlan) {
  // The first three draws make the plan and the fourth is taken only at the spawn: 623 modulo 624
  // plus 200 is 823.
  ForceDraws({2, 160, 8, 623});
  ASSERT_EQ(field.PlanSpawn(), kPlanned);
  EXPECT_EQ(ForcedDrawsLeft(), 1);
  field.SpawnPlanned(PlannedBlank());
  EXPECT_EQ(ForcedDrawsLeft(), 0);
  EXPECT_EQ(field.TargetAt(11).x, 823);
  // The picture is 1600 wide with frames of 200.
  EXPECT_EQ(field.TargetAt(11).Columns(), 8);
}

// --- update, ageing and movement ---------------------------------------------------

TEST_F(TargetFieldTest, OnlyAliveTargetsAreMovedAgedAndCounted) {
  field.TargetAt(0).Spawn(RRaven, 100, SolidSurface(264, 24, 0), 24, 24);
  field.TargetAt(1).Spawn(LRaven, 120, SolidSurface(264, 24, 0), 24, 24);
  PlaceFish(2, 450);
  PlaceFish(3, 500);
  field.UpdateAll();
  EXPECT_EQ(field.AliveCount(), 4);
  // Slots 1 and 3 are retired, one mover and one fish, so each kind of progress below has a living
  // target and a retired one to compare.
  field.TargetAt(1).hitPoints = 0;
  field.TargetAt(3).hitPoints = 0;
  field.UpdateAll();
  EXPECT_EQ(field.AliveCount(), 2);

  field.MoveAll();
  field.TickAll(16);

  // The living raven moved from -400 by its speed of 4, while the retired one in slot 1 still
  // stands at its start of 1024.
  EXPECT_EQ(field.TargetAt(0).x, -396);
  EXPECT_EQ(field.TargetAt(1).x, 1024);
  // One tick of 16 comes off the living fish's 4000; the retired fish keeps the full time.
  EXPECT_EQ(field.TargetAt(2).diveTimer, 3984.0);
  EXPECT_EQ(field.TargetAt(3).diveTimer, 4000.0);
}

// --- drawing ----------------------------------------------------------------------

TEST_F(TargetFieldTest, DrawsAliveTargetsByLaneAndEqualLanesInSlotOrder) {
  const uint16_t far = Packed(255, 0, 0);
  const uint16_t first = Packed(0, 255, 0);
  const uint16_t second = Packed(0, 0, 255);
  const uint16_t retired = Packed(255, 255, 0);
  // All at x 300: slot 1 covers rows 0-99, slot 0 rows 50-499, slot 2 rows
  // 450-499; retired slot 3 would cover them all.
  PlaceFish(0, 500, 100, 450, first);
  PlaceFish(1, 100, 100, 100, far);
  PlaceFish(2, 500, 100, 50, second);
  PlaceFish(3, 600, 100, 600, retired);
  Retire(3);
  Surface* screen = display.GetBackBuffer();
  // Clearing first gives the last check a known background.
  screen->ColorFill(nullptr, 0);

  field.DrawAll(screen);

  // Row 25 belongs to slot 1 alone. In row 75 slots 0 and 1 overlap and the larger lane is on top.
  // In row 475 slots 0 and 2 share a lane and the later slot is on top. Row 550 is covered only by
  // the retired target, so it stays black.
  EXPECT_EQ(screen->GetPixel(350, 25), far);
  EXPECT_EQ(screen->GetPixel(350, 75), first);
  EXPECT_EQ(screen->GetPixel(350, 300), first);
  EXPECT_EQ(screen->GetPixel(350, 475), second);
  EXPECT_EQ(screen->GetPixel(350, 550), 0);
}

// --- shots ------------------------------------------------------------------------

TEST_F(TargetFieldTest, AShotHitsEveryAliveTargetUnderThePoint) {
  Target& boat = field.TargetAt(0);
  Target& canoe = field.TargetAt(1);
  // Movers to the right start at x -400, so the shot at x -350 is 50 pixels into both pictures. It
  // lies left of the screen, and Shoot still counts it.
  boat.Spawn(RSportboat, 530, SolidSurface(364, 192, 0), 364, 192);
  canoe.Spawn(RCanoeblue, 530, SolidSurface(372, 84, 0), 186, 84);
  field.UpdateAll();
  // One hit point makes this shot the boat's last, so it pays the boat's 20. The canoe drops from
  // 3 to 2 and adds nothing.
  boat.hitPoints = 1;
  // Inside the boat's hull (rows 432-528) and the canoe's hull (rows 505-524).
  EXPECT_EQ(field.Shoot(-350, 510), 20);
  EXPECT_EQ(boat.hitPoints, 0);
  EXPECT_EQ(canoe.hitPoints, 2);
  // Retires the boat before the next shot. A living target without hit points would pay again,
  // even for a miss.
  field.UpdateAll();
  EXPECT_EQ(field.Shoot(500, 510), 0);
  EXPECT_EQ(canoe.hitPoints, 2);
}

TEST_F(TargetFieldTest, RetiredTargetsTakeNoShots) {
  Target& canoe = field.TargetAt(4);
  canoe.Spawn(RCanoeblue, 530, SolidSurface(372, 84, 0), 186, 84);
  canoe.hitPoints = 1;
  // The canoe's single hit point is used up, so this shot pays its 15. The identical shot after
  // the update earns nothing and takes no hit point.
  EXPECT_EQ(field.Shoot(-350, 510), 15);
  field.UpdateAll();
  EXPECT_EQ(field.Shoot(-350, 510), 0);
  EXPECT_EQ(canoe.hitPoints, 0);
}

// --- ownership ------------------------------------------------------------------

TEST_F(TargetFieldTest, TheFieldReleasesItsBitmapsAndTargetsWhenDestroyed) {
  // The block below ends the field's life before the last check, so that check covers the
  // destructor as well.
  const int before = platform::LiveSurfaceCount();
  {
    TargetField local;
    local.SetKindBitmap(LRaven, SolidSurface(264, 24, 0));
    // Setting a kind's bitmap again must release the earlier one. That is why the count below is
    // two: one kind bitmap and one target surface.
    local.SetKindBitmap(LRaven, SolidSurface(264, 24, 0));
    // These draws plan a left-moving raven in the sky, which is not scaled, so its surface is 264
    // by 24.
    ForceDraws({0, 0, 0});
    ASSERT_EQ(local.PlanSpawn(), kPlanned);
    local.SpawnPlanned(display.CreateBlankSurface(264, 24));
    EXPECT_EQ(platform::LiveSurfaceCount(), before + 2);
  }
  EXPECT_EQ(platform::LiveSurfaceCount(), before);
}

}  // namespace
