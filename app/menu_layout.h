#pragma once
// Where the menu screens' buttons lie: the game clicks on these rectangles and
// the art generator draws each button under its own, so the two cannot drift.
#include <cstdint>

// A clickable rectangle; all four edges belong to it (inclusive right and
// bottom, unlike platform::Rect and a target's HitBox).
struct ScreenRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

namespace menu_layout {

// The main menu.
inline constexpr ScreenRect kStart{370, 205, 650, 290};
inline constexpr ScreenRect kOptions{265, 300, 755, 385};
inline constexpr ScreenRect kHighscore{215, 385, 805, 470};
inline constexpr ScreenRect kCredits{325, 480, 700, 565};
inline constexpr ScreenRect kExit{305, 570, 735, 655};
// The options screen's two switches.
inline constexpr ScreenRect kFirstOptionToggle{740, 260, 830, 325};
inline constexpr ScreenRect kSoundToggle{740, 425, 830, 490};
// The back button of the highscore, options and credits screens.
inline constexpr ScreenRect kBack{555, 640, 945, 725};

}  // namespace menu_layout
