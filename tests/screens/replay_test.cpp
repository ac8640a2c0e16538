// A game recorded on the headless backend and replayed: the replay ends with
// the score and frame the recording ended with, the window's own input left
// out. Recording runs in a child process, since the game's globals start
// fresh only once per process.
#include "platform/replay.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/screens/game_script.h"
#include "tests/support/temp_dir.h"

namespace screens {
namespace {

namespace replay = platform::replay;

constexpr int kRecordedFrames = 900;

// Seeded from the clock, as the game is.
void PrepareLikeTheGame() {
  headless::Reset();
  ClearForcedDraws();
  SeedRandomWithTime();
}

// Puts the cursor on a live target above the firing line, as a player aims,
// so shots hit whatever the seed.
void AimAtATarget() {
  for (int32_t slot = 0; slot < kTargetSlots; ++slot) {
    Target& target = targetField.TargetAt(slot);
    const int32_t x = target.PosX() + 10, y = target.PosY() + 10;
    if (target.IsAlive() && x > 0 && x < 1014 && y > 0 && y < 570) {
      headless::MoveCursor(x, y);
      return;
    }
  }
}

// Start, then the gun held with the aim on the targets and a reload every 40
// frames, a trip to the menu with Escape and back, a wheel turn and a short
// loss of focus.
void ScriptPlay() {
  ClickAt(1, kStartButton);
  PressAt(10, Point{500, 450});
  for (int at = 10; at < 600; at += 3) headless::AtFrame(at, AimAtATarget);
  for (int at = 10; at < 600; at += 40) ClickAt(at + 30, Point{300 + at % 400, 460}, kRightButton);
  ReleaseAt(600);
  KeyDownAt(610, platform::kKeyEscape);
  KeyUpAt(613, platform::kKeyEscape);
  ClickAt(630, kStartButton);
  headless::AtFrame(650, [] { headless::TurnWheel(120); });
  headless::AtFrame(700, [] { headless::LoseFocus(); });
  headless::AtFrame(720, [] { headless::GainFocus(); });
  PressAt(730, Point{420, 380});
  ReleaseAt(850);
  headless::AtFrame(kRecordedFrames, [] { headless::RequestClose(); });
}

// Records the scripted game into path and writes "score frames" to
// path.end; runs in a child process.
[[noreturn]] void RecordInChild(const std::string& path) {
  PrepareLikeTheGame();
  std::string error;
  if (!replay::StartRecording(path, error)) _exit(2);
  ScriptPlay();
  if (testsupport::RunGame() != 0) _exit(3);
  replay::Finish();
  std::ofstream(path + ".end") << player.GetScore() << " " << headless::FlippedFrameCount();
  _exit(0);
}

TEST(Replay, EndsWithTheRecordedScoreAndFrameWhateverTheWindowSends) {
  // Beside the data, not in a folder of its own: the game reads its
  // pictures from the working directory.
  const std::string path =
      ::testing::TempDir() + "zozez-replay-" + std::to_string(getpid()) + ".rec";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) RecordInChild(path);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  int recordedScore = -1, recordedFrames = -1;
  std::ifstream(path + ".end") >> recordedScore >> recordedFrames;
  ASSERT_GT(recordedScore, 0);

  PrepareLikeTheGame();
  std::string error;
  ASSERT_TRUE(replay::StartReplay(path, error)) << error;
  // The window's own input during a replay is left out.
  ClickAt(5, kExitButton);
  PressAt(20, Point{700, 300});
  EXPECT_EQ(testsupport::RunGame(), 0);
  EXPECT_EQ(replay::FramesShown(), recordedFrames);
  replay::Finish();
  EXPECT_EQ(player.GetScore(), recordedScore);
  EXPECT_EQ(headless::FlippedFrameCount(), recordedFrames);
  std::remove(path.c_str());
  std::remove((path + ".end").c_str());
}

struct BadRecording {
  const char* name;
  const char* contents;  // null: no file at all
  const char* reason;
};

void PrintTo(const BadRecording& c, std::ostream* out) { *out << c.name; }

class ReplayRefuses : public ::testing::TestWithParam<BadRecording> {};

TEST_P(ReplayRefuses, AFileThatIsNotARecording) {
  const BadRecording& c = GetParam();
  testsupport::TempWorkingDir dir;
  const std::string path = (dir.Path() / "bad.rec").string();
  if (c.contents) std::ofstream(path) << c.contents;
  std::string error;
  EXPECT_FALSE(replay::StartReplay(path, error));
  EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  EXPECT_FALSE(replay::Replaying());
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReplayRefuses,
    ::testing::Values(BadRecording{"Missing", nullptr, "cannot read the recording"},
                      BadRecording{"Empty", "", "cannot read the recording"},
                      BadRecording{"OtherFormat", "BM6\n", "is not a recording of this game"},
                      BadRecording{"BadLine", "zozez-recording 1\nseed 5\n12 key 1\n",
                                   "line 3 is not part of a recording"}),
    [](const auto& info) { return std::string(info.param.name); });

// A full disk: the recording's end fails to reach the file, and Finish says so.
TEST(Record, SaysWhenTheRecordingCouldNotBeWrittenCompletely) {
  std::string error;
  ASSERT_TRUE(replay::StartRecording("/dev/full", error)) << error;
  EXPECT_FALSE(replay::Finish());
  testsupport::TempWorkingDir dir;
  ASSERT_TRUE(replay::StartRecording((dir.Path() / "game.rec").string(), error)) << error;
  EXPECT_TRUE(replay::Finish());
}

TEST(Record, RefusesAPlaceThatCannotBeWritten) {
  std::string error;
  EXPECT_FALSE(replay::StartRecording("/nonexistent-folder/game.rec", error));
  EXPECT_NE(error.find("cannot write the recording"), std::string::npos) << error;
  EXPECT_FALSE(replay::Recording());
}

}  // namespace
}  // namespace screens
