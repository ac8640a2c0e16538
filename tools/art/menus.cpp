// The four menu screens; every button lies under its clickable rectangle.
#include <string>
#include <vector>

#include "pictures.h"
#include "ui.h"

namespace art {
namespace {

// Taken from menu_layout instead of being typed in again, so a rectangle moved there moves its
// drawing too.
constexpr ScreenRect kStartRect = menu_layout::kStart;
constexpr ScreenRect kOptionsRect = menu_layout::kOptions;
constexpr ScreenRect kHighscoreRect = menu_layout::kHighscore;
constexpr ScreenRect kCreditsRect = menu_layout::kCredits;
constexpr ScreenRect kExitRect = menu_layout::kExit;
constexpr ScreenRect kFirstSwitchRect = menu_layout::kFirstOptionToggle;
constexpr ScreenRect kSoundSwitchRect = menu_layout::kSoundToggle;

// Options and highscore share row 385, so each button keeps clear of the shared edge.
constexpr int kSharedEdgeGap = 4;
// Centre row of the title's capitals, not its top edge: DrawTitle hands it on to CentredTextPlace.
constexpr int kTitleY = 100;
constexpr int kTitleScale = 12;
constexpr int kScreenTitleScale = 9;
constexpr int kButtonScale = 6;
const std::string kFirstSwitchLabel = "Zielhilfe";
const std::string kSoundSwitchLabel = "Soundeffekte";
// The literal is split because a hex escape takes in every hex digit after it: in one piece, the c
// of "ck" would join \xFC and make a value too large for a char. FC is ü in Latin-1; TextMask
// looks glyphs up byte by byte, so a two-byte UTF-8 ü would not work here.
const std::string kBackLabel =
    "Zur\xFC"
    "ck";

struct Button {
  ScreenRect area;
  std::string label;
};

// MenuScreen and MenuTextPanels share this list, so the drawn and the reported buttons agree. The
// trimming affects the picture alone: with the shared edge at row 385, "Optionen" ends at 381 and
// "Highscore" starts at 389, leaving rows 382 to 388 as backdrop.
const std::vector<Button>& MenuButtons() {
  static const std::vector<Button> buttons = {
      {kStartRect, "Start"},
      {Inset(kOptionsRect, 0, 0, 0, kSharedEdgeGap), "Optionen"},
      {Inset(kHighscoreRect, 0, kSharedEdgeGap, 0, 0), "Highscore"},
      {kCreditsRect, "Credits"},
      {kExitRect, "Beenden"},
  };
  return buttons;
}

const Button& BackButton() {
  static const Button back = {kBackRect, kBackLabel};
  return back;
}

// Painted from the outside in, each fill covering the middle of the last: 4 pixels of gold and 4
// of dark remain around the face.
void DrawSwitchBox(Canvas& canvas, ScreenRect box) {
  canvas.FillRect(box.left, box.top, box.right, box.bottom, Solid({226, 196, 110}));
  canvas.FillRect(box.left + 4, box.top + 4, box.right - 4, box.bottom - 4, Solid({10, 18, 34}));
  canvas.FillRect(box.left + 8, box.top + 8, box.right - 8, box.bottom - 8,
                  VerticalGradient({20, 32, 54}, {52, 70, 100}, box.top + 8, box.bottom - 8));
}

// Only the rows follow the box, with 24 to spare above and below; the columns 140 to 880 are
// fixed, so the box has to lie between them.
TextPanel SwitchRowPanel(ScreenRect box, const std::string& label) {
  TextPanel panel = EmptyPanel({140, box.top - 24, 880, box.bottom + 24});
  const TextStyle style = LabelStyle(kButtonScale);
  panel.texts.push_back(
      {label, 180, (box.top + box.bottom) / 2 - TextHeight(style) / 2 + 6, style});
  return panel;
}

// The panel fills its whole area, so it must come before the box or it would hide it.
void DrawSwitchRow(Canvas& canvas, ScreenRect box, const std::string& label) {
  DrawTextPanel(canvas, SwitchRowPanel(box, label));
  DrawSwitchBox(canvas, box);
}

// Roles on the left, names in a second column; the pair of columns is centred in the panel.
TextPanel CreditsPanel() {
  TextPanel panel = EmptyPanel({110, 190, 914, 610});
  const std::vector<std::pair<std::string, std::string>> lines = {
      {"Spielidee", "Team Zozez"},  {"Programm", "Zozez Codewerk"}, {"Grafik", "Zozez Pixelstube"},
      {"Klang", "Zozez Tonkeller"}, {"Tests", "alle Raben"},
  };
  TextStyle role = LabelStyle(4);
  TextStyle name = LabelStyle(4);
  name.top = {240, 248, 255};
  name.bottom = {150, 200, 240};
  constexpr int kRoleX = 165;
  constexpr int kNameX = 445;
  // Five lines start at rows 220, 296, 372, 448 and 524. A sixth would start at 600 and run over
  // the panel's inner edge at 606, so another entry needs a smaller step or a taller panel.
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

// Builds the panels with the same helpers the screens draw with, but paints nothing. The back
// button is listed once although three screens show it.
std::vector<TextPanel> MenuTextPanels() {
  std::vector<TextPanel> panels = {SwitchRowPanel(kFirstSwitchRect, kFirstSwitchLabel),
                                   SwitchRowPanel(kSoundSwitchRect, kSoundSwitchLabel),
                                   CreditsPanel()};
  for (const Button& button : MenuButtons())
    panels.push_back(ButtonLabel(button.area, button.label, kButtonScale));
  panels.push_back(ButtonLabel(BackButton().area, BackButton().label, kButtonScale));
  return panels;
}

Canvas MenuScreen() {
  Canvas canvas = Backdrop();
  DrawTitle(canvas, "Zozez", kTitleY, kTitleScale);
  for (const Button& button : MenuButtons())
    DrawButton(canvas, button.area, button.label, kButtonScale);
  return canvas;
}

Canvas OptionsScreen() {
  Canvas canvas = Backdrop();
  DrawTitle(canvas, "Optionen", kTitleY, kScreenTitleScale);
  DrawSwitchRow(canvas, kFirstSwitchRect, kFirstSwitchLabel);
  DrawSwitchRow(canvas, kSoundSwitchRect, kSoundSwitchLabel);
  DrawButton(canvas, BackButton().area, BackButton().label, kButtonScale);
  return canvas;
}

Canvas HighscoreScreen() {
  Canvas canvas = Backdrop();
  DrawTitle(canvas, "Highscore", kTitleY, kScreenTitleScale);
  // The cup reaches from 150 rows above this centre to 140 below it, here rows 270 to 560.
  DrawTrophy(canvas, kScreenWidth / 2, 420);
  DrawButton(canvas, BackButton().area, BackButton().label, kButtonScale);
  return canvas;
}

Canvas CreditsScreen() {
  Canvas canvas = Backdrop();
  DrawTitle(canvas, "Credits", kTitleY, kScreenTitleScale);
  DrawTextPanel(canvas, CreditsPanel());
  DrawButton(canvas, BackButton().area, BackButton().label, kButtonScale);
  return canvas;
}

}  // namespace art
