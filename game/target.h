#pragma once
// One thing the player can shoot: a raven in the sky band, a boat or canoe on
// the water, or a fish that surfaces in place for a few seconds. The target
// field reuses each target: Spawn brings it to life, UpdateAlive retires it.
#include <cstdint>

#include "game/target_kind.h"
#include "graphics/animated_sprite.h"

// A hit box relative to the target's (x, top); exclusive on all four edges: a
// point on an edge is outside.
struct HitBox {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// The per-kind starting values (speed, hit points, score, boxes).
struct TargetKindValues;

class Target : public AnimatedSprite {
 public:
  // Brings the target to life as a new kind on a lane, drawn from a surface
  // that already holds the kind's image at its final size; the target owns
  // the surface from now on and releases the one of its earlier life. An
  // unknown kind, a missing surface or an empty frame brings nothing to life.
  void Spawn(TargetKind newKind, int32_t newLaneY, OwnedSurface newSurface, int32_t frameWidth,
             int32_t frameHeight);
  // One step along the direction.
  void Move();
  // Clears alive when the target is destroyed, has dived or left the scene.
  void UpdateAlive();
  // A shot at (px, py): one hit point off when inside either box; returns
  // scoreValue while the hit points are below 1, else 0.
  int32_t HitTest(int32_t px, int32_t py);
  // Lets ms milliseconds pass on the dive timer of a timed stay.
  void TickDive(int32_t ms);

  bool IsAlive() const { return alive; }
  int32_t LaneY() const { return laneY; }

  // Gameplay state, read by the field and by tests; x always equals posX.
  int32_t x = 0;
  int32_t laneY = 0;
  int32_t top = 0;
  int32_t speed = 0;
  int32_t direction = 0;
  int32_t hitPoints = 0;
  int32_t scoreValue = 0;
  HitBox hitBox1;
  HitBox hitBox2;
  TargetKind kind = LRaven;
  double diveTimer = 0.0;
  bool timedStay = false;
  bool alive = false;

 private:
  void ApplyKindValues(const TargetKindValues& values);
  void PlaceAtStart();
  bool InBox(const HitBox& box, int32_t px, int32_t py) const;
};
