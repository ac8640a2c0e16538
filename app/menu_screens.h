#pragma once
// The four screens around play: a background each and clickable rectangles.
#include <cstdint>

#include "app/menu_layout.h"

bool PointInRect(ScreenRect rect, int32_t x, int32_t y);

// The ten clickable rectangles, where the buttons of the pictures lie.
inline constexpr const ScreenRect& StartRect = menu_layout::kStart;
inline constexpr const ScreenRect& OptionsRect = menu_layout::kOptions;
inline constexpr const ScreenRect& HighscoreRect = menu_layout::kHighscore;
inline constexpr const ScreenRect& CreditsRect = menu_layout::kCredits;
inline constexpr const ScreenRect& ExitRect = menu_layout::kExit;
inline constexpr const ScreenRect& HighscoreBackRect = menu_layout::kBack;
inline constexpr const ScreenRect& OptionToggle1Rect = menu_layout::kFirstOptionToggle;
inline constexpr const ScreenRect& OptionToggle2Rect = menu_layout::kSoundToggle;
inline constexpr const ScreenRect& OptionsBackRect = menu_layout::kBack;
inline constexpr const ScreenRect& CreditsBackRect = menu_layout::kBack;

// Start-up step.
void LoadBackgrounds();

// The input branches act once per press of the left button.
void MenuInput();
void HighscoreInput();
void OptionsInput();
void CreditsInput();

void RenderMenu();
void RenderHighscore();
void RenderOptions();
void RenderCredits();
