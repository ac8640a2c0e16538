// The Windows game from the zip under wine, in a real X window with openbox:
// it finds the data beside itself, shows the menu, plays, and ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/x11_window/game_window.h"
#include "tests/support/menu_points.h"

namespace {

namespace fs = std::filesystem;
using testsupport::kMagazineSize;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

constexpr testsupport::MenuPoint kStart = testsupport::kStartPoint;
constexpr testsupport::MenuPoint kExit = testsupport::kExitPoint;

std::string TextOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The path of a file on wine's drive Z:, which is the Linux root.
std::string OnDriveZ(const fs::path& path) {
  std::string windows = "Z:" + path.string();
  std::replace(windows.begin(), windows.end(), '/', '\\');
  return windows;
}

class WindowsGame : public testsupport::GameWindowTest {
 protected:
  WindowsGame() : GameWindowTest(kScreenWidth, kScreenHeight) {
    nameDataFolder = false;
    // Wine reads the Linux side's names and arguments in the locale's letters.
    session.GameEnvironment()["LC_ALL"] = "C.UTF-8";
  }

  std::string GameLog() const { return TextOf(log); }

  // A copy of the unpacked game, its data beside it, in `folder`, which the
  // tests start from then on.
  fs::path PlayFromACopyIn(const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(fs::path(ZOZEZ_UNPACKED_GAME).parent_path(), folder, fs::copy_options::recursive);
    session.GameEnvironment()["ZOZEZ_WINDOWS_GAME"] = (folder / "zozez.exe").string();
    return folder;
  }

  // What the open box captioned Error says, one text a line.
  std::string BoxText() {
    std::string text = session.Shell("env ZOZEZ_WINE_PREFIX='" ZOZEZ_WINE_PREFIX
                                     "' LC_ALL=C.UTF-8 '" ZOZEZ_WINE_RUN "' '" ZOZEZ_BOX_TEXT
                                     "' Error 2>/dev/null");
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
  }

  // Starts the game, which fails before its window opens: a box captioned
  // Error says the lines `said`, and its OK ends the game with status 1.
  void ExpectABoxSayingAndStatus1(const std::vector<std::string>& arguments,
                                  const std::vector<std::string>& said) {
    ASSERT_TRUE(session.StartGame(arguments, log));
    const std::string box = session.FindBox("Error");
    ASSERT_FALSE(box.empty()) << "no box captioned Error; " << GameLog();
    const std::string text = BoxText();
    for (const std::string& line : said) {
      EXPECT_NE(text.find(line + "\n"), std::string::npos) << "the box says: " << text;
    }
    session.PressOk(box);
    const auto status = testsupport::WaitForExit(session.Game(), std::chrono::seconds(30));
    ASSERT_TRUE(status.has_value()) << "the game did not end after OK";
    session.ForgetGame();
    EXPECT_EQ(*status, 1) << GameLog();
  }

  // From the menu: starts play, fires a shot, returns to the menu and ends
  // the game with a click on Beenden.
  void PlayAShotAndExit() {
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
};

TEST_F(WindowsGame, StartFireEscapeAndExitWithStatusZero) {
  ASSERT_NO_FATAL_FAILURE(StartGameOnTheMenu());
  ASSERT_NO_FATAL_FAILURE(PlayAShotAndExit());
}

// Unpacked into a folder named in letters outside ASCII, with spaces, the
// game finds its data and plays; a recording named so is written under
// exactly that name, and replays.
TEST_F(WindowsGame, FromAFolderInAnyLettersItPlaysAndRecordsUnderExactlyTheNameGiven) {
  const fs::path place = fs::path(ZOZEZ_SCREENSHOT_DIR) / "Spiele \xC3\x84";
  PlayFromACopyIn(place / "Z\xC3\xB6zez \xC3\x9Fpiel");
  const fs::path records = place /
                           "\xC3\x9C"
                           "bungen";
  fs::create_directories(records);
  const std::string name =
      "\xC3\x9C"
      "bung \xC3\x9F.rec";
  ASSERT_NO_FATAL_FAILURE(StartGameOnTheMenu({"--record", name}, records.string()));
  ASSERT_NO_FATAL_FAILURE(PlayAShotAndExit());
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(records))
    names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{name});

  ASSERT_TRUE(session.StartGame({"--timedemo", name}, log, records.string()));
  const auto status = testsupport::WaitForExit(session.Game(), std::chrono::seconds(60));
  ASSERT_TRUE(status.has_value()) << "the replay did not end";
  session.ForgetGame();
  EXPECT_EQ(*status, 0) << GameLog();
  EXPECT_NE(GameLog().find(" frames per second"), std::string::npos) << GameLog();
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
  EXPECT_TRUE(std::filesystem::is_empty(folder))
      << "a part of the recording was left; " << GameLog();
  // The ended session's last processes go before the next test starts one.
  const pid_t wineserver =
      session.StartClient({"env", "WINEPREFIX=" ZOZEZ_WINE_PREFIX, "wineserver", "--wait"});
  EXPECT_TRUE(testsupport::WaitForExit(wineserver, std::chrono::seconds(60)).has_value());
}

// The game speaks the user's interface language: wine under the C locale
// is an American English Windows, so English; --language de makes it German.
struct SpokenCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* menu;
  const char* other;
};

void PrintTo(const SpokenCase& c, std::ostream* out) { *out << c.name; }

class WindowsGameLanguage : public WindowsGame, public ::testing::WithParamInterface<SpokenCase> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(WindowsGame::SetUp());
    ASSERT_NO_FATAL_FAILURE(LoadPicture("en/BG_Menu.bmp"));
  }
};

TEST_P(WindowsGameLanguage, TheMenuShowsThatLanguagesPicture) {
  const SpokenCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartGameOnTheMenu(c.arguments));
  testsupport::Screenshot shot;
  const bool shown = testsupport::XSession::WaitUntil([&] {
    shot = Look("menu");
    return SceneShare(shot, c.menu) > testsupport::kExactly;
  });
  EXPECT_TRUE(shown) << c.menu << " shows " << SceneShare(shot, c.menu) << " of its pixels";
  EXPECT_LT(SceneShare(shot, c.other), SceneShare(shot, c.menu));
  session.Shell("xdotool key --window " + window + " alt+F4");
  const auto status = WaitForGameExit();
  ASSERT_TRUE(status.has_value()) << "the game did not end after Alt+F4";
  EXPECT_EQ(*status, 0) << GameLog();
}

INSTANTIATE_TEST_SUITE_P(
    Languages, WindowsGameLanguage,
    ::testing::Values(SpokenCase{"InterfaceLanguage", {}, "en/BG_Menu.bmp", "BG_Menu.bmp"},
                      SpokenCase{"LanguageOption", {"--language", "de"}, "BG_Menu.bmp",
                                 "en/BG_Menu.bmp"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without its data folder the game says where it looked, in a box and on
// stderr, and ends. (Wine is an English Windows: the game speaks English.)
TEST_F(WindowsGame, WithoutTheDataFolderBesideItSaysSoAndEnds) {
  const fs::path alone = PlayFromACopyIn(fs::path(ZOZEZ_SCREENSHOT_DIR) / "ohne Daten \xC3\x84");
  fs::remove_all(alone / "data");
  ASSERT_NO_FATAL_FAILURE(ExpectABoxSayingAndStatus1(
      {}, {"Could not find the data folder (GFX). Searched in:", OnDriveZ(alone)}));
  EXPECT_NE(GameLog().find("zozez: no data folder with GFX/ found; searched " + OnDriveZ(alone)),
            std::string::npos)
      << GameLog();
}

// The data folder is refused for a recording however the path spells it:
// Windows finds DATA\gfx\font.BMP as data\GFX\Font.bmp.
TEST_F(WindowsGame, ARecordingIntoTheDataFolderInOtherLettersIsRefusedAndThePictureStays) {
  const fs::path folder = PlayFromACopyIn(fs::path(ZOZEZ_SCREENSHOT_DIR) / "guarded data");
  const fs::path font = folder / "data" / "GFX" / "Font.bmp";
  const std::string before = TextOf(font);
  const std::string otherLetters = OnDriveZ(folder / "DATA" / "gfx" / "font.BMP");
  ASSERT_NO_FATAL_FAILURE(ExpectABoxSayingAndStatus1(
      {"--record", otherLetters},
      {"Could not create the recording in the data folder", otherLetters}));
  EXPECT_NE(GameLog().find("will not record into " + otherLetters), std::string::npos) << GameLog();
  EXPECT_EQ(TextOf(font), before) << "the picture was changed";
}

// A video system that cannot start is shown in a box too: the game is
// started by a double-click, with no console to read.
TEST_F(WindowsGame, AVideoFailureIsShownInABox) {
  session.GameEnvironment()["SDL_VIDEODRIVER"] = "none-such";
  ASSERT_NO_FATAL_FAILURE(ExpectABoxSayingAndStatus1({}, {"Could not start the display"}));
  EXPECT_NE(GameLog().find("no usable display (SDL_VIDEODRIVER=none-such)"), std::string::npos)
      << GameLog();
}

}  // namespace
