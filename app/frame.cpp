/*
 * Sends the passes of a frame to the handlers of the screen in currentScreen, which is read anew
 * in each pass. A click on Start therefore gets its first play step and play picture in the same
 * frame.
 */
#include "app/frame.h"

#include <array>

#include "app/globals.h"
#include "app/in_game_screen.h"
#include "app/menu_screens.h"
#include "app/screen.h"
#include "platform/input.h"

namespace {

// This frame's keyboard state: one byte per key code, bit 7 while down.
std::array<uint8_t, platform::kKeyCount> keyboardState{};

}  // namespace

void ProcessInput() {
  inputDevices.ReadKeyboard(keyboardState);
  inputDevices.PollMouse();
  switch (currentScreen) {
    case Menu: MenuInput(); break;
    case InGame: InGameInput(keyboardState); break;
    case Highscore: HighscoreInput(); break;
    case Options: OptionsInput(); break;
    case Credits: CreditsInput(); break;
  }
}

void UpdateGame() {
  // Off the play screen the targets and timers stand still, so play resumes where it stopped.
  if (currentScreen != InGame) return;
  InGameUpdate();
}

void RenderFrame() {
  displayDevice.ClearBackBuffer(PackColor(0, 0, 0));
  switch (currentScreen) {
    case Menu: RenderMenu(); break;
    case InGame: RenderInGame(); break;
    case Highscore: RenderHighscore(); break;
    case Options: RenderOptions(); break;
    case Credits: RenderCredits(); break;
  }
  displayDevice.Flip();
}
