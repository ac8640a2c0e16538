// The built game in a real X window: fullscreen on a screen that is not
// 1024 x 768, drawn, ended by SIGTERM with status 0, and ended when its X
// server goes away; and on a bare X server with no window manager.
#include <gtest/gtest.h>

#include "tests/x11_window/game_window.h"
#include "tests/support/menu_points.h"

namespace {

using testsupport::Screenshot;
using testsupport::WindowManager;
using testsupport::XSession;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

class RealWindow : public testsupport::GameWindowTest {
 protected:
  RealWindow() : GameWindowTest(kScreenWidth, kScreenHeight) {}
};

TEST_F(RealWindow, CoversTheScreenDrawsFramesAndEndsOnSigterm) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_TRUE(CoversTheScreen()) << "the window does not cover the " << kScreenWidth << " x "
                                 << kScreenHeight << " screen";
  ASSERT_TRUE(WaitForScreen("menu", "fullscreen"));
  const Screenshot shot = Look("fullscreen");
  ASSERT_EQ(shot.width, kScreenWidth);
  // The 4:5 screen letterboxes the 4:3 scene: black bands above and below.
  const testsupport::Rgb8 band = shot.At(kScreenWidth / 2, 5);
  EXPECT_EQ(band.red + band.green + band.blue, 0);
  EXPECT_EQ(EndWithSigterm(), 0);
}

TEST_F(RealWindow, WindowOptionOpensAWindowThatF11AndAltEnterSwitch) {
  ASSERT_NO_FATAL_FAILURE(StartGame({"--window"}));
  const auto geometry = session.Geometry(window);
  EXPECT_EQ(geometry.at("WIDTH"), 1024);
  EXPECT_EQ(geometry.at("HEIGHT"), 768);
  const auto widthBecomes = [&](int width) {
    return XSession::WaitUntil([&] { return session.Geometry(window).at("WIDTH") == width; });
  };
  session.Shell("xdotool key --window " + window + " F11");
  EXPECT_TRUE(widthBecomes(kScreenWidth)) << "F11 did not switch to fullscreen";
  session.Shell("xdotool key --window " + window + " alt+Return");
  EXPECT_TRUE(widthBecomes(1024)) << "Alt+Enter did not switch back to the window";
  session.Shell("xdotool key --window " + window + " alt+Return");
  EXPECT_TRUE(widthBecomes(kScreenWidth)) << "Alt+Enter did not switch to fullscreen";
  EXPECT_EQ(EndWithSigterm(), 0);
}

// However the window comes, the window manager may resize it as it may the
// one --window opens: the same size limits, none that pin it at 1024 x 768.
class LeavingFullscreen : public RealWindow, public ::testing::WithParamInterface<const char*> {};

TEST_P(LeavingFullscreen, GivesAResizableWindowAsTheWindowOptionDoes) {
  ASSERT_NO_FATAL_FAILURE(StartGame({"--window"}));
  const std::string windowOptionLimits = session.SizeLimits(window);
  EXPECT_EQ(EndWithSigterm(), 0);

  ASSERT_NO_FATAL_FAILURE(StartGameOnTheMenu());
  session.Shell("xdotool key --window " + window + " " + GetParam());
  const auto sizeBecomes = [&](int width, int height) {
    return XSession::WaitUntil([&] {
      const auto geometry = session.Geometry(window);
      return geometry.at("WIDTH") == width && geometry.at("HEIGHT") == height;
    });
  };
  ASSERT_TRUE(sizeBecomes(1024, 768)) << GetParam() << " did not switch to a window";
  EXPECT_TRUE(XSession::WaitUntil([&] { return session.SizeLimits(window) == windowOptionLimits; }))
      << "size limits after " << GetParam() << ":\n"
      << session.SizeLimits(window) << "with --window:\n"
      << windowOptionLimits;
  session.Shell("xdotool windowsize " + window + " 1100 900");
  EXPECT_TRUE(sizeBecomes(1100, 900)) << "the window did not take a new size";
  EXPECT_EQ(EndWithSigterm(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, LeavingFullscreen, ::testing::Values("F11", "alt+Return"),
                         [](const auto& info) {
                           return std::string(info.index == 0 ? "F11" : "AltEnter");
                         });

// Without its display the game can only end, but it must end: neither abort
// in its exit handlers nor spin there for ever.
TEST_F(RealWindow, EndsWithoutASignalWhenTheXServerGoesAway) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_TRUE(WaitForScreen("menu", "before-the-server-ends"));
  session.StopServer();
  const auto status = WaitForGameExit();
  ASSERT_TRUE(status.has_value()) << "the game still runs without its X server";
  EXPECT_LT(*status, 128) << "the game ended by signal " << *status - 128 << "; game log: " << log;
}

// Nobody answers SDL's requests to go fullscreen or back, so the game puts
// its window where it draws: the whole scene shows, clicks land where they
// aim, and F11 switches to a window and back.
class WithoutWindowManager : public testsupport::GameWindowTest {
 protected:
  WithoutWindowManager() : GameWindowTest(kScreenWidth, kScreenHeight, WindowManager::None) {}
};

TEST_F(WithoutWindowManager, TheGameCoversTheScreenClicksLandAndF11SwitchesBothWays) {
  ASSERT_NO_FATAL_FAILURE(StartGameOnTheMenu());
  Click(testsupport::kOptionsPoint.x, testsupport::kOptionsPoint.y);
  ASSERT_TRUE(WaitForScreen("options", "options-without-manager"));
  const auto widthBecomes = [&](int width) {
    return XSession::WaitUntil([&] { return session.Geometry(window).at("WIDTH") == width; });
  };
  session.Shell("xdotool key --window " + window + " F11");
  EXPECT_TRUE(widthBecomes(1024)) << "F11 did not switch to a window";
  const auto geometry = session.Geometry(window);
  EXPECT_EQ(geometry.at("HEIGHT"), 768);
  EXPECT_EQ(geometry.at("X"), (kScreenWidth - 1024) / 2);
  session.Shell("xdotool key --window " + window + " F11");
  EXPECT_TRUE(CoversTheScreen()) << "F11 did not switch back to fullscreen";
  EXPECT_TRUE(WaitForScreen("options", "options-fullscreen-again"));
  EXPECT_EQ(EndWithSigterm(), 0);
}

// Left to itself SDL sends a software renderer's drawing through a GL
// texture, which without a window manager would keep the window's first size.
TEST_F(WithoutWindowManager, TheSoftwareRendererAloneShowsTheWholeScene) {
  session.GameEnvironment().erase("SDL_FRAMEBUFFER_ACCELERATION");
  ASSERT_NO_FATAL_FAILURE(StartGameOnTheMenu());
  EXPECT_EQ(EndWithSigterm(), 0);
}

}  // namespace
