// A game recorded on the headless backend and replayed: the replay shows
// every frame the recorded game showed, pixel for pixel, and ends with its
// score, the window's own input left out. Recording runs in a child process,
// since the game's globals start fresh only once per process.
#include "platform/replay.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/screens/game_script.h"
#include "tests/support/temp_dir.h"
#include "tests/support/posix.h"

namespace screens {
namespace {

namespace replay = platform::replay;

constexpr int kRecordedFrames = 900;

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

// A digest of every flipped frame's pixels, in order (FNV-1a over the
// 16-bit pixels): one pixel off changes its frame's digest.
std::vector<uint64_t>& CollectFrameDigests() {
  static std::vector<uint64_t> digests;
  digests.clear();
  headless::OnFlip([](const headless::Frame& frame) {
    uint64_t digest = 0xcbf29ce484222325ull;
    for (uint16_t pixel : frame.pixels) digest = (digest ^ pixel) * 0x100000001b3ull;
    digests.push_back(digest);
  });
  return digests;
}

// Records the scripted game into path and writes the score and the frames'
// digests to path.end; runs in a child process.
[[noreturn]] void RecordInChild(const std::string& path) {
  PrepareLikeTheGame();
  const std::vector<uint64_t>& digests = CollectFrameDigests();
  std::string error;
  if (!replay::StartRecording(path, error)) _exit(2);
  ScriptPlay();
  if (testsupport::RunGame() != 0) _exit(3);
  if (!replay::Finish(error)) _exit(4);
  std::ofstream end(path + ".end");
  end << player.GetScore();
  for (uint64_t digest : digests) end << " " << digest;
  end.close();  // _exit skips the destructor
  _exit(end ? 0 : 5);
}

// The first frame at which the two runs differ, or -1.
int FirstDifferentFrame(const std::vector<uint64_t>& recorded,
                        const std::vector<uint64_t>& replayed) {
  for (size_t frame = 0; frame < std::max(recorded.size(), replayed.size()); ++frame) {
    if (frame >= recorded.size() || frame >= replayed.size() ||
        recorded[frame] != replayed[frame]) {
      return int(frame);
    }
  }
  return -1;
}

TEST(Replay, ShowsEveryRecordedFrameWhateverTheWindowSends) {
  SKIP_WITHOUT_POSIX("the recording runs in a forked child process");
  // Beside the data, not in a folder of its own: the game reads its
  // pictures from the working directory.
  const std::string path =
      ::testing::TempDir() + "zozez-replay-" + std::to_string(getpid()) + ".rec";
  ASSERT_NO_FATAL_FAILURE(RecordInAChildProcess(path, RecordInChild));
  int recordedScore = -1;
  std::vector<uint64_t> recorded;
  std::ifstream end(path + ".end");
  end >> recordedScore;
  for (uint64_t digest = 0; end >> digest;) recorded.push_back(digest);
  ASSERT_GT(recordedScore, 0);
  ASSERT_GT(recorded.size(), 700u) << "the scripted game ended early";

  PrepareLikeTheGame();
  const std::vector<uint64_t>& replayed = CollectFrameDigests();
  std::string error;
  ASSERT_TRUE(replay::StartReplay(path, error)) << error;
  // The window's own input during a replay is left out.
  ClickAt(5, kExitButton);
  PressAt(20, Point{700, 300});
  EXPECT_EQ(testsupport::RunGame(), 0);
  EXPECT_EQ(replay::FramesShown(), int(recorded.size()));
  EXPECT_TRUE(replay::Finish(error)) << error;
  EXPECT_EQ(player.GetScore(), recordedScore);
  EXPECT_EQ(FirstDifferentFrame(recorded, replayed), -1)
      << recorded.size() << " frames recorded, " << replayed.size() << " replayed";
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

// The reader's own cases are in tests/platform/recording_file_test.cpp; the
// headless game speaks German, as the described game does.
TEST_P(ReplayRefuses, AFileThatIsNotARecording) {
  const BadRecording& c = GetParam();
  testsupport::TempWorkingDir dir;
  const std::string path = (dir.Path() / "bad.rec").string();
  // Binary: in text mode Windows would end each line with "\r\n".
  if (c.contents) std::ofstream(path, std::ios::binary) << c.contents;
  std::string error;
  EXPECT_FALSE(replay::StartReplay(path, error));
  EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  EXPECT_FALSE(replay::Replaying());
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReplayRefuses,
    ::testing::Values(
        BadRecording{"Missing", nullptr, "kann nicht gelesen werden"},
        BadRecording{"Empty", "", "ist keine Aufnahme dieses Spiels (Zeile 1: die Datei ist leer)"},
        BadRecording{"OtherFormat", "BM6\n", "ist keine Aufnahme dieses Spiels (Zeile 1"},
        BadRecording{"NoEnd", "zozez-recording 1\nseed 5\n12 key 1 1\n",
                     "ist keine Aufnahme dieses Spiels (Zeile 4: die Zeile end fehlt)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A full disk: the first frame's write fails, the recording stops at once
// and Finish says why.
TEST(Record, SaysWhenTheRecordingCouldNotBeWritten) {
  SKIP_WITHOUT_POSIX("the full disk is /dev/full");
  PrepareLikeTheGame();
  std::string error;
  ASSERT_TRUE(replay::StartRecording("/dev/full", error)) << error;
  headless::AtFrame(3, [] { EXPECT_FALSE(replay::Recording()) << "a failed write went unseen"; });
  headless::AtFrame(5, [] { headless::RequestClose(); });
  testing::internal::CaptureStderr();
  EXPECT_EQ(testsupport::RunGame(), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("die Aufnahme /dev/full kann nicht geschrieben werden: No space left on "
                      "device; das Spiel l\u00e4uft ohne Aufnahme weiter"),
            std::string::npos)
      << said;
  EXPECT_FALSE(replay::Finish(error));
  EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
}

TEST(Record, RefusesAPlaceThatCannotBeWrittenAndSaysWhy) {
  std::string error;
  EXPECT_FALSE(replay::StartRecording("/nonexistent-folder/game.rec", error));
  EXPECT_EQ(error,
            "die Aufnahme /nonexistent-folder/game.rec kann nicht geschrieben werden: No such "
            "file or directory");
  EXPECT_FALSE(replay::Recording());
}

}  // namespace
}  // namespace screens
