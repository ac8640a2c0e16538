#pragma once
// Where a test clicks a menu button: the middle of the rectangle the game
// clicks on (app/menu_layout.h), so a test cannot miss a moved button.
#include "app/menu_layout.h"

namespace testsupport {

struct MenuPoint {
  int x;
  int y;
};

constexpr MenuPoint MiddleOf(const ScreenRect& button) {
  return {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
}

inline constexpr MenuPoint kStartPoint = MiddleOf(menu_layout::kStart);
inline constexpr MenuPoint kOptionsPoint = MiddleOf(menu_layout::kOptions);
inline constexpr MenuPoint kHighscorePoint = MiddleOf(menu_layout::kHighscore);
inline constexpr MenuPoint kCreditsPoint = MiddleOf(menu_layout::kCredits);
inline constexpr MenuPoint kExitPoint = MiddleOf(menu_layout::kExit);

}  // namespace testsupport
