#pragma once
// The shooter: the gun in its four looks following the cursor along the
// bottom of the scene, the magazine of 7 shots with its gauge, the shot and
// reload locks, the score, and the two option switches with their markers.
#include <array>
#include <cstdint>

#include "graphics/display_device.h"
#include "graphics/sprite.h"

enum GunLook : int32_t { GunLoaded = 0, GunEmpty, GunShooting, GunLoading };

inline constexpr int32_t kGunLooks = 4;
inline constexpr int32_t kMagazineSize = 7;
inline constexpr int32_t kAmmoGaugeEntries = kMagazineSize + 1;

// The gun's top for a cursor row 0 to 767, in the game's 32-bit float steps:
// 368 at the top edge, 579 at the bottom.
int32_t GunTopForCursorY(int32_t y);
// The gun's left edge for a cursor column.
int32_t GunLeftForCursorX(int32_t x);

class Player {
 public:
  Player() = default;
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // The gun looks, the two markers and the eight gauge entries cut from the
  // ammunition strip; failed loads are handed on unexamined.
  void LoadSprites(DisplayDevice& display);
  // Places the gun from the system cursor; a failed read or a cursor off the
  // scene leaves it where it is.
  void FollowCursor();

  void Fire();
  void TickShot(float elapsed);
  // Fills the magazine at once; the lock only keeps the gun from firing.
  void Reload();
  void TickReload(float elapsed);
  // The sum stops at the ends of the 32-bit range instead of overflowing.
  void AddScore(int32_t points);

  bool IsShooting() const { return shooting != 0; }
  bool IsReloading() const { return reloading != 0; }
  int32_t GetScore() const { return score; }
  int32_t GetAmmo() const { return ammo; }
  float ShotTimer() const { return shotTimer; }
  float ReloadTimer() const { return reloadTimer; }
  bool IsFirstOptionOn() const { return firstOption != 0; }
  void SetFirstOption(bool on) { firstOption = on ? 1 : 0; }
  bool IsSoundOn() const { return soundOn != 0; }
  void SetSoundOn(bool on) { soundOn = on ? 1 : 0; }

  // The sprites the screens draw.
  Sprite& GunSprite(GunLook look);
  // The gauge entry showing a magazine of `shots` (clamped to 0 to 7).
  Sprite& AmmoSprite(int32_t shots);
  Sprite& FirstOptionMarker() { return firstOptionMarker; }
  Sprite& SoundOptionMarker() { return soundOptionMarker; }

 private:
  void LoadGunSprites(DisplayDevice& display);
  void LoadMarkers(DisplayDevice& display);
  void LoadAmmoGauge(DisplayDevice& display);

  std::array<Sprite, kGunLooks> gunSprites;
  std::array<Sprite, kAmmoGaugeEntries> ammoSprites;
  Sprite firstOptionMarker;
  Sprite soundOptionMarker;
  int32_t score = 0;
  int32_t ammo = kMagazineSize;
  float shotTimer = 0.0f;
  uint8_t shooting = 0;
  float reloadTimer = 0.0f;
  uint8_t reloading = 0;
  uint8_t firstOption = 1;
  uint8_t soundOn = 1;
};
