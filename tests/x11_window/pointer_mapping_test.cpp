// On a 16:9 screen the scene is scaled by 900 / 768 and centred between black
// bands: the pointer xdotool moves must reach the game as scene pixels, and a
// pointer the game moves must land where the scaled scene puts it.
#include <gtest/gtest.h>

#include "tests/x11_window/game_window.h"
#include "tests/support/menu_points.h"

namespace {

constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 900;

struct ScenePoint {
  const char* where;
  int x;
  int y;
};

class ScaledScreen : public testsupport::GameWindowTest {
 protected:
  ScaledScreen() : GameWindowTest(kScreenWidth, kScreenHeight) {}
};

// Each point lies one scene pixel outside the Optionen button.
constexpr ScenePoint kJustOutsideOptions[] = {
    {"left of it", 264, 342},
    {"right of it", 756, 342},
    {"above it", 510, 299},
};

// Opposite corners of the Optionen button, the rectangle's own pixels.
constexpr ScenePoint kOptionsCorners[] = {
    {"top left corner", 265, 300},
    {"bottom right corner", 755, 384},
};

constexpr ScenePoint kHighscoreButton{"Highscore", 510, 430};
constexpr ScenePoint kBackCorner{"back area's bottom right corner", 945, 725};

TEST_F(ScaledScreen, ClicksActOnScenePixelsUpToTheButtonsEdges) {
  ASSERT_NO_FATAL_FAILURE(StartGameOnTheMenu());
  for (const ScenePoint& point : kJustOutsideOptions) Click(point.x, point.y);
  // Had any of those clicks opened a screen, this one would hit nothing there.
  Click(kHighscoreButton.x, kHighscoreButton.y);
  ASSERT_TRUE(WaitForScreen("highscore", "highscore-after-misses"))
      << "a click just outside the Optionen button changed the screen";
  for (const ScenePoint& corner : kOptionsCorners) {
    SCOPED_TRACE(corner.where);
    Click(kBackCorner.x, kBackCorner.y);
    ASSERT_TRUE(WaitForScreen("menu", "menu-again"));
    Click(corner.x, corner.y);
    ASSERT_TRUE(WaitForScreen("options", "options-from-corner"));
  }
  EXPECT_EQ(EndWithSigterm(), 0);
}

TEST_F(ScaledScreen, GunFollowsThePointerAndRecoilMovesItSixtyScaledScenePixelsUp) {
  ASSERT_NO_FATAL_FAILURE(StartGameOnTheMenu());
  Click(testsupport::kStartPoint.x, testsupport::kStartPoint.y);
  ASSERT_TRUE(WaitForScreen("play", "play"));
  // The gun stands exactly where the scene pixel under the pointer puts it.
  MoveTo(400, 400);
  EXPECT_TRUE(testsupport::XSession::WaitUntil([&] {
    return GunShownFor(Look("aimed"), 400, 400);
  })) << "the game does not see the pointer at scene pixel (400, 400)";
  const testsupport::ScreenPoint aimed = session.Pointer();
  const auto kicked = FireOnce();
  ASSERT_TRUE(kicked.has_value()) << "holding the left button fired no shot";
  EXPECT_EQ(kicked->x, aimed.x);
  EXPECT_NEAR(aimed.y - kicked->y, 60 * box.scale, 1.0);
  EXPECT_EQ(WaitForGaugeEntry(6, "gauge-after-shot"), 6);
  EXPECT_EQ(EndWithSigterm(), 0);
}

}  // namespace
