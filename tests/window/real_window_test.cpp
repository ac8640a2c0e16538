// The built game in a real X window: fullscreen on a screen that is not
// 1024 x 768, drawn, and ended by SIGTERM with status 0.
#include <gtest/gtest.h>

#include "tests/window/game_window.h"

namespace {

using testsupport::Screenshot;
using testsupport::XSession;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

class RealWindow : public testsupport::GameWindowTest {
 protected:
  RealWindow() : GameWindowTest(kScreenWidth, kScreenHeight) {}
};

TEST_F(RealWindow, CoversTheScreenDrawsFramesAndEndsOnSigterm) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_TRUE(CoversTheScreen())
      << "the window does not cover the " << kScreenWidth << " x " << kScreenHeight << " screen";
  ASSERT_TRUE(WaitForScreen("menu", "fullscreen"));
  const Screenshot shot = Look("fullscreen");
  ASSERT_EQ(shot.width, kScreenWidth);
  // The 4:5 screen letterboxes the 4:3 scene: black bands above and below.
  const testsupport::Rgb8 band = shot.At(kScreenWidth / 2, 5);
  EXPECT_EQ(band.red + band.green + band.blue, 0);
  EXPECT_EQ(EndWithSigterm(), 0);
}

TEST_F(RealWindow, WindowOptionOpensAResizableWindow) {
  ASSERT_NO_FATAL_FAILURE(StartGame({"--window"}));
  const auto geometry = session.Geometry(window);
  EXPECT_EQ(geometry.at("WIDTH"), 1024);
  EXPECT_EQ(geometry.at("HEIGHT"), 768);
  session.Shell("xdotool key --window " + window + " F11");
  EXPECT_TRUE(XSession::WaitUntil([&] {
    return session.Geometry(window).at("WIDTH") == kScreenWidth;
  })) << "F11 did not switch to fullscreen";
  EXPECT_EQ(EndWithSigterm(), 0);
}

}  // namespace
