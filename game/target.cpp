/*
 * Carries one target from its entry to its retirement. Spawn looks the kind up in a table of
 * starting values, scales them to the lane's depth, picks the start x and gives the surface to the
 * sprite base. From then on Move, TickDive and HitTest change x, the dive timer and the hit
 * points, but none of them ends the target. UpdateAlive reads what they left behind and clears
 * alive, so an exit, a dive or a kill counts only once it has run.
 */
#include "game/target.h"

#include <array>
#include <utility>

#include "game/depth.h"
#include "game/random.h"
#include "platform/scene.h"

// A kind's values; water kinds give theirs at depth 100 and scale them.
struct TargetKindValues {
  TargetKind kind;
  bool scaledByDepth;
  int32_t direction;
  int32_t speed;
  int32_t hitPoints;
  int32_t scoreValue;
  double diveTimer;
  HitBox hitBox1;
  HitBox hitBox2;
};

namespace {

constexpr int32_t kFrameDelay = 5;
constexpr int32_t kRight = +1;
constexpr int32_t kLeft = -1;
constexpr int32_t kRightMoverStartX = -400;
constexpr int32_t kLeftMoverStartX = platform::kSceneWidth;
// A right-mover leaves at the right edge, a left-mover 400 pixels past the left.
constexpr int32_t kRightExitX = platform::kSceneWidth;
constexpr int32_t kLeftExitX = -400;
constexpr int32_t kTimedStayXRange = 624;
constexpr int32_t kTimedStayMinX = 200;
constexpr double kFishStay = 4000.0;
constexpr double kDivedAway = 1.0;

constexpr HitBox kRavenBox{0, 0, 23, 23};
constexpr HitBox kSportboatHull{0, 93, 363, 191};
constexpr HitBox kSportboatCabin{119, 30, 233, 93};
constexpr HitBox kSpeedboatBox{0, 0, 297, 69};
constexpr HitBox kCanoeHull{0, 58, 185, 79};
constexpr HitBox kCanoePaddler{64, 29, 123, 58};
constexpr HitBox kFishBox{0, 0, 199, 119};

// Sportboats and canoes pair a wide lower box with a narrow upper one, so a shot into the empty
// corner above the hull misses. The other kinds repeat one box, which costs no extra hit point
// because HitTest joins both tests with an or.
constexpr std::array<TargetKindValues, 11> kKinds{{
    {LRaven, false, kLeft, 4, 1, 10, 0.0, kRavenBox, kRavenBox},
    {RRaven, false, kRight, 4, 1, 10, 0.0, kRavenBox, kRavenBox},
    {LSportboat, true, kLeft, 8, 5, 20, 0.0, kSportboatHull, kSportboatCabin},
    {RSportboat, true, kRight, 8, 5, 20, 0.0, kSportboatHull, kSportboatCabin},
    {LSpeedboat, true, kLeft, 10, 4, 25, 0.0, kSpeedboatBox, kSpeedboatBox},
    {RSpeedboat, true, kRight, 10, 4, 25, 0.0, kSpeedboatBox, kSpeedboatBox},
    {LCanoeblue, true, kLeft, 6, 3, 15, 0.0, kCanoeHull, kCanoePaddler},
    {RCanoeblue, true, kRight, 6, 3, 15, 0.0, kCanoeHull, kCanoePaddler},
    {LCanoered, true, kLeft, 6, 3, 15, 0.0, kCanoeHull, kCanoePaddler},
    {RCanoered, true, kRight, 6, 3, 15, 0.0, kCanoeHull, kCanoePaddler},
    {Fish, true, kRight, 0, 2, 10, kFishStay, kFishBox, kFishBox},
}};

const TargetKindValues* FindKindValues(TargetKind kind) {
  for (const TargetKindValues& values : kKinds) {
    if (values.kind == kind) return &values;
  }
  return nullptr;
}

HitBox ScaleBox(const HitBox& box, int32_t s) {
  return HitBox{ScaleToDepth(box.left, s), ScaleToDepth(box.top, s), ScaleToDepth(box.right, s),
                ScaleToDepth(box.bottom, s)};
}

platform::SurfaceDescription DescribeSurface(const Surface& surface) {
  platform::SurfaceDescription description;
  surface.GetDescription(description);
  return description;
}

// A sprite is usable when its frame is not empty and fits on the surface.
bool FrameFits(const Surface& surface, int32_t frameWidth, int32_t frameHeight) {
  const platform::SurfaceDescription description = DescribeSurface(surface);
  return frameWidth > 0 && frameHeight > 0 &&
         static_cast<uint32_t>(frameWidth) <= description.width &&
         static_cast<uint32_t>(frameHeight) <= description.height;
}

}  // namespace

// Refusal comes before the first write, so a failed call leaves the target as it was. After that
// the order matters: ApplyKindValues reads laneY for the depth, timedStay needs the new diveTimer,
// and PlaceAtStart needs timedStay and direction.
void Target::Spawn(TargetKind newKind, int32_t newLaneY, OwnedSurface newSurface,
                   int32_t frameWidth, int32_t frameHeight) {
  const TargetKindValues* values = FindKindValues(newKind);
  if (values == nullptr || !newSurface || !FrameFits(*newSurface, frameWidth, frameHeight)) {
    return;
  }
  laneY = newLaneY;
  kind = newKind;
  alive = true;
  ApplyKindValues(*values);
  timedStay = diveTimer > 0.0;
  PlaceAtStart();
  // Measured now because the move into SetupAnimation empties newSurface. A raven 24 pixels high
  // on lane 100 gets top 76, so its feet stand on the lane.
  top = laneY - static_cast<int32_t>(DescribeSurface(*newSurface).height);
  if (GetSurface() != nullptr) ReleaseSurface();
  SetupAnimation(std::move(newSurface), frameWidth, frameHeight, kFrameDelay);
  SetPosition(x, laneY - frameHeight);
}

// Ravens keep their values; water kinds scale theirs to the lane's depth.
void Target::ApplyKindValues(const TargetKindValues& values) {
  const int32_t s = values.scaledByDepth ? DepthPercentage(laneY) : kPercent;
  direction = values.direction;
  speed = ScaleToDepth(values.speed, s);
  hitPoints = values.hitPoints;
  scoreValue = values.scoreValue;
  diveTimer = values.diveTimer;
  hitBox1 = ScaleBox(values.hitBox1, s);
  hitBox2 = ScaleBox(values.hitBox2, s);
}

// A timed stay surfaces at a random x; movers enter just off their edge.
void Target::PlaceAtStart() {
  if (timedStay) {
    // Gives 200 to 823: a draw of 1000 leaves 376 and puts the fish at 576. Even at 823 a
    // full-size fish, 200 wide, ends inside the 1024-pixel scene.
    x = DrawRandom() % kTimedStayXRange + kTimedStayMinX;
  } else {
    x = direction == kRight ? kRightMoverStartX : kLeftMoverStartX;
  }
}

void Target::Move() {
  const int32_t step = speed * direction;
  x += step;
  MoveBy(step, 0);
}

// The two exits differ at their limit. A left-moving raven goes from 1024 to -400 in 356 steps of
// 4 and is still alive there; step 357 retires it. A right-moving one is retired on reaching 1024,
// after 356 steps. A fish has speed 0, so only shots or its timer end it.
void Target::UpdateAlive() {
  const bool destroyed = hitPoints < 1;
  const bool dived = timedStay && diveTimer < kDivedAway;
  const bool leftRight = direction == kRight && x >= kRightExitX;
  const bool leftLeft = direction == kLeft && x < kLeftExitX;
  if (destroyed || dived || leftRight || leftLeft) alive = false;
}

// Boxes are stored relative to the target and shifted by x and top here, so moving never touches
// them. A raven at x 100 is hit from px 101 to 122.
bool Target::InBox(const HitBox& box, int32_t px, int32_t py) const {
  return box.left + x < px && px < box.right + x && box.top + top < py && py < box.bottom + top;
}

int32_t Target::HitTest(int32_t px, int32_t py) {
  if (InBox(hitBox1, px, py) || InBox(hitBox2, px, py)) hitPoints -= 1;
  return hitPoints < 1 ? scoreValue : 0;
}

// The timer may fall below 0 on a long tick; UpdateAlive tests for less than 1, so an overshoot
// still counts as dived.
void Target::TickDive(int32_t ms) {
  if (diveTimer > 0.0 && timedStay) diveTimer -= static_cast<double>(ms);
}
