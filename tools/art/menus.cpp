// The four menu screens; every button lies under its clickable rectangle.
#include <string>
#include <vector>

#include "pictures.h"
#include "ui.h"

namespace art {
namespace {

// Taken from menu_layout rather than repeated as numbers, so a rectangle moved there moves its
// picture too.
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

struct Button {
  ScreenRect area;
  std::string label;
};

// Options gives up 4 rows at its bottom and highscore 4 at its top, which leaves 8 between their
// areas. MenuScreen and MenuTextPanels both read this list, so a button added here reaches the
// picture and the reported panels alike.
std::vector<Button> MenuButtons(const texts::PictureWords& words) {
  return {
      {kStartRect, words.startButton},
      {Inset(kOptionsRect, 0, 0, 0, kSharedEdgeGap), words.optionsButton},
      {Inset(kHighscoreRect, 0, kSharedEdgeGap, 0, 0), words.highscoreButton},
      {kCreditsRect, words.creditsButton},
      {kExitRect, words.exitButton},
  };
}

Button BackButton(const texts::PictureWords& words) { return {kBackRect, words.backButton}; }

// Each rectangle lies 4 pixels further in than the last, leaving a golden and a dark rim around
// the face. Nothing here shows on or off: the picture is the same for both states.
void DrawSwitchBox(Canvas& canvas, ScreenRect box) {
  canvas.FillRect(box.left, box.top, box.right, box.bottom, Solid({226, 196, 110}));
  canvas.FillRect(box.left + 4, box.top + 4, box.right - 4, box.bottom - 4, Solid({10, 18, 34}));
  canvas.FillRect(box.left + 8, box.top + 8, box.right - 8, box.bottom - 8,
                  VerticalGradient({20, 32, 54}, {52, 70, 100}, box.top + 8, box.bottom - 8));
}

TextPanel SwitchRowPanel(ScreenRect box, const std::string& label) {
  TextPanel panel = EmptyPanel({140, box.top - 24, 880, box.bottom + 24});
  const TextStyle style = LabelStyle(kButtonScale);
  // The text is placed by the top of its outline, so half its height comes off the box's middle
  // row, and 6 rows are added. For a box from row 300 to 340 and a text 50 high that is 320 - 25 +
  // 6 = 301.
  panel.texts.push_back(
      {label, 180, (box.top + box.bottom) / 2 - TextHeight(style) / 2 + 6, style});
  return panel;
}

// The panel spans the box's rows and 24 more on either side, so it has to come first; drawn
// second, it would paint over a box within its columns.
void DrawSwitchRow(Canvas& canvas, ScreenRect box, const std::string& label) {
  DrawTextPanel(canvas, SwitchRowPanel(box, label));
  DrawSwitchBox(canvas, box);
}

// Roles on the left, names in a second column; the pair of columns is centred in the panel.
TextPanel CreditsPanel(const texts::PictureWords& words) {
  // The area is centred on column 512. Its five lines start at rows 220, 296, 372, 448 and 524; a
  // sixth would start at 600, only 10 rows above the bottom edge, so another line needs a smaller
  // kLineHeight or a taller panel.
  TextPanel panel = EmptyPanel({110, 190, 914, 610});
  const std::vector<std::pair<std::string, std::string>> lines = {
      {words.creditsIdea, "Team Zozez"},       {words.creditsCode, "Zozez Codewerk"},
      {words.creditsArt, "Zozez Pixelstube"}, {words.creditsSound, "Zozez Tonkeller"},
      {words.creditsTests, words.creditsTestersName},
  };
  TextStyle role = LabelStyle(4);
  TextStyle name = LabelStyle(4);
  name.top = {240, 248, 255};
  name.bottom = {150, 200, 240};
  constexpr int kRoleX = 165;
  // Leaves 280 columns for a role; a longer word in some language would run into the name beside
  // it.
  constexpr int kNameX = 445;
  constexpr int kLineHeight = 76;
  int y = 220;
  for (const auto& [left, right] : lines) {
    panel.texts.push_back({left, kRoleX, y, role});
    panel.texts.push_back({right, kNameX, y, name});
    y += kLineHeight;
  }
  return panel;
}

}  // namespace

// Builds the panels with the same helpers the screens draw with, so positions and styles agree
// with the pictures. The back button appears once, since its area and label are the same on all
// three screens that have it. Titles and the trophy's plate are not listed. A panel or button
// drawn on a screen by other means must be added here as well.
std::vector<TextPanel> MenuTextPanels(const texts::PictureWords& words) {
  std::vector<TextPanel> panels = {SwitchRowPanel(kFirstSwitchRect, words.firstSwitchLabel),
                                   SwitchRowPanel(kSoundSwitchRect, words.soundSwitchLabel),
                                   CreditsPanel(words)};
  for (const Button& button : MenuButtons(words))
    panels.push_back(ButtonLabel(button.area, button.label, kButtonScale));
  const Button back = BackButton(words);
  panels.push_back(ButtonLabel(back.area, back.label, kButtonScale));
  return panels;
}

Canvas MenuScreen(const texts::PictureWords& words) {
  Canvas canvas = Backdrop();
  DrawTitle(canvas, "Zozez", kTitleY, kTitleScale);
  for (const Button& button : MenuButtons(words))
    DrawButton(canvas, button.area, button.label, kButtonScale);
  return canvas;
}

Canvas OptionsScreen(const texts::PictureWords& words) {
  Canvas canvas = Backdrop();
  DrawTitle(canvas, words.optionsTitle, kTitleY, kScreenTitleScale);
  DrawSwitchRow(canvas, kFirstSwitchRect, words.firstSwitchLabel);
  DrawSwitchRow(canvas, kSoundSwitchRect, words.soundSwitchLabel);
  const Button back = BackButton(words);
  DrawButton(canvas, back.area, back.label, kButtonScale);
  return canvas;
}

Canvas HighscoreScreen(const texts::PictureWords& words) {
  Canvas canvas = Backdrop();
  DrawTitle(canvas, words.highscoreTitle, kTitleY, kScreenTitleScale);
  // With its centre at row 420 the cup's rim lies around row 270 and the plinth ends at 560, which
  // keeps it well below the title centred at row 100.
  DrawTrophy(canvas, kScreenWidth / 2, 420, words.trophyPlate);
  const Button back = BackButton(words);
  DrawButton(canvas, back.area, back.label, kButtonScale);
  return canvas;
}

Canvas CreditsScreen(const texts::PictureWords& words) {
  Canvas canvas = Backdrop();
  DrawTitle(canvas, words.creditsTitle, kTitleY, kScreenTitleScale);
  DrawTextPanel(canvas, CreditsPanel(words));
  const Button back = BackButton(words);
  DrawButton(canvas, back.area, back.label, kButtonScale);
  return canvas;
}

}  // namespace art
