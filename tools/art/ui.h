// Pieces the menu screens share: the backdrop, titles, buttons and panels.
#pragma once

#include <string>

#include "app/menu_layout.h"
#include "canvas.h"
#include "text.h"

namespace art {

// A clickable area of a menu screen, as the game clicks on it.
using ScreenRect = ::ScreenRect;

// The back area of the highscore, options and credits screens.
inline constexpr ScreenRect kBackRect = menu_layout::kBack;

Canvas Backdrop();
void DrawTitle(Canvas& canvas, const std::string& title, int centreY, int scale);
// A bevelled button drawn inside the rectangle shrunk by the insets.
void DrawButton(Canvas& canvas, ScreenRect area, const std::string& label, int scale);
void DrawPanel(Canvas& canvas, ScreenRect area);
ScreenRect Inset(ScreenRect area, int left, int top, int right, int bottom);
TextStyle LabelStyle(int scale);
// A golden cup on a plinth, centred on (centreX, centreY) (trophy.cpp).
void DrawTrophy(Canvas& canvas, int centreX, int centreY);

}  // namespace art
