/*
 * Turns the system cursor into a gun position and keeps the ammunition, the two timed locks and
 * the score. LoadSprites fills the gun, marker and gauge sprites, which the accessors then hand
 * out by reference. FollowCursor moves every gun look at once, so a change of look does not shift
 * the gun. Fire and Reload start a lock and do not look at one already running; it ends only
 * through TickShot or TickReload, given elapsed time in the unit of the lock constants.
 */
#include "game/player.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "game/picture_files.h"
#include "platform/cursor.h"
#include "platform/scene.h"

namespace {

using platform::kSceneHeight;
using platform::kSceneWidth;
// The gun's top runs from 368 down to the firing line at 580.
constexpr int32_t kGunHighestTop = 368;
constexpr double kGunTravel = 212.0;
constexpr int32_t kGunHandleOffset = 182;
constexpr int32_t kGunStartX = 100;
constexpr int32_t kGunStartY = 400;
using picture_files::kGunHeight;
using picture_files::kGunWidth;
constexpr const char* kGunFiles[kGunLooks] = {picture_files::kGunLoaded, picture_files::kGunEmpty,
                                              picture_files::kGunShooting,
                                              picture_files::kGunLoading};

using picture_files::kMarkerHeight;
using picture_files::kMarkerWidth;
constexpr int32_t kMarkerX = 744;
constexpr int32_t kFirstMarkerY = 251;
constexpr int32_t kSoundMarkerY = 408;

using picture_files::kAmmoEntryHeight;
using picture_files::kAmmoEntryWidth;
constexpr int32_t kAmmoStripWidth = kAmmoEntryWidth * picture_files::kAmmoEntries;
// One column short of the entry: its last column keeps the colour key.
constexpr int32_t kAmmoCopiedColumns = 55;
constexpr int32_t kAmmoX = 950;
constexpr int32_t kAmmoY = 620;

constexpr float kShotLock = 60.0f;
constexpr float kReloadLock = 500.0f;

// Counts a lock down; once nothing is left it ends, the timer at 0.
void TickLock(float& timer, uint8_t& active, float elapsed) {
  if (active == 0) return;
  timer = timer - elapsed;
  // Being a negation, the test also ends the lock when the timer is NaN; a timer of exactly 0 ends
  // it too.
  if (!(timer > 0.0f)) {
    timer = 0.0f;
    active = 0;
  }
}

}  // namespace

int32_t GunTopForCursorY(int32_t y) {
  // Row 0 would divide by zero, so it counts as row 1.
  const int32_t row = y == 0 ? 1 : y;
  const float q = static_cast<float>(static_cast<double>(kSceneHeight) / row);
  // Row 384 gives q = 2 and d = 106, so a top of 474. Both steps round to float before the cut to
  // an integer; merging them could shift some rows by a pixel.
  const float d = static_cast<float>(kGunTravel / static_cast<double>(q));
  return kGunHighestTop + static_cast<int32_t>(d);
}

// Negative for columns left of 182: column 0 puts the edge at -182.
int32_t GunLeftForCursorX(int32_t x) { return x - kGunHandleOffset; }

void Player::LoadSprites(DisplayDevice& display) {
  LoadGunSprites(display);
  LoadMarkers(display);
  LoadAmmoGauge(display);
}

void Player::LoadGunSprites(DisplayDevice& display) {
  // One index serves the file table and the sprites, so both must keep the order of GunLook.
  for (int32_t look = 0; look < kGunLooks; ++look) {
    Sprite& gun = gunSprites[static_cast<size_t>(look)];
    gun.SetSurface(display.LoadBitmapSurface(kGunFiles[look], kGunWidth, kGunHeight));
    gun.SetPosition(kGunStartX, kGunStartY);
  }
}

// Each marker loads the file on its own, so each owns its surface.
void Player::LoadMarkers(DisplayDevice& display) {
  firstOptionMarker.SetSurface(display.LoadBitmapSurface(picture_files::kMarker, kMarkerWidth, kMarkerHeight));
  firstOptionMarker.SetPosition(kMarkerX, kFirstMarkerY);
  soundOptionMarker.SetSurface(display.LoadBitmapSurface(picture_files::kMarker, kMarkerWidth, kMarkerHeight));
  soundOptionMarker.SetPosition(kMarkerX, kSoundMarkerY);
}

// Entry n shows strip columns 56n to 56n + 54; the strip is released after.
void Player::LoadAmmoGauge(DisplayDevice& display) {
  const OwnedSurface strip =
      display.LoadBitmapSurface(picture_files::kAmmunition, kAmmoStripWidth, kAmmoEntryHeight);
  for (int32_t n = 0; n < kAmmoGaugeEntries; ++n) {
    OwnedSurface entry = display.CreateBlankSurface(kAmmoEntryWidth, kAmmoEntryHeight);
    // Without the strip or the new surface the copy is skipped, but the sprite is still set and
    // placed.
    if (entry && strip) {
      const int32_t left = kAmmoEntryWidth * n;
      // The right edge is exclusive: entry 7 spans 392 to 447 in a strip 448 wide.
      const platform::Rect columns{left, 0, left + kAmmoCopiedColumns, kAmmoEntryHeight};
      entry->FastCopy(0, 0, strip.get(), columns, platform::kFastCopyNoColorKey);
    }
    Sprite& sprite = ammoSprites[static_cast<size_t>(n)];
    sprite.SetSurface(std::move(entry));
    sprite.SetPosition(kAmmoX, kAmmoY);
  }
}

void Player::FollowCursor() {
  platform::Point cursor;
  if (!platform::GetCursorPos(cursor)) return;
  // Also keeps the row within the 0 to 767 that GunTopForCursorY expects.
  if (cursor.x < 0 || cursor.x >= kSceneWidth || cursor.y < 0 || cursor.y >= kSceneHeight) return;
  const int32_t left = GunLeftForCursorX(cursor.x);
  const int32_t top = GunTopForCursorY(cursor.y);
  for (Sprite& gun : gunSprites) gun.SetPosition(left, top);
}

void Player::Fire() {
  shotTimer = kShotLock;
  shooting = 1;
  // An empty magazine stays at 0, though the shot lock starts all the same.
  if (ammo > 0) ammo -= 1;
}

void Player::TickShot(float elapsed) { TickLock(shotTimer, shooting, elapsed); }

void Player::Reload() {
  reloadTimer = kReloadLock;
  reloading = 1;
  ammo = kMagazineSize;
}

void Player::TickReload(float elapsed) { TickLock(reloadTimer, reloading, elapsed); }

void Player::AddScore(int32_t points) {
  using Limits = std::numeric_limits<int32_t>;
  // Added in 64 bits, where two 32-bit values cannot overflow; 2147483647 plus 10 is then clamped
  // back to 2147483647.
  const int64_t sum = int64_t{score} + points;
  score = static_cast<int32_t>(std::clamp<int64_t>(sum, Limits::min(), Limits::max()));
}

Sprite& Player::GunSprite(GunLook look) {
  // A value outside the enum gets the nearest look: -1 the loaded gun, 9 the loading one.
  return gunSprites[static_cast<size_t>(std::clamp<int32_t>(look, 0, kGunLooks - 1))];
}

Sprite& Player::AmmoSprite(int32_t shots) {
  // The upper bound is the magazine size itself, since the gauge has one more entry for the empty
  // magazine.
  return ammoSprites[static_cast<size_t>(std::clamp<int32_t>(shots, 0, kMagazineSize))];
}
