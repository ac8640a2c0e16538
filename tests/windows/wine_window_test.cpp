// The Windows game from the zip under wine, in a real X window with openbox:
// it finds the data beside itself, shows the menu, plays, and ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/window/game_window.h"
#include "tests/support/menu_points.h"

namespace {

using testsupport::kMagazineSize;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

constexpr testsupport::MenuPoint kStart = testsupport::kStartPoint;
constexpr testsupport::MenuPoint kExit = testsupport::kExitPoint;

class WindowsGame : public testsupport::GameWindowTest {
 protected:
  WindowsGame() : GameWindowTest(kScreenWidth, kScreenHeight) { nameDataFolder = false; }

  std::string GameLog() const {
    std::ifstream file(log);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
};

TEST_F(WindowsGame, StartFireEscapeAndExitWithStatusZero) {
  ASSERT_NO_FATAL_FAILURE(StartGameOnTheMenu());
  Click(kStart.x, kStart.y);
  ASSERT_TRUE(WaitForScreen("play", "play"));
  EXPECT_EQ(WaitForGaugeEntry(kMagazineSize, "gauge-full"), kMagazineSize);

  MoveTo(600, 500);
  ASSERT_TRUE(FireOnce().has_value()) << "holding the left button fired no shot";
  EXPECT_EQ(WaitForGaugeEntry(kMagazineSize - 1, "gauge-after-shot"), kMagazineSize - 1);

  EXPECT_TRUE(HoldKeyUntil("Escape", [&] {
    return ScreenShown(Look("menu-after-escape")) == "menu";
  })) << "Escape did not lead back to the menu";

  Click(kExit.x, kExit.y);
  const auto status = WaitForGameExit();
  ASSERT_TRUE(status.has_value()) << "the game did not end after a click on Beenden";
  EXPECT_EQ(*status, 0) << GameLog();
}

// As on Linux, F11 and Alt+Enter switch between a window and fullscreen;
// Alt+F4 ends the game with status 0.
TEST_F(WindowsGame, F11AndAltEnterSwitchAndAltF4EndsWithStatusZero) {
  ASSERT_NO_FATAL_FAILURE(StartGame({"--window"}));
  const auto widthBecomes = [&](int width) {
    return testsupport::XSession::WaitUntil([&] {
      const auto geometry = session.Geometry(window);
      return geometry.count("WIDTH") != 0 && geometry.at("WIDTH") == width;
    });
  };
  EXPECT_TRUE(widthBecomes(1024)) << "--window did not open a 1024 pixels wide window";
  session.Shell("xdotool key --window " + window + " F11");
  EXPECT_TRUE(widthBecomes(kScreenWidth)) << "F11 did not switch to fullscreen";
  session.Shell("xdotool key --window " + window + " alt+Return");
  EXPECT_TRUE(widthBecomes(1024)) << "Alt+Enter did not switch back to the window";
  session.Shell("xdotool key --window " + window + " alt+F4");
  const auto status = WaitForGameExit();
  ASSERT_TRUE(status.has_value()) << "the game did not end after Alt+F4";
  EXPECT_EQ(*status, 0) << GameLog();
}

// A logoff or shutdown (wine's end of the session sends the game's window
// WM_QUERYENDSESSION and WM_ENDSESSION) ends it with status 0, at once: a
// recording cannot be completed, so no part of it is left.
TEST_F(WindowsGame, TheEndOfTheSessionEndsItWithStatusZeroAndNoPartOfARecording) {
  const std::filesystem::path folder =
      std::filesystem::path(ZOZEZ_SCREENSHOT_DIR) / "recording-at-the-session-end";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ASSERT_NO_FATAL_FAILURE(StartGameOnTheMenu({"--record", "game.rec"}, folder.string()));
  const pid_t endSession = session.StartClient(
      {"env", "WINEPREFIX=" ZOZEZ_WINE_PREFIX, "WINEDEBUG=-all", "wineboot", "--end-session"});
  ASSERT_GT(endSession, 0);
  const auto status = WaitForGameExit();
  ASSERT_TRUE(status.has_value()) << "the game did not end with the session";
  EXPECT_EQ(*status, 0) << GameLog();
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "a part of the recording was left; " << GameLog();
  // The ended session's last processes go before the next test starts one.
  const pid_t wineserver = session.StartClient(
      {"env", "WINEPREFIX=" ZOZEZ_WINE_PREFIX, "wineserver", "--wait"});
  EXPECT_TRUE(testsupport::WaitForExit(wineserver, std::chrono::seconds(60)).has_value());
}

// Without its data folder the game says where it looked, and ends.
TEST_F(WindowsGame, WithoutTheDataFolderBesideItSaysSoAndEnds) {
  const std::filesystem::path alone =
      std::filesystem::path(ZOZEZ_SCREENSHOT_DIR) / "without-data";
  std::filesystem::remove_all(alone);
  std::filesystem::create_directories(alone);
  const std::filesystem::path game(ZOZEZ_UNPACKED_GAME);
  for (const auto& entry : std::filesystem::directory_iterator(game.parent_path())) {
    if (entry.is_regular_file()) std::filesystem::copy(entry.path(), alone);
  }
  session.GameEnvironment()["ZOZEZ_WINDOWS_GAME"] = (alone / game.filename()).string();
  ASSERT_TRUE(session.StartGame({}, log));
  const auto status = WaitForGameExit();
  ASSERT_TRUE(status.has_value()) << "the game without data did not end";
  EXPECT_EQ(*status, 1);
  EXPECT_NE(GameLog().find("zozez: no data folder with GFX/ found"), std::string::npos)
      << GameLog();
}

}  // namespace
