// The built game in a real X window: fullscreen on a screen that is not
// 1024 x 768, drawn, and ended by SIGTERM with status 0.
#include <gtest/gtest.h>

#include "tests/window/x_session.h"

namespace {

using testsupport::Screenshot;
using testsupport::XSession;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

class RealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(ZOZEZ_SCREENSHOT_DIR);
    log = std::string(ZOZEZ_SCREENSHOT_DIR) + "/" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
    std::filesystem::remove(log);
    ASSERT_TRUE(session.Start()) << "Xvfb with openbox could not be started";
  }

  void StartGame(std::vector<std::string> arguments = {}) {
    arguments.insert(arguments.end(), {"--data", ZOZEZ_DATA_PATH});
    ASSERT_TRUE(session.StartGame(arguments, log));
    window = session.FindGameWindow();
    ASSERT_FALSE(window.empty()) << "no window titled Zozez appeared; game log: " << log;
  }

  int EndWithSigterm() {
    kill(session.Game(), SIGTERM);
    const auto status = testsupport::WaitForExit(session.Game(), std::chrono::seconds(10));
    EXPECT_TRUE(status.has_value()) << "the game did not end after SIGTERM";
    if (status) session.ForgetGame();
    return status.value_or(-1);
  }

  XSession session{kScreenWidth, kScreenHeight};
  std::string log;
  std::string window;
};

TEST_F(RealWindow, CoversTheScreenDrawsFramesAndEndsOnSigterm) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_TRUE(XSession::WaitUntil([&] {
    const auto geometry = session.Geometry(window);
    return geometry.at("WIDTH") == kScreenWidth && geometry.at("HEIGHT") == kScreenHeight;
  })) << "the window does not cover the " << kScreenWidth << " x " << kScreenHeight << " screen";
  const Screenshot shot = session.Capture();
  ASSERT_EQ(shot.width, kScreenWidth);
  session.SavePng(std::string(ZOZEZ_SCREENSHOT_DIR) + "/fullscreen.png");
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
