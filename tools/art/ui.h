// Pieces the menu screens share: the backdrop, titles, buttons and panels.
#pragma once

#include <string>
#include <vector>

#include "app/menu_layout.h"
#include "canvas.h"
#include "text.h"
#include "texts/picture_words.h"

namespace art {

// A clickable area of a menu screen, as the game clicks on it.
using ScreenRect = ::ScreenRect;

// The back area of the highscore, options and credits screens.
inline constexpr ScreenRect kBackRect = menu_layout::kBack;

// A line of text at the top left corner of its outline.
struct PlacedText {
  std::string text;
  int x;
  int y;
  TextStyle style;
};

// A panel or a button face and the texts drawn on it, which must stay inside its inner area.
struct TextPanel {
  ScreenRect area;
  ScreenRect inner;
  std::vector<PlacedText> texts;
};

Canvas Backdrop();
void DrawTitle(Canvas& canvas, const std::string& title, int centreY, int scale);
// A bevelled button drawn inside the rectangle shrunk by the insets.
void DrawButton(Canvas& canvas, ScreenRect area, const std::string& label, int scale);
// The button's face and its centred label, as DrawButton draws them.
TextPanel ButtonLabel(ScreenRect area, const std::string& label, int scale);
void DrawPanel(Canvas& canvas, ScreenRect area);
// A panel with no texts yet; its inner area lies inside the rim.
TextPanel EmptyPanel(ScreenRect area);
// The panel and its texts.
void DrawTextPanel(Canvas& canvas, const TextPanel& panel);
// Every panel and button with its texts on the four menu screens (menus.cpp).
std::vector<TextPanel> MenuTextPanels(const texts::PictureWords& words);
ScreenRect Inset(ScreenRect area, int left, int top, int right, int bottom);
TextStyle LabelStyle(int scale);
// A golden cup on a plinth, centred on (centreX, centreY) (trophy.cpp).
void DrawTrophy(Canvas& canvas, int centreX, int centreY, const std::string& plate);

}  // namespace art
