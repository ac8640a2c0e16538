// The four menu screens; every button lies under its clickable rectangle.
#include <string>
#include <vector>

#include "pictures.h"
#include "ui.h"

namespace art {
namespace {

constexpr ScreenRect kStartRect = menu_layout::kStart;
constexpr ScreenRect kOptionsRect = menu_layout::kOptions;
constexpr ScreenRect kHighscoreRect = menu_layout::kHighscore;
constexpr ScreenRect kCreditsRect = menu_layout::kCredits;
constexpr ScreenRect kExitRect = menu_layout::kExit;
constexpr ScreenRect kFirstSwitchRect = menu_layout::kFirstOptionToggle;
constexpr ScreenRect kSoundSwitchRect = menu_layout::kSoundToggle;

// Options and highscore share row 385, so each button keeps clear of the shared edge.
constexpr int kSharedEdgeGap = 4;
constexpr int kTitleY = 100;
constexpr int kTitleScale = 12;
constexpr int kScreenTitleScale = 9;
constexpr int kButtonScale = 6;
const std::string kBackLabel =
    "Zur\xFC"
    "ck";

void DrawSwitchBox(Canvas& canvas, ScreenRect box) {
  canvas.FillRect(box.left, box.top, box.right, box.bottom, Solid({226, 196, 110}));
  canvas.FillRect(box.left + 4, box.top + 4, box.right - 4, box.bottom - 4, Solid({10, 18, 34}));
  canvas.FillRect(box.left + 8, box.top + 8, box.right - 8, box.bottom - 8,
                  VerticalGradient({20, 32, 54}, {52, 70, 100}, box.top + 8, box.bottom - 8));
}

void DrawSwitchRow(Canvas& canvas, ScreenRect box, const std::string& label) {
  DrawPanel(canvas, {140, box.top - 24, 880, box.bottom + 24});
  TextStyle style = LabelStyle(kButtonScale);
  DrawText(canvas, label, 180, (box.top + box.bottom) / 2 - TextHeight(style) / 2 + 6, style);
  DrawSwitchBox(canvas, box);
}

}  // namespace

Canvas MenuScreen() {
  Canvas canvas = Backdrop();
  DrawTitle(canvas, "Zozez", kTitleY, kTitleScale);
  DrawButton(canvas, kStartRect, "Start", kButtonScale);
  DrawButton(canvas, Inset(kOptionsRect, 0, 0, 0, kSharedEdgeGap), "Optionen", kButtonScale);
  DrawButton(canvas, Inset(kHighscoreRect, 0, kSharedEdgeGap, 0, 0), "Highscore", kButtonScale);
  DrawButton(canvas, kCreditsRect, "Credits", kButtonScale);
  DrawButton(canvas, kExitRect, "Beenden", kButtonScale);
  return canvas;
}

Canvas OptionsScreen() {
  Canvas canvas = Backdrop();
  DrawTitle(canvas, "Optionen", kTitleY, kScreenTitleScale);
  DrawSwitchRow(canvas, kFirstSwitchRect, "Zielhilfe");
  DrawSwitchRow(canvas, kSoundSwitchRect, "Soundeffekte");
  DrawButton(canvas, kBackRect, kBackLabel, kButtonScale);
  return canvas;
}

Canvas HighscoreScreen() {
  Canvas canvas = Backdrop();
  DrawTitle(canvas, "Highscore", kTitleY, kScreenTitleScale);
  DrawTrophy(canvas, kScreenWidth / 2, 420);
  DrawButton(canvas, kBackRect, kBackLabel, kButtonScale);
  return canvas;
}

Canvas CreditsScreen() {
  Canvas canvas = Backdrop();
  DrawTitle(canvas, "Credits", kTitleY, kScreenTitleScale);
  DrawPanel(canvas, {150, 190, 874, 610});
  const std::vector<std::pair<std::string, std::string>> lines = {
      {"Spielidee", "Team Zozez"},  {"Programm", "Zozez Codewerk"}, {"Grafik", "Zozez Pixelstube"},
      {"Klang", "Zozez Tonkeller"}, {"Tests", "alle Raben"},
  };
  TextStyle role = LabelStyle(4);
  TextStyle name = LabelStyle(4);
  name.top = {240, 248, 255};
  name.bottom = {150, 200, 240};
  int y = 220;
  for (const auto& [left, right] : lines) {
    DrawText(canvas, left, 190, y, role);
    DrawText(canvas, right, 500, y, name);
    y += 76;
  }
  DrawButton(canvas, kBackRect, kBackLabel, kButtonScale);
  return canvas;
}

}  // namespace art
