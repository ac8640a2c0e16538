// The real game on the headless backend played with a game controller fed
// through the pads' feed, as a backend feeds it: the pad's buttons act on
// exactly the frames the mouse's and the Escape key's do, and a game played
// with a pad replays to its score.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/internal/pad_feed.h"
#include "platform/replay.h"
#include "tests/screens/game_script.h"
#include "tests/support/posix.h"

namespace screens {
namespace {

namespace input = platform::input;
using input::PadAxis;
using input::PadButton;

constexpr input::PadId kPad = 7;
constexpr int kPlayFrames = 200;
const Effect Shot(int frame) { return {"Shot.wav", frame}; }
const Effect Empty(int frame) { return {"Empty.wav", frame}; }

void PadButtonAt(int frame, PadButton button, bool down) {
  headless::AtFrame(frame, [button, down] { input::SetPadButton(kPad, button, down); });
}
void PadAxisAt(int frame, PadAxis axis, float value) {
  headless::AtFrame(frame, [axis, value] { input::SetPadAxis(kPad, axis, value); });
}

// Play entered with A on Start: the cursor put there, as the stick would.
void StartPlayWithA() {
  Prepare();
  NoTargetsFor(kPlayFrames);
  headless::AtFrame(0, [] { input::ConnectPad(kPad); });
  headless::AtFrame(1, [] { headless::MoveCursor(kStartButton.x, kStartButton.y); });
  PadButtonAt(2, PadButton::A, true);
  PadButtonAt(5, PadButton::A, false);
}

TEST(PadPlay, AOnStartNeverFiresAndANewPressDoes) {
  Prepare();
  NoTargetsFor(kPlayFrames);
  headless::AtFrame(0, [] { input::ConnectPad(kPad); });
  headless::AtFrame(1, [] { headless::MoveCursor(kStartButton.x, kStartButton.y); });
  PadButtonAt(2, PadButton::A, true);
  PadButtonAt(20, PadButton::A, false);
  PadButtonAt(30, PadButton::A, true);
  PadButtonAt(33, PadButton::A, false);
  Recorder recorder;
  EXPECT_EQ(RunUntil(40), 0);
  EXPECT_EQ(recorder.State(2).screen, InGame);
  EXPECT_EQ(Effects(), (std::vector<Effect>{Shot(30)}));
}

// As the held left button: seven shots four frames apart, then the empty
// click in every frame held; each shot's recoil kicks the cursor up.
TEST(PadPlay, HeldTriggerFiresEveryFourthFrameThenClicksEmpty) {
  StartPlayWithA();
  headless::AtFrame(9, [] { headless::MoveCursor(300, 560); });
  PadAxisAt(10, PadAxis::RightTrigger, 1.0f);
  PadAxisAt(45, PadAxis::RightTrigger, 0.0f);
  EXPECT_EQ(RunUntil(50), 0);
  std::vector<Effect> expected;
  for (int shot = 0; shot < kMagazineSize; ++shot) expected.push_back(Shot(10 + 4 * shot));
  for (int frame = 38; frame < 45; ++frame) expected.push_back(Empty(frame));
  EXPECT_EQ(Effects(), expected);
  EXPECT_EQ(headless::CursorSets().back().y, 560 - 7 * 60);
}

// Start leaves play in the frame it is pressed, as Escape does; Back too.
TEST(PadPlay, StartAndBackLeavePlayAsEscape) {
  StartPlayWithA();
  Recorder recorder;
  PadButtonAt(10, PadButton::Start, true);
  PadButtonAt(13, PadButton::Start, false);
  headless::AtFrame(20, [] { headless::MoveCursor(kStartButton.x, kStartButton.y); });
  PadButtonAt(21, PadButton::A, true);
  PadButtonAt(24, PadButton::A, false);
  PadButtonAt(30, PadButton::Back, true);
  PadButtonAt(33, PadButton::Back, false);
  EXPECT_EQ(RunUntil(40), 0);
  EXPECT_EQ(recorder.State(9).screen, InGame);
  EXPECT_EQ(recorder.State(10).screen, Menu);
  EXPECT_EQ(recorder.State(21).screen, InGame);
  EXPECT_EQ(recorder.State(30).screen, Menu);
}

// The mouse and a pad each hold the fire button on their own: one letting
// go never ends the other's held fire.
struct FireTogether {
  const char* name;
  int mouseDown, mouseUp;  // frames of the left button
  int padDown, padUp;      // frames of A
  std::vector<int> shots;
};

void PrintTo(const FireTogether& fire, std::ostream* out) { *out << fire.name; }

class MouseAndPad : public testing::TestWithParam<FireTogether> {};

TEST_P(MouseAndPad, FireWhileEitherHoldsTheButton) {
  const FireTogether& fire = GetParam();
  StartPlayWithA();
  PressAt(fire.mouseDown, Point{300, 560});
  ReleaseAt(fire.mouseUp);
  PadButtonAt(fire.padDown, PadButton::A, true);
  PadButtonAt(fire.padUp, PadButton::A, false);
  EXPECT_EQ(RunUntil(50), 0);
  std::vector<Effect> expected;
  for (int frame : fire.shots) expected.push_back(Shot(frame));
  EXPECT_EQ(Effects(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Held, MouseAndPad,
    testing::Values(
        // The mouse held from 10 to 30, A pressed and let go meanwhile.
        FireTogether{"MouseHeldThroughAPress", 10, 30, 13, 17, {10, 14, 18, 22, 26}},
        // A held from 10 to 36, one click of the mouse meanwhile.
        FireTogether{"AHeldThroughAClick", 15, 18, 10, 36, {10, 14, 18, 22, 26, 30, 34}}),
    [](const testing::TestParamInfo<FireTogether>& info) { return std::string(info.param.name); });

constexpr int kRecordedFrames = 600;

// The mouse aims, the pad fires with the trigger held, nudges the aim with
// the d-pad, reloads with the left trigger now and then, and steers with
// the stick for a while.
void ScriptPadPlay() {
  headless::AtFrame(0, [] { input::ConnectPad(kPad); });
  headless::AtFrame(1, [] { headless::MoveCursor(kStartButton.x, kStartButton.y); });
  PadButtonAt(2, PadButton::A, true);
  PadButtonAt(5, PadButton::A, false);
  PadAxisAt(12, PadAxis::RightTrigger, 1.0f);
  for (int at = 12; at < 400; at += 3) headless::AtFrame(at, AimAtATarget);
  for (int at = 12; at < 400; at += 40) {
    PadButtonAt(at + 1, PadButton::DpadRight, true);
    PadButtonAt(at + 2, PadButton::DpadRight, false);
    PadAxisAt(at + 30, PadAxis::LeftTrigger, 1.0f);
    PadAxisAt(at + 33, PadAxis::LeftTrigger, 0.0f);
  }
  PadAxisAt(420, PadAxis::LeftX, 0.7f);
  PadAxisAt(440, PadAxis::LeftX, 0.0f);
  PadAxisAt(450, PadAxis::RightTrigger, 0.0f);
  headless::AtFrame(kRecordedFrames, [] { headless::RequestClose(); });
}

// Records into path and writes "score frames" to path.end; runs in a child
// process, since the game's globals start fresh once per process.
[[noreturn]] void RecordInChild(const std::string& path) {
  PrepareLikeTheGame();
  std::string error;
  if (!platform::replay::StartRecording(path, error)) _exit(2);
  ScriptPadPlay();
  if (testsupport::RunGame() != 0) _exit(3);
  if (!platform::replay::Finish(error)) _exit(4);
  std::ofstream(path + ".end") << player.GetScore() << " " << headless::FlippedFrameCount();
  _exit(0);
}

// The pad's buttons are recorded as the mouse's and the key's, its steering
// as the cursor the game read; a pad during the replay is left out.
TEST(PadReplay, AGamePlayedWithAPadReplaysToItsScore) {
  SKIP_WITHOUT_POSIX("the recording runs in a forked child process");
  const std::string path =
      ::testing::TempDir() + "zozez-pad-replay-" + std::to_string(getpid()) + ".rec";
  ASSERT_NO_FATAL_FAILURE(RecordInAChildProcess(path, RecordInChild));
  int recordedScore = -1, recordedFrames = -1;
  std::ifstream(path + ".end") >> recordedScore >> recordedFrames;
  ASSERT_GT(recordedScore, 0);

  PrepareLikeTheGame();
  std::string error;
  ASSERT_TRUE(platform::replay::StartReplay(path, error)) << error;
  headless::AtFrame(0, [] { input::ConnectPad(kPad); });
  PadAxisAt(5, PadAxis::LeftX, 1.0f);
  PadButtonAt(20, PadButton::Start, true);
  EXPECT_EQ(testsupport::RunGame(), 0);
  EXPECT_TRUE(platform::replay::Finish(error)) << error;
  EXPECT_EQ(player.GetScore(), recordedScore);
  EXPECT_EQ(headless::FlippedFrameCount(), recordedFrames);
  std::remove(path.c_str());
  std::remove((path + ".end").c_str());
}

}  // namespace
}  // namespace screens
