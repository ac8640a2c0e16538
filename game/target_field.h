#pragma once
// Every target of the game: twelve reusable slots, the random choice of what
// comes into play next, the kinds' source bitmaps, and each update's
// retirement, ageing and movement, the back-to-front drawing and the shots.
#include <array>
#include <cstdint>

#include "game/target.h"
#include "game/target_kind.h"

// The target chosen by the last successful PlanSpawn.
struct SpawnPlan {
  int32_t laneY = 0;
  int32_t scaledWidth = 0;
  int32_t scaledHeight = 0;
  int32_t frameWidth = 0;
  int32_t frameHeight = 0;
  int32_t sourceWidth = 0;
  int32_t sourceHeight = 0;
  TargetKind kind = LRaven;
};

inline constexpr int32_t kTargetSlots = 12;
inline constexpr int32_t kPlanned = 0;
inline constexpr int32_t kNothingPlanned = -1;

class TargetField {
 public:
  // All slots not alive, the count and the plan 0; seeds the generator.
  TargetField();
  TargetField(const TargetField&) = delete;
  TargetField& operator=(const TargetField&) = delete;

  // Keeps a kind's source bitmap for as long as the field lives; an empty
  // bitmap is stored like any other. Values outside 0 to 38 are ignored.
  void SetKindBitmap(TargetKind kind, OwnedSurface bitmap);
  // Borrowed: null for an empty entry.
  Surface* KindBitmap(TargetKind kind) const;

  // Retires the targets whose time is over and recounts the alive ones.
  void UpdateAll();
  void TickAll(int32_t ms);
  // kPlanned when a new target is to come now (the plan holds it), else
  // kNothingPlanned.
  int32_t PlanSpawn();
  int32_t PlannedWidth() const { return plan.scaledWidth; }
  int32_t PlannedHeight() const { return plan.scaledHeight; }
  // Fills the blank surface with the planned kind's image and brings the
  // highest free slot to life with it. Without a surface or a free slot
  // nothing comes to life.
  void SpawnPlanned(OwnedSurface surface);
  void MoveAll();
  // Draws the alive targets back to front: smaller lanes first, equal lanes
  // in slot order.
  void DrawAll(Surface* destination);
  // Every alive target under the point takes the hit; the points earned.
  int32_t Shoot(int32_t px, int32_t py);

  int32_t AliveCount() const { return aliveCount; }
  const SpawnPlan& Plan() const { return plan; }
  // Slot 0 to 11.
  Target& TargetAt(int32_t slot) { return targets[static_cast<size_t>(slot)]; }

 private:
  void PlanRaven();
  int32_t PlanWater();
  bool LaneTaken(int32_t laneY, int32_t distance) const;
  int32_t HighestFreeSlot() const;
  void CopyKindImage(Surface& surface) const;

  std::array<Target, kTargetSlots> targets;
  int32_t aliveCount = 0;
  SpawnPlan plan;
  // The table the field draws from, and beside it the owners that keep the
  // loaded bitmaps until the field is destroyed.
  std::array<Surface*, kKindTableSize> kindBitmaps{};
  std::array<OwnedSurface, kKindTableSize> kindBitmapOwners;
};
