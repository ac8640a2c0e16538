#include "app/init_game.h"

#include "app/globals.h"

bool InitGame(platform::WindowHandle window, platform::InstanceHandle /*instance*/) {
  if (!displayDevice.Init(window)) return false;
  DetectPixelFormat(displayDevice.GetBackBuffer());
  return true;
}
