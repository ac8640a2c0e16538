// Recording and replaying in a real window: a game played with xdotool and
// recorded replays frame for frame (a digest of every frame's pixels,
// ZOZEZ_FRAME_DIGESTS), windowed and fullscreen; FILE is taken from the
// folder the game was started in; and the recording's file is complete or
// absent however the game ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/x11_window/game_window.h"
#include "tests/support/menu_points.h"

namespace {

namespace fs = std::filesystem;
using testsupport::kLeftButton;
using testsupport::kRightButton;
using testsupport::XSession;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr int kStart[] = {testsupport::kStartPoint.x, testsupport::kStartPoint.y};
constexpr int kExit[] = {testsupport::kExitPoint.x, testsupport::kExitPoint.y};
// A replay takes as long as the game it replays; a timedemo less.
constexpr auto kReplayDeadline = std::chrono::seconds(90);

std::vector<std::string> LinesOf(const fs::path& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

std::string TextOf(const fs::path& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The first line at which the two lists differ, or -1.
int FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    if (i >= a.size() || i >= b.size() || a[i] != b[i]) return int(i);
  }
  return -1;
}

class Recordings : public testsupport::GameWindowTest {
 protected:
  Recordings() : GameWindowTest(kScreenWidth, kScreenHeight) {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameWindowTest::SetUp());
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::temp_directory_path() /
             ("zozez-recordings-" + std::string(test->name()) + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Start, aim, two shots, a reload, Escape to the menu, and Exit: the game
  // ends by itself, as a player ends it.
  void PlayARecordedGameInAWindow(const fs::path& recording, const fs::path& digests) {
    session.GameEnvironment()["ZOZEZ_FRAME_DIGESTS"] = digests.string();
    ASSERT_NO_FATAL_FAILURE(StartGame({"--window", "--record", recording.string()}));
    ASSERT_NO_FATAL_FAILURE(AimIntoTheWindow());
    ASSERT_TRUE(WaitForScreen("menu", "recorded-menu"));
    Click(kStart[0], kStart[1]);
    ASSERT_TRUE(WaitForScreen("play", "recorded-play"));
    MoveTo(300, 200);
    ASSERT_TRUE(FireOnce().has_value()) << "no shot; game log: " << log;
    MoveTo(640, 420);
    ASSERT_TRUE(FireOnce().has_value()) << "no second shot; game log: " << log;
    Click(500, 400, kRightButton);
    EXPECT_TRUE(
        HoldKeyUntil("Escape", [&] { return ScreenShown(Look("recorded-menu-again")) == "menu"; }));
    Click(kExit[0], kExit[1]);
    const auto status = testsupport::WaitForExit(session.Game(), kReplayDeadline);
    ASSERT_TRUE(status.has_value()) << "the recorded game did not end on Exit; game log: " << log;
    session.ForgetGame();
    ASSERT_EQ(*status, 0) << TextOf(log);
  }

  // Replays the recording and gives the frames' digests.
  std::vector<std::string> Replay(const fs::path& recording, bool windowed,
                                  const std::string& name) {
    const fs::path digests = folder / (name + ".digests");
    session.GameEnvironment()["ZOZEZ_FRAME_DIGESTS"] = digests.string();
    std::vector<std::string> arguments = {"--replay", recording.string()};
    if (windowed) arguments.insert(arguments.begin(), "--window");
    StartGame(arguments);
    if (!windowed) {
      EXPECT_TRUE(CoversTheScreen()) << name << ": not fullscreen";
    }
    const auto status = testsupport::WaitForExit(session.Game(), kReplayDeadline);
    EXPECT_TRUE(status.has_value()) << name << ": the replay did not end; game log: " << log;
    if (!status) return {};
    session.ForgetGame();
    EXPECT_EQ(*status, 0) << name << ": " << TextOf(log);
    return LinesOf(digests);
  }

  fs::path folder;
};

TEST_F(Recordings, AGameRecordedInAWindowReplaysFrameForFrameWindowedAndFullscreen) {
  const fs::path recording = folder / "game.rec";
  ASSERT_NO_FATAL_FAILURE(PlayARecordedGameInAWindow(recording, folder / "recorded.digests"));
  const std::vector<std::string> recorded = LinesOf(folder / "recorded.digests");
  const std::vector<std::string> lines = LinesOf(recording);
  ASSERT_FALSE(lines.empty()) << "no recording was written";
  EXPECT_EQ(lines.back(), "end " + std::to_string(recorded.size()));
  EXPECT_EQ(FilesIn(folder).size(), 2u) << "a file beside the recording was left behind";

  for (const bool windowed : {true, false}) {
    const std::string name = windowed ? "windowed" : "fullscreen";
    const std::vector<std::string> replayed = Replay(recording, windowed, name);
    EXPECT_EQ(replayed.size(), recorded.size()) << name;
    EXPECT_EQ(FirstDifference(recorded, replayed), -1)
        << name << ": the replay's frame differs from the recorded one";
  }

  // Its frames per second into a pipe that nobody reads: the game ends as
  // it does without the pipe, not by SIGPIPE.
  const fs::path status = folder / "timedemo.status";
  session.Shell(
      "SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "
      "LSAN_OPTIONS=suppressions=" ZOZEZ_LSAN_SUPPRESSIONS
      " sh -c '\"$0\" --data \"$1\" "
      "--timedemo \"$2\" 2>/dev/null; echo $? >\"$3\"' " ZOZEZ_GAME_PATH " " ZOZEZ_DATA_PATH " " +
      recording.string() + " " + status.string() + " | true");
  EXPECT_EQ(TextOf(status), "0\n") << "141 is death by SIGPIPE";
}

// The form of bench/README.md: every path relative to the source folder.
// Scripts read the result line: it is the same in every language.
TEST_F(Recordings, ATimedemoTakesItsFileFromTheStartFolder) {
  const fs::path data = fs::relative(ZOZEZ_DATA_PATH, ZOZEZ_SOURCE_DIR);
  const std::regex result(R"(9000 frames in [0-9]+\.[0-9]{3} s: [0-9]+\.[0-9] frames per second)");
  for (const char* locale : {"de_DE.UTF-8", "en_US.UTF-8"}) {
    session.GameEnvironment()["LANG"] = locale;
    fs::remove(log);  // the game appends to it
    ASSERT_TRUE(session.StartGame({"--data", data.string(), "--timedemo", "bench/play.rec"}, log,
                                  ZOZEZ_SOURCE_DIR));
    const auto status = testsupport::WaitForExit(session.Game(), kReplayDeadline);
    ASSERT_TRUE(status.has_value()) << "the timedemo did not end; game log: " << log;
    session.ForgetGame();
    EXPECT_EQ(*status, 0) << TextOf(log);
    const std::vector<std::string> lines = LinesOf(log);
    EXPECT_TRUE(
        std::any_of(lines.begin(), lines.end(),
                    [&](const std::string& line) { return std::regex_match(line, result); }))
        << locale << ": " << TextOf(log);
  }
}

TEST_F(Recordings, ARelativeRecordingLandsInTheStartFolderWhole) {
  const std::vector<std::string> dataFiles = FilesIn(ZOZEZ_DATA_PATH);
  session.GameEnvironment()["ZOZEZ_FRAME_DIGESTS"] = "digests.txt";
  ASSERT_NO_FATAL_FAILURE(StartGame({"--window", "--record", "game.rec"}, folder.string()));
  ASSERT_NO_FATAL_FAILURE(AimIntoTheWindow());
  ASSERT_TRUE(WaitForScreen("menu", "menu"));
  EXPECT_FALSE(fs::exists(folder / "game.rec")) << "a recording in progress looks whole";
  EXPECT_EQ(EndWithSigterm(), 0) << TextOf(log);
  const std::vector<std::string> lines = LinesOf(folder / "game.rec");
  ASSERT_GE(lines.size(), 3u) << "no recording in the start folder";
  EXPECT_EQ(lines.front(), "zozez-recording 1");
  EXPECT_EQ(lines.back().rfind("end ", 0), 0u) << lines.back();
  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"digests.txt", "game.rec"}));
  EXPECT_FALSE(LinesOf(folder / "digests.txt").empty()) << "no frame digests in the start folder";
  EXPECT_EQ(FilesIn(ZOZEZ_DATA_PATH), dataFiles) << "the game wrote into its data folder";
}

// A second game that names the same FILE while the first records there
// refuses at once (before it looks for a display: it needs none), and the first one's recording is whole at its end.
TEST_F(Recordings, ASecondGameRecordingToTheSameFileRefuses) {
  session.GameEnvironment()["LANG"] = "en_US.UTF-8";  // the message read below
  const fs::path recording = folder / "game.rec";
  ASSERT_NO_FATAL_FAILURE(StartGame({"--window", "--record", recording.string()}));
  ASSERT_NO_FATAL_FAILURE(AimIntoTheWindow());
  ASSERT_TRUE(WaitForScreen("menu", "menu"));
  const fs::path secondLog = folder.string() + ".second.log";
  const pid_t second = testsupport::Spawn(
      {"env", "-u", "DISPLAY", ZOZEZ_GAME_PATH, "--window", "--data", ZOZEZ_DATA_PATH, "--record",
       recording.string()},
      session.GameEnvironment(), secondLog.string());
  ASSERT_GT(second, 0);
  const auto secondStatus = testsupport::WaitForExit(second, std::chrono::seconds(20));
  if (!secondStatus) testsupport::Stop(second);
  const std::string said = TextOf(secondLog);
  fs::remove(secondLog);
  ASSERT_TRUE(secondStatus.has_value()) << "the second game plays on";
  EXPECT_EQ(*secondStatus, 1) << said;
  EXPECT_NE(said.find("cannot write the recording " + recording.string() +
                      ": another game is recording to it now"),
            std::string::npos)
      << said;
  EXPECT_EQ(EndWithSigterm(), 0) << TextOf(log);
  const std::vector<std::string> lines = LinesOf(recording);
  ASSERT_GE(lines.size(), 3u) << "the first game's recording is gone";
  EXPECT_EQ(lines.back().rfind("end ", 0), 0u) << lines.back();
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"game.rec"});
}

// A game killed while it records (SIGKILL: no handler runs, as after a crash
// or a power loss) leaves its unfinished file; the next recording to the
// same place removes it.
TEST_F(Recordings, TheNextRecordingRemovesWhatAKilledGameLeft) {
  const std::vector<std::string> arguments = {"--window", "--record", (folder / "game.rec").string()};
  ASSERT_NO_FATAL_FAILURE(StartGame(arguments));
  ASSERT_NO_FATAL_FAILURE(AimIntoTheWindow());
  ASSERT_TRUE(WaitForScreen("menu", "menu"));
  ASSERT_EQ(kill(session.Game(), SIGKILL), 0);
  ASSERT_TRUE(WaitForGameExit().has_value());
  session.ForgetGame();
  const std::vector<std::string> left = FilesIn(folder);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].rfind(".game.rec.", 0), 0u) << left[0];

  ASSERT_NO_FATAL_FAILURE(StartGame(arguments));
  ASSERT_NO_FATAL_FAILURE(AimIntoTheWindow());
  ASSERT_TRUE(WaitForScreen("menu", "menu"));
  EXPECT_EQ(EndWithSigterm(), 0) << TextOf(log);
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"game.rec"});
}

// The display's loss ends the game at once (_exit): the recording cannot be
// completed, so none is left, and the log says so.
TEST_F(Recordings, TheDisplayLostWhileRecordingLeavesNoFile) {
  session.GameEnvironment()["LANG"] = "en_US.UTF-8";  // the message read below
  ASSERT_NO_FATAL_FAILURE(StartGame({"--record", (folder / "game.rec").string()}));
  ASSERT_TRUE(CoversTheScreen());
  ASSERT_TRUE(WaitForScreen("menu", "menu"));
  Click(kStart[0], kStart[1]);
  ASSERT_TRUE(WaitForScreen("play", "play"));
  MoveTo(400, 300);
  session.StopServer();
  const auto status = WaitForGameExit();
  ASSERT_TRUE(status.has_value()) << "the game still runs without its X server";
  EXPECT_EQ(*status, 1) << TextOf(log);
  EXPECT_TRUE(FilesIn(folder).empty()) << "a part of a recording was left";
  EXPECT_NE(TextOf(log).find("the recording " + (folder / "game.rec").string() +
                             " could not be completed"),
            std::string::npos)
      << TextOf(log);
}

// A full disk: said while the game runs, with the reason, and the game's
// status says it too.
TEST_F(Recordings, AWriteThatFailsIsSaidAtOnceAndEndsWithStatus1) {
  session.GameEnvironment()["LANG"] = "en_US.UTF-8";  // the message read below
  ASSERT_NO_FATAL_FAILURE(StartGame({"--window", "--record", "/dev/full"}));
  EXPECT_TRUE(XSession::WaitUntil([&] {
    return TextOf(log).find("cannot write the recording /dev/full: No space left on device") !=
           std::string::npos;
  })) << TextOf(log);
  ASSERT_EQ(kill(session.Game(), SIGTERM), 0);
  const auto status = WaitForGameExit();
  ASSERT_TRUE(status.has_value()) << "the game did not end after SIGTERM";
  EXPECT_EQ(*status, 1) << TextOf(log);
}

}  // namespace
