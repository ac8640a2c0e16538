// What a desktop does to the built game, and how the game must end then: no
// display at all, its window destroyed by another program, a window made
// huge, and the signals of a logout or Ctrl+C, also while a message box waits
// for its OK. Never hanging, never ended by a signal.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/menu_points.h"
#include "tests/x11_window/data_copy.h"
#include "tests/x11_window/game_window.h"

namespace {

namespace fs = std::filesystem;
using testsupport::XSession;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
// Generous: a deadline only tells "ends" from "hangs".
constexpr auto kDeadline = std::chrono::seconds(10);
constexpr int kMaxWindowSide = 8192;

std::vector<std::string> LinesOf(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

std::string TextOf(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

// A fresh folder under the temporary one, named for the running test.
fs::path TestFolder(const std::string& purpose) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name =
      std::string("zozez-") + test->name() + "-" + purpose + "-" + std::to_string(getpid());
  std::replace(name.begin(), name.end(), '/', '_');
  const fs::path folder = fs::temp_directory_path() / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// --- no display ---

struct NoDisplayCase {
  const char* name;
  const char* display;      // null: DISPLAY unset
  const char* videoDriver;  // SDL_VIDEODRIVER; null: unset
  // What the line must name as the place the display was sought.
  const char* sought;
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) { *out << c.name; }

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

// Nothing else may stand in for the display either: no Wayland compositor,
// no video driver without a screen. The line names where the display was
// sought: the driver asked for, else the X display; where an X display
// answers, the failure is shown in a box there too.
TEST_P(NoDisplay, EndsWithStatus1AndOneLineOnStderr) {
  const char* display = GetParam().display;
  XSession answering(640, 480, testsupport::WindowManager::None);
  const bool answers = display && std::string(display) == "answering";
  if (answers) {
    ASSERT_TRUE(answering.Start()) << "Xvfb could not be started";
    display = answering.Display().c_str();
  } else if (display && fs::exists(std::string("/tmp/.X11-unix/X") + (display + 1))) {
    GTEST_SKIP() << "an X server answers on " << display;
  }
  const fs::path folder = TestFolder("runtime");
  const std::string log = folder / "game.log";
  std::vector<std::string> argv = {"env",
                                   "-u",
                                   "DISPLAY",
                                   "-u",
                                   "WAYLAND_DISPLAY",
                                   "-u",
                                   "WAYLAND_SOCKET",
                                   "-u",
                                   "SDL_VIDEODRIVER",
                                   "XDG_RUNTIME_DIR=" + (folder / "empty").string()};
  fs::create_directories(folder / "empty");
  // In English: the line read below.
  argv.insert(argv.end(), {"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=en_US.UTF-8"});
  if (display) argv.push_back(std::string("DISPLAY=") + display);
  if (GetParam().videoDriver) {
    argv.push_back(std::string("SDL_VIDEODRIVER=") + GetParam().videoDriver);
  }
  argv.insert(argv.end(), {ZOZEZ_GAME_PATH, "--data", ZOZEZ_DATA_PATH});
  const pid_t game = testsupport::Spawn(
      argv,
      {{"SDL_AUDIODRIVER", "dummy"},
       {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" ZOZEZ_LSAN_SUPPRESSIONS}},
      log);
  ASSERT_GT(game, 0);
  // An X server that answers shows the failure's box, though the game's
  // window cannot open: its OK ends the game.
  if (answers) {
    const std::string box = answering.FindBox("Error");
    EXPECT_FALSE(box.empty()) << "no box on the display that answers; " << TextOf(log);
    answering.PressOk(box);
  }
  const auto status = testsupport::WaitForExit(game, kDeadline);
  if (!status) testsupport::Stop(game);
  ASSERT_TRUE(status.has_value()) << "the game runs on without a display";
  EXPECT_EQ(*status, 1);
  const auto lines = LinesOf(log);
  ASSERT_EQ(lines.size(), 1u) << TextOf(log);
  EXPECT_NE(lines[0].find("no usable display (" + std::string(GetParam().sought)),
            std::string::npos)
      << lines[0];
  fs::remove_all(folder);
}

// "answering": an X server of the test's own answers on DISPLAY.
INSTANTIATE_TEST_SUITE_P(
    DisplayUnsetSilentOrNotAskedFor, NoDisplay,
    ::testing::Values(
        NoDisplayCase{"Unset", nullptr, nullptr, "DISPLAY is not set"},
        NoDisplayCase{"NothingListens", ":999", nullptr, "DISPLAY=:999 does not answer"},
        NoDisplayCase{"EmptyDriverNothingListens", ":999", "", "DISPLAY=:999 does not answer"},
        NoDisplayCase{"UnknownDriver", "answering", "nonsense", "SDL_VIDEODRIVER=nonsense)"},
        NoDisplayCase{"WaylandWithoutCompositor", "answering", "wayland",
                      "SDL_VIDEODRIVER=wayland)"},
        NoDisplayCase{"X11DriverNothingListens", ":999", "x11",
                      "SDL_VIDEODRIVER=x11, DISPLAY=:999 does not answer"},
        NoDisplayCase{"NewlineInTheDriverIsShownEscaped", "answering", "bad\nforged",
                      "SDL_VIDEODRIVER=bad\\nforged)"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the window and the signals ---

// The game with Shot.wav missing shows a box captioned "AddSound" at start-up
// and one captioned "PlaySoundEffect" on every shot.
class DesktopEnd : public testsupport::GameWindowTest {
 protected:
  DesktopEnd() : GameWindowTest(kScreenWidth, kScreenHeight) {}

  std::optional<int> WaitForGameExit() {
    const auto status = testsupport::WaitForExit(session.Game(), kDeadline);
    if (status) session.ForgetGame();
    return status;
  }

  // Sends the signal and expects the game to end with status 0.
  void ExpectEndWithStatus0On(int signal) {
    ASSERT_EQ(kill(session.Game(), signal), 0);
    const auto status = WaitForGameExit();
    ASSERT_TRUE(status.has_value()) << "the game did not end; game log: " << log;
    EXPECT_EQ(*status, 0) << (*status > 128 ? "ended by a signal" : "") << "; " << TextOf(log);
  }

  bool CatchesSignal(int signal) {
    std::ifstream status("/proc/" + std::to_string(session.Game()) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("SigCgt:", 0) == 0) {
        return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
      }
    }
    return false;
  }

  void StartGameWithoutShotSound() {
    ASSERT_TRUE(dataWithoutShot.Remove("SFX/Shot.wav"));
    ASSERT_TRUE(session.StartGame({"--data", dataWithoutShot.Root().string()}, log));
  }

  testsupport::DataCopy dataWithoutShot;
};

// Menu: nothing is drawn while the frame does not change. Play: every frame
// is drawn into the window that is no more.
enum class DestroyedDuring { MenuInAWindow, PlayFullscreen };

void PrintTo(DestroyedDuring when, std::ostream* out) {
  *out << (when == DestroyedDuring::MenuInAWindow ? "MenuInAWindow" : "PlayFullscreen");
}

class DestroyedWindow : public DesktopEnd, public ::testing::WithParamInterface<DestroyedDuring> {};

TEST_P(DestroyedWindow, EndsTheGameAsACloseRequestDoes) {
  if (GetParam() == DestroyedDuring::MenuInAWindow) {
    ASSERT_NO_FATAL_FAILURE(StartGame({"--window"}));
  } else {
    ASSERT_NO_FATAL_FAILURE(StartGameOnTheMenu());
    Click(testsupport::kStartPoint.x, testsupport::kStartPoint.y);
    ASSERT_TRUE(WaitForScreen("play", "play"));
  }
  session.Shell("xdotool windowclose " + window + " 2>/dev/null");
  const auto status = WaitForGameExit();
  ASSERT_TRUE(status.has_value()) << "the game hangs without its window; game log: " << log;
  EXPECT_EQ(*status, 0) << TextOf(log);
}

INSTANTIATE_TEST_SUITE_P(Desktop, DestroyedWindow,
                         ::testing::Values(DestroyedDuring::MenuInAWindow,
                                           DestroyedDuring::PlayFullscreen));

// A window manager holds the window to its maximum size; without one the
// game asks the window back within it.
class HugeWindow : public testsupport::GameWindowTest,
                   public ::testing::WithParamInterface<testsupport::WindowManager> {
 protected:
  HugeWindow() : GameWindowTest(kScreenWidth, kScreenHeight, GetParam()) {}
};

TEST_P(HugeWindow, IsBoundedAndTheGameDrawsOn) {
  ASSERT_NO_FATAL_FAILURE(StartGame({"--window"}));
  session.Shell("xdotool windowsize " + window + " 32767 32767");
  std::map<std::string, int> geometry;
  EXPECT_TRUE(XSession::WaitUntil([&] {
    geometry = session.Geometry(window);
    return geometry["WIDTH"] > 1024 && geometry["WIDTH"] <= kMaxWindowSide &&
           geometry["HEIGHT"] <= kMaxWindowSide;
  })) << "the window was not resized within "
      << kMaxWindowSide << " x " << kMaxWindowSide << ": " << geometry["WIDTH"] << " x "
      << geometry["HEIGHT"];
  // Some frames at that size, then fullscreen: the menu must still be drawn.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  session.Shell("xdotool key --window " + window + " F11");
  ASSERT_TRUE(CoversTheScreen()) << "F11 did not switch to fullscreen; game log: " << log;
  EXPECT_TRUE(WaitForScreen("menu", "menu-after-huge-window"));
  EXPECT_EQ(EndWithSigterm(), 0);
}

INSTANTIATE_TEST_SUITE_P(Desktop, HugeWindow,
                         ::testing::Values(testsupport::WindowManager::Openbox,
                                           testsupport::WindowManager::None),
                         [](const auto& info) {
                           return info.param == testsupport::WindowManager::None ? "NoManager"
                                                                                 : "Openbox";
                         });

struct EndSignal {
  const char* name;
  int number;
};

void PrintTo(const EndSignal& s, std::ostream* out) { *out << s.name; }

const auto kEndSignals = ::testing::Values(
    EndSignal{"SIGTERM", SIGTERM}, EndSignal{"SIGHUP", SIGHUP}, EndSignal{"SIGINT", SIGINT});
const auto kSignalName = [](const auto& info) { return std::string(info.param.name); };

class SignalEnds : public DesktopEnd, public ::testing::WithParamInterface<EndSignal> {};

// As soon as the game catches the signal, before its window and menu show.
TEST_P(SignalEnds, TheStartUpWithStatus0) {
  ASSERT_TRUE(session.StartGame({"--data", ZOZEZ_DATA_PATH}, log));
  ASSERT_TRUE(XSession::WaitUntil([&] { return CatchesSignal(GetParam().number); }, 10000))
      << "the game never catches " << GetParam().name;
  ExpectEndWithStatus0On(GetParam().number);
}

TEST_P(SignalEnds, TheGameWithAMessageBoxOpenWithStatus0) {
  ASSERT_NO_FATAL_FAILURE(StartGameWithoutShotSound());
  const std::string startUpBox = session.FindBox("AddSound");
  ASSERT_FALSE(startUpBox.empty()) << "no box for the missing Shot.wav; game log: " << log;
  session.PressOk(startUpBox);
  window = session.FindGameWindow();
  ASSERT_TRUE(CoversTheScreen()) << "the game window does not cover the screen";
  ASSERT_TRUE(WaitForScreen("menu", "menu"));
  Click(testsupport::kStartPoint.x, testsupport::kStartPoint.y);
  ASSERT_TRUE(WaitForScreen("play", "play"));
  MoveTo(512, 400);
  session.PressButton(testsupport::kLeftButton);
  const std::string shotBox = session.FindBox("PlaySoundEffect");
  session.ReleaseButton(testsupport::kLeftButton);
  ASSERT_FALSE(shotBox.empty()) << "no box for the shot without a sound; game log: " << log;
  ExpectEndWithStatus0On(GetParam().number);
  EXPECT_TRUE(session.BoxGone("PlaySoundEffect")) << "the box outlived the game";
}

INSTANTIATE_TEST_SUITE_P(Desktop, SignalEnds, kEndSignals, kSignalName);

TEST_F(DesktopEnd, SighupWithTheStartUpBoxOpenEndsTheGameWithStatus0) {
  ASSERT_NO_FATAL_FAILURE(StartGameWithoutShotSound());
  ASSERT_FALSE(session.FindBox("AddSound").empty()) << "no box for the missing Shot.wav";
  ExpectEndWithStatus0On(SIGHUP);
  EXPECT_TRUE(session.BoxGone("AddSound")) << "the box outlived the game";
}

// --- a display that never answers ---

// An X display that takes the game's connection and never replies: the
// game waits in its start-up until an end signal ends it.
class SilentDisplay {
 public:
  SilentDisplay() {
    fs::create_directories("/tmp/.X11-unix");
    for (int number = 500 + getpid() % 400; number < 1000 && listener_ < 0; ++number) {
      const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
      if (fs::exists(path) || fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
      const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
      if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
          listen(listener, 4) == 0) {
        listener_ = listener;
        path_ = path;
        display_ = ":" + std::to_string(number);
      } else {
        close(listener);
      }
    }
  }
  ~SilentDisplay() {
    if (client_ >= 0) close(client_);
    if (listener_ >= 0) close(listener_);
    if (!path_.empty()) fs::remove(path_);
  }
  const std::string& Display() const { return display_; }

  // Waits for the game's connection and the first bytes of its request.
  bool Connected() {
    pollfd incoming{listener_, POLLIN, 0};
    if (listener_ < 0 || poll(&incoming, 1, 10000) != 1) return false;
    client_ = accept(listener_, nullptr, nullptr);
    pollfd request{client_, POLLIN, 0};
    return client_ >= 0 && poll(&request, 1, 10000) == 1;
  }

 private:
  int listener_ = -1;
  int client_ = -1;
  std::string path_;
  std::string display_;
};

class StartUpEnds : public ::testing::TestWithParam<EndSignal> {};

// The start-up waits on the display with a recording's file open: the
// signal ends the game with status 0, and no part of the recording stays.
TEST_P(StartUpEnds, WhileTheDisplayDoesNotAnswer) {
  SilentDisplay display;
  ASSERT_FALSE(display.Display().empty()) << "no free display number for a silent display";
  const fs::path folder = TestFolder("silent");
  const pid_t game = testsupport::Spawn(
      {"env", "-u", "WAYLAND_DISPLAY", "-u", "WAYLAND_SOCKET", "-u", "SDL_VIDEODRIVER", "-u",
       "XDG_RUNTIME_DIR", "DISPLAY=" + display.Display(), ZOZEZ_GAME_PATH, "--data",
       ZOZEZ_DATA_PATH, "--record", (folder / "game.rec").string()},
      {{"SDL_AUDIODRIVER", "dummy"},
       {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" ZOZEZ_LSAN_SUPPRESSIONS}},
      "");
  ASSERT_GT(game, 0);
  const bool connected = display.Connected();
  if (!connected) testsupport::Stop(game);
  ASSERT_TRUE(connected) << "the game never asked the display";
  ASSERT_EQ(kill(game, GetParam().number), 0);
  const auto status = testsupport::WaitForExit(game, kDeadline);
  if (!status) testsupport::Stop(game);
  ASSERT_TRUE(status.has_value()) << "the signal did not end the start-up";
  EXPECT_EQ(*status, 0);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder)) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_TRUE(left.empty()) << "left behind: " << left.front();
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Signals, StartUpEnds, kEndSignals, kSignalName);

}  // namespace
