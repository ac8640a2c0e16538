/*
 * Turns held mouse buttons into shots and reloads, moves play on by one fixed step and paints the
 * result. The passes share the global player, targetField and inputDevices, so points and recoil
 * from the input pass already show in the same frame's picture.
 */
#include "app/in_game_screen.h"

#include "app/globals.h"
#include "app/score_text.h"
#include "app/screen.h"
#include "platform/input.h"
#include "platform/ticks.h"

namespace {

constexpr uint8_t kKeyDown = 0x80;
constexpr int32_t kFiringLine = 580;
constexpr int32_t kRecoilY = -60;
// Play moves on by one frame interval each frame.
constexpr int32_t kFrameStepMs = int32_t(platform::kFrameInterval);
constexpr float kFrameStep = float(platform::kFrameInterval);

void PlayEffect(const char* name) {
  if (player.IsSoundOn()) soundPlayer.PlaySoundEffect(name);
}

// Tests the button as held, not as newly pressed, so holding it fires again once the last shot is
// over. The cursor must be above the firing line: y = 579 passes, y = 580 does not.
bool MayFire() {
  return inputDevices.IsLeftButtonDown() && !player.IsShooting() && !player.IsReloading() &&
         inputDevices.GetCursorY() < kFiringLine;
}

// The shot lands where the cursor was before the recoil kicks it up.
void Fire() {
  const int32_t points = targetField.Shoot(inputDevices.GetCursorX(), inputDevices.GetCursorY());
  player.AddScore(points);
  player.Fire();
  inputDevices.MoveCursorBy(0, kRecoilY);
  PlayEffect("Shot.wav");
}

void ApplyFireRule() {
  if (!MayFire()) return;
  if (player.GetAmmo() > 0) {
    Fire();
  } else {
    PlayEffect("Empty.wav");
  }
}

void ApplyReloadRule() {
  if (inputDevices.IsRightButtonDown() && !player.IsReloading() &&
      player.GetAmmo() < kMagazineSize) {
    player.Reload();
    PlayEffect("Load1.wav");
  }
}

// The size is known only after planning, so the surface is made in between, and only when a target
// is due.
void SpawnIfPlanned() {
  if (targetField.PlanSpawn() != kPlanned) return;
  targetField.SpawnPlanned(
      displayDevice.CreateBlankSurface(targetField.PlannedWidth(), targetField.PlannedHeight()));
}

// The order of the tests is the priority: a running shot shows the shooting gun even with no
// rounds left, and a reload shows the empty gun while the count is 0.
Sprite& CurrentGunSprite() {
  if (player.IsShooting()) return player.GunSprite(GunShooting);
  if (player.GetAmmo() < 1) return player.GunSprite(GunEmpty);
  if (player.IsReloading()) return player.GunSprite(GunLoading);
  return player.GunSprite(GunLoaded);
}

}  // namespace

// Escape leaves for the menu, but this frame's shot and reload still happen.
void InGameInput(std::span<const uint8_t> keyboardState) {
  if (keyboardState[platform::kKeyEscape] & kKeyDown) currentScreen = Menu;
  ApplyFireRule();
  ApplyReloadRule();
}

void InGameUpdate() {
  targetField.UpdateAll();
  targetField.TickAll(kFrameStepMs);
  SpawnIfPlanned();
  targetField.MoveAll();
  player.FollowCursor();
  if (player.IsShooting()) player.TickShot(kFrameStep);
  if (player.IsReloading()) player.TickReload(kFrameStep);
  RenderScoreText(player.GetScore());
}

void RenderInGame() {
  Surface* backBuffer = displayDevice.GetBackBuffer();
  // Painted back to front: the gun covers the score, and the gauge covers the gun.
  InGameBackground.Draw(backBuffer);
  targetField.DrawAll(backBuffer);
  ScoreText.Draw(backBuffer);
  CurrentGunSprite().Draw(backBuffer);
  player.AmmoSprite(player.GetAmmo()).Draw(backBuffer);
}
