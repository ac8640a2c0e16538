#pragma once
// The four screens around play: a background each and clickable rectangles.
#include <cstdint>

#include "app/menu_layout.h"

bool PointInRect(ScreenRect rect, int32_t x, int32_t y);

extern ScreenRect StartRect;
extern ScreenRect OptionsRect;
extern ScreenRect HighscoreRect;
extern ScreenRect CreditsRect;
extern ScreenRect ExitRect;
extern ScreenRect HighscoreBackRect;
extern ScreenRect OptionToggle1Rect;
extern ScreenRect OptionToggle2Rect;
extern ScreenRect OptionsBackRect;
extern ScreenRect CreditsBackRect;

// Start-up steps.
void LoadBackgrounds();
void SetScreenRects();

// The input branches act once per press of the left button.
void MenuInput();
void HighscoreInput();
void OptionsInput();
void CreditsInput();

void RenderMenu();
void RenderHighscore();
void RenderOptions();
void RenderCredits();
