// One target: its values per kind and lane, movement, retirement, hits, the
// fish's stay and the ownership of its surface.
#include "game/target.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "game/depth.h"
#include "game_fixture.h"

namespace {

// A small surface is enough for most tests, since hit boxes, speed and points come from the kind
// and the lane and not from the surface.
constexpr int32_t kSmallWidth = 16;
constexpr int32_t kSmallHeight = 8;

// Offers one unused target per test and a short way to spawn it.
class TargetTest : public GameFixture {
 protected:
  // Spawns on a blank surface of the given size, one frame of that size; a
  // fish's starting x comes from a forced draw.
  void SpawnOn(Target& target, TargetKind kind, int32_t laneY, int32_t width = kSmallWidth,
               int32_t height = kSmallHeight, int32_t fishDraw = 100) {
    // Only a fish takes a draw when it spawns. Forcing one for another kind would leave it queued
    // and give a later fish the wrong x.
    if (kind == Fish) ForceDraws({fishDraw});
    // The frame is as large as the surface, so the target has a single animation frame unless a
    // test calls Spawn itself.
    target.Spawn(kind, laneY, display.CreateBlankSurface(width, height), width, height);
  }

  Target target;
};

// Compares all four edges. The tests use it inside EXPECT_TRUE, because EXPECT_EQ would look for
// the operator from within the gtest templates, where one in this unnamed namespace is not found
// for a type declared outside it.
bool operator==(const HitBox& a, const HitBox& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// --- depth -----------------------------------------------------------------

struct DepthCase {
  int32_t laneY;
  int32_t percentage;
};

void PrintTo(const DepthCase& c, std::ostream* out) { *out << "lane " << c.laneY; }

class DepthPercentageTest : public ::testing::TestWithParam<DepthCase> {};

// The cases fit (laneY - 130) / 4 in integer division. Lane 569 gives 109 and not 110, lane 100
// gives -7 and not -8, and lanes 129 to 133 all give 0.
TEST_P(DepthPercentageTest, TruncatesTowardZero) {
  EXPECT_EQ(DepthPercentage(GetParam().laneY), GetParam().percentage);
}

INSTANTIATE_TEST_SUITE_P(Lanes, DepthPercentageTest,
                         ::testing::Values(DepthCase{370, 60}, DepthCase{569, 109},
                                           DepthCase{530, 100}, DepthCase{130, 0},
                                           DepthCase{100, -7}, DepthCase{129, 0}, DepthCase{133, 0},
                                           DepthCase{134, 1}, DepthCase{474, 86},
                                           DepthCase{429, 74}));

// --- spawn values per kind and lane ------------------------------------------

// Kinds that differ only in their direction share a row.
struct KindDirection {
  TargetKind kind;
  // -1 moves left and +1 moves right. It also decides the side a mover starts from.
  int32_t direction;
};

// The expected values for a group of kinds on one lane. Values that depend on the lane are the
// full-size ones times the depth percentage, cut down to whole numbers: the sport boat's right
// edge 363 becomes 217 at 60 percent and 395 at 109. Its speed 8 becomes 4 at 60 percent and stays
// 8 at 109.
struct SpawnCase {
  std::vector<KindDirection> kinds;
  int32_t laneY;
  int32_t speed;
  // Hit points and score depend on the kind alone and are the same on each lane.
  int32_t hitPoints;
  int32_t scoreValue;
  HitBox hitBox1;
  HitBox hitBox2;
};

void PrintTo(const SpawnCase& c, std::ostream* out) {
  *out << "kind " << c.kinds.front().kind << " lane " << c.laneY;
}

class SpawnValuesTest : public TargetTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnValuesTest, SetsTheKindsValuesScaledToTheLane) {
  const SpawnCase& expected = GetParam();
  for (const KindDirection& way : expected.kinds) {
    SCOPED_TRACE(way.kind);
    // A new target for each kind, so no value can be left over from the previous one.
    Target spawned;
    SpawnOn(spawned, way.kind, expected.laneY, kSmallWidth, kSmallHeight, 623);
    const bool fish = way.kind == Fish;
    // Movers start outside the screen on the side they come from. The fish uses the forced draw
    // 623 and starts at 823.
    const int32_t startX = fish ? 823 : (way.direction > 0 ? -400 : 1024);
    EXPECT_TRUE(spawned.IsAlive());
    EXPECT_EQ(spawned.kind, way.kind);
    EXPECT_EQ(spawned.LaneY(), expected.laneY);
    EXPECT_EQ(spawned.direction, way.direction);
    EXPECT_EQ(spawned.speed, expected.speed);
    EXPECT_EQ(spawned.hitPoints, expected.hitPoints);
    EXPECT_EQ(spawned.scoreValue, expected.scoreValue);
    EXPECT_TRUE(spawned.hitBox1 == expected.hitBox1);
    EXPECT_TRUE(spawned.hitBox2 == expected.hitBox2);
    EXPECT_EQ(spawned.diveTimer, fish ? 4000.0 : 0.0);
    // Marks the target whose dive timer counts. The movers' timer of 0 must not be taken for one
    // that has run out.
    EXPECT_EQ(spawned.timedStay, fish);
    EXPECT_EQ(spawned.x, startX);
    EXPECT_EQ(spawned.top, expected.laneY - kSmallHeight);
    // The sprite's own position has to agree with x and top right after the spawn, before any
    // Move.
    EXPECT_EQ(spawned.PosX(), startX);
    EXPECT_EQ(spawned.PosY(), expected.laneY - kSmallHeight);
  }
}

const std::vector<KindDirection> kRavens{{LRaven, -1}, {RRaven, +1}};
const std::vector<KindDirection> kSportboats{{LSportboat, -1}, {RSportboat, +1}};
const std::vector<KindDirection> kSpeedboats{{LSpeedboat, -1}, {RSpeedboat, +1}};
const std::vector<KindDirection> kCanoes{
    {LCanoeblue, -1}, {RCanoeblue, +1}, {LCanoered, -1}, {RCanoered, +1}};
// The fish has a direction too, but its speed is 0 on each of the lanes tested, so it stays where
// it surfaced.
const std::vector<KindDirection> kFish{{Fish, +1}};

// Ravens keep their values on any lane; the others scale to depth 60, 100
// and 109.
INSTANTIATE_TEST_SUITE_P(
    KindsOnLanes370And530And569, SpawnValuesTest,
    ::testing::Values(SpawnCase{kRavens, 100, 4, 1, 10, {0, 0, 23, 23}, {0, 0, 23, 23}},
                      SpawnCase{kRavens, 569, 4, 1, 10, {0, 0, 23, 23}, {0, 0, 23, 23}},
                      SpawnCase{kSportboats, 370, 4, 5, 20, {0, 55, 217, 114}, {71, 18, 139, 55}},
                      SpawnCase{kSportboats, 530, 8, 5, 20, {0, 93, 363, 191}, {119, 30, 233, 93}},
                      SpawnCase{
                          kSportboats, 569, 8, 5, 20, {0, 101, 395, 208}, {129, 32, 253, 101}},
                      SpawnCase{kSpeedboats, 370, 6, 4, 25, {0, 0, 178, 41}, {0, 0, 178, 41}},
                      SpawnCase{kSpeedboats, 530, 10, 4, 25, {0, 0, 297, 69}, {0, 0, 297, 69}},
                      SpawnCase{kSpeedboats, 569, 10, 4, 25, {0, 0, 323, 75}, {0, 0, 323, 75}},
                      SpawnCase{kCanoes, 370, 3, 3, 15, {0, 34, 111, 47}, {38, 17, 73, 34}},
                      SpawnCase{kCanoes, 530, 6, 3, 15, {0, 58, 185, 79}, {64, 29, 123, 58}},
                      SpawnCase{kCanoes, 569, 6, 3, 15, {0, 63, 201, 86}, {69, 31, 134, 63}},
                      SpawnCase{kFish, 370, 0, 2, 10, {0, 0, 119, 71}, {0, 0, 119, 71}},
                      SpawnCase{kFish, 530, 0, 2, 10, {0, 0, 199, 119}, {0, 0, 199, 119}},
                      SpawnCase{kFish, 569, 0, 2, 10, {0, 0, 216, 129}, {0, 0, 216, 129}}));

TEST_F(TargetTest, ARavenStartsAtTheRightEdgeWithElevenFramesAndMovesLeft) {
  // The picture is 264 wide with frames of 24, which makes eleven columns. The lane is the lower
  // edge, so the top is 100 - 24 = 76.
  target.Spawn(LRaven, 100, display.CreateBlankSurface(264, 24), 24, 24);
  EXPECT_EQ(target.x, 1024);
  EXPECT_EQ(target.top, 76);
  EXPECT_EQ(target.PosX(), 1024);
  EXPECT_EQ(target.PosY(), 76);
  EXPECT_EQ(target.Width(), 24);
  EXPECT_EQ(target.Columns(), 11);
  EXPECT_EQ(target.Rows(), 1);
  target.Move();
  // One move takes the raven's speed of 4 off x, and the sprite position below must follow in the
  // same call.
  EXPECT_EQ(target.x, 1020);
  EXPECT_EQ(target.PosX(), 1020);
  EXPECT_EQ(target.PosY(), 76);
}

struct FishDrawCase {
  int32_t draw;
  int32_t x;
};

void PrintTo(const FishDrawCase& c, std::ostream* out) { *out << "draw " << c.draw; }

class FishStartTest : public TargetTest, public ::testing::WithParamInterface<FishDrawCase> {};

// The remainder keeps the fish between x 200 and 823. A draw of 624 starts again at 200, and 32767
// leaves a remainder of 319 and gives 519.
TEST_P(FishStartTest, SurfacesAtTheDrawMod624Plus200) {
  SpawnOn(target, Fish, 530, kSmallWidth, kSmallHeight, GetParam().draw);
  EXPECT_EQ(target.x, GetParam().x);
  EXPECT_EQ(ForcedDrawsLeft(), 0);
}

INSTANTIATE_TEST_SUITE_P(Draws, FishStartTest,
                         ::testing::Values(FishDrawCase{0, 200}, FishDrawCase{623, 823},
                                           FishDrawCase{624, 200}, FishDrawCase{32767, 519}));

TEST_F(TargetTest, OnlyTheFishDrawsFromTheGenerator) {
  // A single draw is queued and must survive two spawns of movers; otherwise planning would see
  // its sequence of draws shifted.
  ForceDraws({5});
  SpawnOn(target, RSportboat, 450);
  SpawnOn(target, LRaven, 100);
  EXPECT_EQ(ForcedDrawsLeft(), 1);
}

// --- surface ownership and new lives ------------------------------------------

TEST_F(TargetTest, ASecondSpawnReleasesTheFirstSurfaceOnceAndRestartsTheAnimation) {
  const int before = platform::LiveSurfaceCount();
  {
    // The inner block destroys the target before the last count, so both the replacement and the
    // destructor are covered.
    Target reused;
    reused.Spawn(LCanoeblue, 530, display.CreateBlankSurface(372, 84), 186, 84);
    // Five draws bring the animation to its second column. The assertion after them makes sure
    // there is progress for the next spawn to reset.
    for (int draw = 0; draw < 5; ++draw) reused.DrawFrame(display.GetBackBuffer());
    ASSERT_EQ(reused.CurrentColumn(), 1);
    EXPECT_EQ(platform::LiveSurfaceCount(), before + 1);
    reused.Spawn(LRaven, 100, display.CreateBlankSurface(264, 24), 24, 24);
    // The count is the same as with the first surface, so the old one was released when the new
    // one came in.
    EXPECT_EQ(platform::LiveSurfaceCount(), before + 1);
    EXPECT_EQ(reused.CurrentColumn(), 0);
    EXPECT_EQ(reused.Columns(), 11);
  }
  EXPECT_EQ(platform::LiveSurfaceCount(), before);
}

// A spawn that must be refused for one reason: an unknown kind, no surface, or a frame that does
// not fit.
struct RefusedSpawnCase {
  // Held as a plain integer so that values which are not valid kinds can be listed.
  int32_t kind;
  bool withSurface;
  int32_t frameWidth;
  int32_t frameHeight;
};

void PrintTo(const RefusedSpawnCase& c, std::ostream* out) {
  *out << "kind " << c.kind << (c.withSurface ? "" : " no surface") << " frame " << c.frameWidth
       << "x" << c.frameHeight;
}

class RefusedSpawnTest : public TargetTest,
                         public ::testing::WithParamInterface<RefusedSpawnCase> {};

TEST_P(RefusedSpawnTest, BringsNothingToLifeAndKeepsNoSurface) {
  const RefusedSpawnCase& spawn = GetParam();
  const int before = platform::LiveSurfaceCount();
  // Made after the count was taken. The surface is 32 wide, so a frame width of 33 is just too
  // wide, and a width of 0 gives no usable frame.
  OwnedSurface surface = spawn.withSurface ? display.CreateBlankSurface(32, 24) : nullptr;
  // Ownership moves into the call, so a refusing Spawn has to release the surface. The count must
  // be back at its old value although the target holds nothing.
  target.Spawn(static_cast<TargetKind>(spawn.kind), 450, std::move(surface), spawn.frameWidth,
               spawn.frameHeight);
  EXPECT_FALSE(target.IsAlive());
  EXPECT_EQ(target.GetSurface(), nullptr);
  EXPECT_EQ(platform::LiveSurfaceCount(), before);
}

INSTANTIATE_TEST_SUITE_P(
    UnknownKindsMissingSurfacesEmptyFrames, RefusedSpawnTest,
    ::testing::Values(RefusedSpawnCase{2, true, 16, 8}, RefusedSpawnCase{29, true, 16, 8},
                      RefusedSpawnCase{39, true, 16, 8}, RefusedSpawnCase{-1, true, 16, 8},
                      RefusedSpawnCase{LRaven, false, 16, 8}, RefusedSpawnCase{LRaven, true, 0, 8},
                      RefusedSpawnCase{LRaven, true, 33, 8}));

// --- retirement ----------------------------------------------------------------

struct RetirementCase {
  TargetKind kind;
  int32_t x;
  int32_t hitPoints;
  // Whether the target is still alive after one UpdateAlive.
  bool alive;
};

void PrintTo(const RetirementCase& c, std::ostream* out) {
  *out << "kind " << c.kind << " x " << c.x << " hit points " << c.hitPoints;
}

class RetirementTest : public TargetTest, public ::testing::WithParamInterface<RetirementCase> {};

// A mover to the right retires from x 1024 on, and one to the left only below -400. Each may stand
// on its own starting edge, -400 or 1024, or it would retire before its first move. Hit points of
// 0 or less retire a target at any x.
TEST_P(RetirementTest, AppliesTheAsymmetricBoundsAndTheHitPoints) {
  const RetirementCase& retirement = GetParam();
  SpawnOn(target, retirement.kind, 100);
  // Set after the spawn, which would overwrite both values.
  target.x = retirement.x;
  target.hitPoints = retirement.hitPoints;
  target.UpdateAlive();
  EXPECT_EQ(target.IsAlive(), retirement.alive);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, RetirementTest,
    ::testing::Values(RetirementCase{RRaven, 1023, 1, true}, RetirementCase{RRaven, 1024, 1, false},
                      RetirementCase{RRaven, -400, 1, true}, RetirementCase{LRaven, -400, 1, true},
                      RetirementCase{LRaven, -401, 1, false}, RetirementCase{LRaven, 1024, 1, true},
                      RetirementCase{RRaven, 500, 0, false},
                      RetirementCase{LRaven, 500, -3, false}));

// --- hits ------------------------------------------------------------------------

struct HitCase {
  TargetKind kind;
  int32_t laneY;
  int32_t width;
  int32_t height;
  // The offsets can be compared directly with the hit boxes, which are relative to the target's
  // upper left corner.
  int32_t dx;  // from the target's x
  int32_t dy;  // from the target's top
  bool hit;
};

void PrintTo(const HitCase& c, std::ostream* out) {
  *out << "kind " << c.kind << " at +" << c.dx << ",+" << c.dy;
}

class HitTestTest : public TargetTest, public ::testing::WithParamInterface<HitCase> {};

// A point on a box's edge is a miss. For the raven's box from 0 to 23, offsets 1 and 22 hit while
// 0 and 23 do not. In the sport boat, offset (120, 93) lies on the row where cabin and hull meet
// and is inside neither.
TEST_P(HitTestTest, CountsOnlyPointsStrictlyInsideABox) {
  const HitCase& shot = GetParam();
  SpawnOn(target, shot.kind, shot.laneY, shot.width, shot.height);
  const int32_t hitPointsBefore = target.hitPoints;
  const int32_t earned = target.HitTest(target.x + shot.dx, target.top + shot.dy);
  EXPECT_EQ(target.hitPoints, hitPointsBefore - (shot.hit ? 1 : 0));
  // The score is paid only when no hit points are left. A raven has one and pays on the first hit,
  // while a sport boat goes from 5 to 4 and pays nothing.
  EXPECT_EQ(earned, target.hitPoints < 1 ? target.scoreValue : 0);
}

// The raven's box is (0, 0, 23, 23). The sport boat on lane 530 has its hull
// (0, 93, 363, 191) and its cabin (119, 30, 233, 93) meeting at row 93.
INSTANTIATE_TEST_SUITE_P(RavenAndSportboatEdges, HitTestTest,
                         ::testing::Values(HitCase{LRaven, 100, 264, 24, 1, 1, true},
                                           HitCase{LRaven, 100, 264, 24, 22, 22, true},
                                           HitCase{LRaven, 100, 264, 24, 0, 10, false},
                                           HitCase{LRaven, 100, 264, 24, 23, 10, false},
                                           HitCase{LRaven, 100, 264, 24, 10, 0, false},
                                           HitCase{LRaven, 100, 264, 24, 10, 23, false},
                                           HitCase{RSportboat, 530, 364, 192, 1, 94, true},
                                           HitCase{RSportboat, 530, 364, 192, 362, 190, true},
                                           HitCase{RSportboat, 530, 364, 192, 0, 94, false},
                                           HitCase{RSportboat, 530, 364, 192, 363, 150, false},
                                           HitCase{RSportboat, 530, 364, 192, 10, 191, false},
                                           HitCase{RSportboat, 530, 364, 192, 10, 92, false},
                                           HitCase{RSportboat, 530, 364, 192, 120, 93, false},
                                           HitCase{RSportboat, 530, 364, 192, 120, 31, true},
                                           HitCase{RSportboat, 530, 364, 192, 232, 92, true},
                                           HitCase{RSportboat, 530, 364, 192, 119, 50, false},
                                           HitCase{RSportboat, 530, 364, 192, 233, 50, false},
                                           HitCase{RSportboat, 530, 364, 192, 150, 30, false}));

TEST_F(TargetTest, AShotInsideBothBoxesCostsOneHitPoint) {
  // Both boxes of a speedboat are the same, (0, 0, 297, 69), so this point lies in both. Its four
  // hit points must drop to 3 and not to 2.
  SpawnOn(target, RSpeedboat, 530, 298, 70);
  EXPECT_EQ(target.HitTest(target.x + 100, target.top + 30), 0);
  EXPECT_EQ(target.hitPoints, 3);
}

TEST_F(TargetTest, ASportboatPaysOnlyOnItsFifthHit) {
  SpawnOn(target, RSportboat, 530, 364, 192);
  // The offset (100, 150) is inside the hull, whose rows run from 93 to 191, and outside the
  // cabin.
  const int32_t px = target.x + 100;
  const int32_t py = target.top + 150;
  for (int hit = 1; hit <= 4; ++hit) EXPECT_EQ(target.HitTest(px, py), 0) << "hit " << hit;
  // The fifth hit brings the hit points to 0 and pays the full 20 at once.
  EXPECT_EQ(target.HitTest(px, py), 20);
  EXPECT_EQ(target.hitPoints, 0);
}

TEST_F(TargetTest, ATargetWithoutHitPointsPaysAgainEvenForAMiss) {
  SpawnOn(target, LCanoered, 450);
  target.hitPoints = 0;
  // The point is left of and above the target, so nothing is hit, yet the score is paid because
  // the hit points are already below 1. A caller therefore has to retire such a target before the
  // next shot, as TargetField does in UpdateAll.
  EXPECT_EQ(target.HitTest(target.x - 50, target.top - 50), 15);
  EXPECT_EQ(target.hitPoints, 0);
}

// --- the fish's stay ----------------------------------------------------------------

TEST_F(TargetTest, TheFishDivesAwayOnTheTwoHundredFiftiethTick) {
  SpawnOn(target, Fish, 530);
  // The stay is 4000 and each tick takes 16, so 249 ticks leave exactly 16 and the fish is still
  // there.
  for (int tick = 0; tick < 249; ++tick) target.TickDive(16);
  EXPECT_EQ(target.diveTimer, 16.0);
  target.UpdateAlive();
  EXPECT_TRUE(target.IsAlive());
  // Ticking only lowers the timer. The fish retires in the UpdateAlive that follows, so both calls
  // are needed in this order.
  target.TickDive(16);
  EXPECT_EQ(target.diveTimer, 0.0);
  target.UpdateAlive();
  EXPECT_FALSE(target.IsAlive());
  // A further tick must leave the timer at 0 and not make it negative.
  target.TickDive(16);
  EXPECT_EQ(target.diveTimer, 0.0);
}

TEST_F(TargetTest, MoversHaveNoDiveTimerToTick) {
  SpawnOn(target, RCanoeblue, 450);
  // A mover's timer is 0 from the start. Ticking must not lower it, and the update must not retire
  // the target because of it.
  target.TickDive(16);
  EXPECT_EQ(target.diveTimer, 0.0);
  target.UpdateAlive();
  EXPECT_TRUE(target.IsAlive());
}

}  // namespace
