#include "app/menu_screens.h"

#include <string>
#include <utility>

#include "app/globals.h"
#include "app/main_window.h"
#include "app/screen.h"
#include "game/picture_files.h"
#include "platform/language.h"
#include "platform/scene.h"

namespace {

OwnedSurface LoadScenePicture(const std::string& fileName) {
  return displayDevice.LoadBitmapSurface(fileName.c_str(), platform::kSceneWidth,
                                         platform::kSceneHeight);
}

void LoadBackground(Sprite& background, const char* fileName) {
  background.SetSurface(LoadScenePicture(fileName));
  background.SetPosition(0, 0);
}

// A picture with words, in the player's language; the German one where the
// data folder holds none in that language.
void LoadWordedBackground(Sprite& background, const char* fileName) {
  const std::string translated =
      picture_files::InLanguageFolder(fileName, platform::GameTexts().pictureFolder);
  OwnedSurface surface = translated != fileName ? LoadScenePicture(translated) : nullptr;
  background.SetSurface(surface ? std::move(surface) : LoadScenePicture(fileName));
  background.SetPosition(0, 0);
}

// The cursor is read anew for every test: a hit on Start clears it.
bool Clicked(ScreenRect rect) {
  return PointInRect(rect, inputDevices.GetCursorX(), inputDevices.GetCursorY());
}

// A click is one press of the left button, seen in the poll that took it, so
// a switch flips once per click and a press that changed the screen does
// nothing on the next one.
bool LeftClick() { return inputDevices.WasLeftButtonPressed(); }

}  // namespace

bool PointInRect(ScreenRect rect, int32_t x, int32_t y) {
  return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

void LoadBackgrounds() {
  LoadWordedBackground(MenuBackground, picture_files::kMenuBackground);
  LoadBackground(InGameBackground, picture_files::kInGameBackground);
  LoadWordedBackground(OptionsBackground, picture_files::kOptionsBackground);
  LoadWordedBackground(HighscoreBackground, picture_files::kHighscoreBackground);
  LoadWordedBackground(CreditsBackground, picture_files::kCreditsBackground);
}

// Each test is made whatever the earlier ones found; where two rectangles
// share a point, the later one decides.
void MenuInput() {
  if (!LeftClick()) return;
  if (Clicked(StartRect)) {
    currentScreen = InGame;
    inputDevices.ResetMouseState();
  }
  if (Clicked(OptionsRect)) currentScreen = Options;
  if (Clicked(HighscoreRect)) currentScreen = Highscore;
  if (Clicked(CreditsRect)) currentScreen = Credits;
  if (Clicked(ExitRect)) platform::DestroyWindow(mainWindow);
}

void HighscoreInput() {
  if (LeftClick() && Clicked(HighscoreBackRect)) currentScreen = Menu;
}

void OptionsInput() {
  if (!LeftClick()) return;
  if (Clicked(OptionToggle1Rect)) player.SetFirstOption(!player.IsFirstOptionOn());
  if (Clicked(OptionToggle2Rect)) player.SetSoundOn(!player.IsSoundOn());
  if (Clicked(OptionsBackRect)) currentScreen = Menu;
}

void CreditsInput() {
  if (LeftClick() && Clicked(CreditsBackRect)) currentScreen = Menu;
}

void RenderMenu() { MenuBackground.Draw(displayDevice.GetBackBuffer()); }

void RenderHighscore() { HighscoreBackground.Draw(displayDevice.GetBackBuffer()); }

void RenderOptions() {
  Surface* backBuffer = displayDevice.GetBackBuffer();
  OptionsBackground.Draw(backBuffer);
  if (player.IsFirstOptionOn()) player.FirstOptionMarker().Draw(backBuffer);
  if (player.IsSoundOn()) player.SoundOptionMarker().Draw(backBuffer);
}

void RenderCredits() { CreditsBackground.Draw(displayDevice.GetBackBuffer()); }
