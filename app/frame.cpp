#include "app/frame.h"

#include "app/globals.h"
#include "app/screen.h"

void ProcessInput() {}

void UpdateGame() {
  if (currentScreen != InGame) return;
}

void RenderFrame() {
  displayDevice.ClearBackBuffer(PackColor(0, 0, 0));
  displayDevice.Flip();
}
