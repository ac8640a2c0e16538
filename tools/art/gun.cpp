// The gun seen over the shoulder in its four looks: ready, empty, firing, reloading.
#include "gun_parts.h"
#include "pictures.h"
#include "text.h"

namespace art {
namespace {

constexpr double kReloadTilt = -0.32;  // radians, the muzzle stays put
constexpr Color kEmptyTint{200, 30, 30};
// Just below the tilted grip, on its way in.
constexpr Point kMagazineTop{262, 300};

// Painted from back to front: the arms, the pistol over them, then the hands around the grip. The
// single outline at the end runs around the joint silhouette instead of around each part.
Canvas ReadyGun(double slideShift) {
  Canvas gun(kGunWidth, kGunHeight);
  DrawArm(gun, kLeftWrist, kLeftShoulder);
  DrawArm(gun, kRightWrist, kRightShoulder);
  DrawPistol(gun, slideShift);
  DrawGripHands(gun);
  gun.Outline(kGunOutline, 2);
  return gun;
}

// Key pixels are skipped, as a tinted one would no longer count as background. EmptyGun adds the
// label afterwards, so its colours stay untinted.
void TintRed(Canvas& gun) {
  for (int y = 0; y < gun.Height(); ++y)
    for (int x = 0; x < gun.Width(); ++x)
      if (!gun.IsKey(x, y)) gun.Set(x, y, Mix(gun.Get(x, y), kEmptyTint, 0.3));
}

void DrawEmptyLabel(Canvas& gun) {
  TextStyle style;
  style.scale = 5;
  style.bold = 2;
  style.top = {255, 110, 90};
  style.bottom = {210, 20, 20};
  style.outline = {255, 240, 230};
  style.outlineWidth = 3;
  style.shadowOffset = 3;
  style.shadow = {40, 0, 0};
  DrawTextCentred(gun, "LEER", static_cast<int>(kMuzzleX), 40, style);
}

Canvas EmptyGun() {
  Canvas gun = ReadyGun(kLockedBackShift);
  TintRed(gun);
  DrawEmptyLabel(gun);
  return gun;
}

Canvas FiringGun() {
  Canvas gun = ReadyGun(8);
  DrawMuzzleFlash(gun);
  // The casing has a canvas of its own so that its outline neither touches the gun nor puts a rim
  // around the flash.
  Canvas casing(kGunWidth, kGunHeight);
  DrawEjectedCase(casing);
  casing.Outline(kGunOutline, 2);
  gun.Blit(casing, 0, 0);
  return gun;
}

// Three layers, each outlined before it is laid over the last: the right arm, the tilted pistol
// with its hands, and the left arm with the magazine. Only the pistol layer is rotated, about the
// muzzle, so the arms keep their places.
Canvas ReloadingGun() {
  Canvas pistol(kGunWidth, kGunHeight);
  DrawPistol(pistol, kLockedBackShift);
  DrawGripHands(pistol);
  pistol.Outline(kGunOutline, 2);
  Canvas gun(kGunWidth, kGunHeight);
  DrawArm(gun, kRightWrist, kRightShoulder);
  gun.Outline(kGunOutline, 2);
  gun.Blit(pistol.Rotated(kReloadTilt, {kMuzzleX, kMuzzleY}), 0, 0);
  Canvas hand(kGunWidth, kGunHeight);
  DrawArm(hand, {kMagazineTop.x - 20, kMagazineTop.y + 86}, kLeftShoulder);
  DrawMagazineHand(hand, kMagazineTop);
  hand.Outline(kGunOutline, 2);
  gun.Blit(hand, 0, 0);
  return gun;
}

}  // namespace

Canvas Gun(GunLook look) {
  switch (look) {
    case GunLook::Loaded: return ReadyGun(0);
    case GunLook::Empty: return EmptyGun();
    case GunLook::Shooting: return FiringGun();
    case GunLook::Loading: return ReloadingGun();
  }
  // Reached only by a value outside the four named looks.
  return ReadyGun(0);
}

}  // namespace art
