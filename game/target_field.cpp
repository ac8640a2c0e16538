/*
 * Runs a fixed pool of targets through planning, spawning, ageing, movement, retirement, drawing
 * and shots. PlanSpawn draws a lane and a kind into the plan; the caller then supplies a blank
 * surface of the planned size to SpawnPlanned, which copies the kind's bitmap onto it and starts a
 * free slot. The plan survives until the next successful PlanSpawn, so SpawnPlanned belongs right
 * after a call that returned kPlanned. A target shot down by Shoot keeps its slot and is still
 * drawn until UpdateAll retires it and recounts.
 */
#include "game/target_field.h"

#include <utility>

#include "game/depth.h"
#include "game/random.h"
#include "game/target_sizes.h"

namespace {

constexpr int32_t kBands = 3;
constexpr int32_t kSkyBand = 0;
constexpr int32_t kWaterBand = 2;

constexpr int32_t kSkyLanes = 119;
constexpr int32_t kSkyTopLane = 61;
constexpr int32_t kRavenDirections = 2;
constexpr int32_t kRavenWidth = kRavenSize.width;
constexpr int32_t kRavenHeight = kRavenSize.height;
constexpr int32_t kRavenFrame = kRavenSize.frameWidth;

constexpr int32_t kWaterLanes = 200;
constexpr int32_t kWaterTopLane = 370;
// Two water targets keep this far apart, scaled to the new lane's depth.
constexpr int32_t kLaneSpacing = 30;
constexpr int32_t kWaterKindDraws = 10;

// A water kind's source bitmap and frame, by the kind draw 30 to 39 (index 0 to 9).
struct WaterKindSizes {
  TargetKind kind;
  TargetSize size;
};

// Fish fills two of the ten entries, so it comes up twice as often as each boat or canoe kind.
constexpr WaterKindSizes kWaterKinds[kWaterKindDraws] = {
    {LSportboat, kSportboatSize},
    {RSportboat, kSportboatSize},
    {LSpeedboat, kSpeedboatSize},
    {RSpeedboat, kSpeedboatSize},
    {LCanoeblue, kCanoeSize},
    {RCanoeblue, kCanoeSize},
    {LCanoered, kCanoeSize},
    {RCanoered, kCanoeSize},
    {Fish, kFishSize},
    {Fish, kFishSize},
};

bool IsKindIndex(TargetKind kind) { return kind >= 0 && kind < kKindTableSize; }

}  // namespace

// Replaces a seed set earlier, so a caller that wants a fixed sequence has to call SeedRandom
// after building the field.
TargetField::TargetField() { SeedRandomWithTime(); }

void TargetField::SetKindBitmap(TargetKind kind, OwnedSurface bitmap) {
  if (!IsKindIndex(kind)) return;
  const auto index = static_cast<size_t>(kind);
  // The plain pointer is taken before the move empties bitmap. Assigning the owner then releases a
  // bitmap stored earlier for this kind, to which the table no longer points.
  kindBitmaps[index] = bitmap.get();
  kindBitmapOwners[index] = std::move(bitmap);
}

Surface* TargetField::KindBitmap(TargetKind kind) const {
  return IsKindIndex(kind) ? kindBitmaps[static_cast<size_t>(kind)] : nullptr;
}

void TargetField::UpdateAll() {
  aliveCount = 0;
  for (Target& target : targets) {
    if (target.IsAlive()) target.UpdateAlive();
    // Asked again because UpdateAlive may just have retired the target.
    if (target.IsAlive()) ++aliveCount;
  }
}

void TargetField::TickAll(int32_t ms) {
  for (Target& target : targets) {
    if (target.IsAlive()) target.TickDive(ms);
  }
}

void TargetField::MoveAll() {
  for (Target& target : targets) {
    if (target.IsAlive()) target.Move();
  }
}

int32_t TargetField::PlanSpawn() {
  if (aliveCount >= kTargetSlots) return kNothingPlanned;
  // A remainder of 1 plans nothing, which spaces the arrivals out. The draws come in the order
  // band, lane, kind; changing that order gives different targets for the same seed.
  const int32_t band = DrawRandom() % kBands;
  if (band == kSkyBand) {
    PlanRaven();
    return kPlanned;
  }
  if (band == kWaterBand) return PlanWater();
  return kNothingPlanned;
}

// Ravens fly on lanes 61 to 179 and are never scaled.
void TargetField::PlanRaven() {
  plan.laneY = DrawRandom() % kSkyLanes + kSkyTopLane;
  // The remainder 0 or 1 is used directly as LRaven or RRaven, so this relies on those two enum
  // values.
  plan.kind = static_cast<TargetKind>(DrawRandom() % kRavenDirections);
  plan.sourceWidth = plan.scaledWidth = kRavenWidth;
  plan.sourceHeight = plan.scaledHeight = kRavenHeight;
  plan.frameWidth = plan.frameHeight = kRavenFrame;
}

// A water lane 370 to 569 too near an alive target's lane plans nothing and
// leaves the plan as it was; otherwise the kind is drawn and scaled.
int32_t TargetField::PlanWater() {
  const int32_t laneY = DrawRandom() % kWaterLanes + kWaterTopLane;
  const int32_t s = DepthPercentage(laneY);
  // Leaving here skips the kind draw, so a taken lane uses two draws and a free one three.
  if (LaneTaken(laneY, ScaleToDepth(kLaneSpacing, s))) return kNothingPlanned;
  const WaterKindSizes& sizes = kWaterKinds[DrawRandom() % kWaterKindDraws];
  plan.laneY = laneY;
  plan.kind = sizes.kind;
  plan.sourceWidth = sizes.size.width;
  plan.sourceHeight = sizes.size.height;
  // Frame and whole image shrink by the same s, because the sprite finds its frame count by
  // division: a full-size fish has 1600 / 200 = 8. Spawn derives s from the lane again for the hit
  // boxes, so they fit the image.
  plan.frameWidth = ScaleToDepth(sizes.size.frameWidth, s);
  plan.frameHeight = ScaleToDepth(sizes.size.frameHeight, s);
  plan.scaledWidth = ScaleToDepth(sizes.size.width, s);
  plan.scaledHeight = ScaleToDepth(sizes.size.height, s);
  return kPlanned;
}

// Both limits are exclusive. With distance 30, an alive target on lane 400 blocks 371 to 429,
// while 370 and 430 are free.
bool TargetField::LaneTaken(int32_t laneY, int32_t distance) const {
  for (const Target& target : targets) {
    const int32_t other = target.LaneY();
    if (target.IsAlive() && other - distance < laneY && laneY < other + distance) return true;
  }
  return false;
}

// Later slots overwrite earlier ones, so the last free slot wins; -1 means that all are alive.
int32_t TargetField::HighestFreeSlot() const {
  int32_t free = -1;
  for (int32_t slot = 0; slot < kTargetSlots; ++slot) {
    if (!targets[static_cast<size_t>(slot)].IsAlive()) free = slot;
  }
  return free;
}

// An unkeyed stretch: the bitmap's magenta is copied like any colour and turns
// transparent only when the target draws. An empty entry leaves the blank.
void TargetField::CopyKindImage(Surface& surface) const {
  Surface* source = KindBitmap(plan.kind);
  if (source == nullptr) return;
  const platform::Rect destinationRect{0, 0, plan.scaledWidth, plan.scaledHeight};
  const platform::Rect sourceRect{0, 0, plan.sourceWidth, plan.sourceHeight};
  surface.StretchCopy(&destinationRect, source, &sourceRect);
}

void TargetField::SpawnPlanned(OwnedSurface surface) {
  const int32_t slot = HighestFreeSlot();
  if (!surface || slot < 0) return;
  CopyKindImage(*surface);
  Target& target = targets[static_cast<size_t>(slot)];
  target.Spawn(plan.kind, plan.laneY, std::move(surface), plan.frameWidth, plan.frameHeight);
  // Spawn can refuse the surface, for example when the frame does not fit, and then the slot stays
  // free and the count unchanged.
  if (target.IsAlive()) ++aliveCount;
}

namespace {

struct DrawEntry {
  int32_t slot;
  int32_t laneY;
};

// Bubble sort by lane: a strictly greater lane moves right, so equal lanes
// keep slot order.
void SortByLane(std::array<DrawEntry, kTargetSlots>& entries) {
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (size_t i = 0; i + 1 < entries.size(); ++i) {
      if (entries[i].laneY > entries[i + 1].laneY) {
        std::swap(entries[i], entries[i + 1]);
        swapped = true;
      }
    }
  }
}

}  // namespace

// Sorts slot numbers instead of the targets, so a target never changes its slot. Slots not alive
// are sorted by their last lane and skipped when drawing. DrawFrame also advances the animation,
// so a second call for the same picture would make the frames run faster.
void TargetField::DrawAll(Surface* destination) {
  std::array<DrawEntry, kTargetSlots> entries;
  for (int32_t slot = 0; slot < kTargetSlots; ++slot) {
    entries[static_cast<size_t>(slot)] = DrawEntry{slot, TargetAt(slot).LaneY()};
  }
  SortByLane(entries);
  for (const DrawEntry& entry : entries) {
    Target& target = TargetAt(entry.slot);
    if (target.IsAlive()) target.DrawFrame(destination);
  }
}

// Targets do not shield each other: two overlapping canoes on their last hit point earn 15 + 15 =
// 30 with one shot.
int32_t TargetField::Shoot(int32_t px, int32_t py) {
  int32_t total = 0;
  for (Target& target : targets) {
    if (target.IsAlive()) total += target.HitTest(px, py);
  }
  return total;
}
