#include "app/init_game.h"

#include "app/globals.h"
#include "app/menu_screens.h"
#include "app/score_text.h"
#include "game/picture_files.h"
#include "game/target_bitmaps.h"

namespace {

void InitSounds() {
  soundPlayer.Init();
  soundPlayer.AddSound("Shot.wav");
  soundPlayer.AddSound("Empty.wav");
  soundPlayer.AddSound("Load1.wav");
}

void InitFont() {
  FontSprite.SetSurface(displayDevice.LoadBitmapSurface(picture_files::kFont, 320, 320));
  FontSprite.SetPosition(0, 0);
}

}  // namespace

// Every step runs whatever the earlier ones found, except that without a
// display nothing could ever be shown.
bool InitGame(platform::WindowHandle window, platform::InstanceHandle instance) {
  inputDevices.Init(window, instance);
  if (!displayDevice.Init(window)) return false;
  InitSounds();
  DetectPixelFormat(displayDevice.GetBackBuffer());
  LoadTargetBitmaps(displayDevice, targetField);
  InitFont();
  player.LoadSprites(displayDevice);
  InitScoreText();
  LoadBackgrounds();
  return true;
}
