// Input that a desktop interrupts or cuts short: a button let go while a
// message box has the focus, and a key tap or a click with no time between
// its press and its release.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/x11_window/data_copy.h"
#include "tests/x11_window/game_window.h"
#include "tests/support/menu_points.h"

namespace {

namespace fs = std::filesystem;
using testsupport::kLeftButton;
using testsupport::kMagazineSize;
using testsupport::XSession;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kStartX = testsupport::kStartPoint.x;
constexpr int kStartY = testsupport::kStartPoint.y;
// Some sixty frames: a gun firing on by itself would have shown its next box.
constexpr auto kQuietTime = std::chrono::seconds(1);

class InterruptedInput : public testsupport::GameWindowTest {
 protected:
  InterruptedInput() : GameWindowTest(kScreenWidth, kScreenHeight) {}

  // The generated data in a folder of this test's own, without one sound.
  void CopyDataWithout(const std::string& sound) {
    ASSERT_FALSE(dataCopy.Root().empty());
    ASSERT_TRUE(dataCopy.Remove("SFX/" + sound));
  }

  void StartGameOn(const fs::path& data) {
    ASSERT_TRUE(session.StartGame({"--data", data.string()}, log));
    window = session.FindGameWindow();
    ASSERT_FALSE(window.empty()) << "no window titled Zozez appeared; game log: " << log;
  }

  std::string ActiveTitle() {
    const std::string active = session.ActiveWindow();
    if (active.empty()) return "";
    std::string title = session.Shell("xdotool getwindowname " + active + " 2>/dev/null");
    while (!title.empty() && title.back() == '\n') title.pop_back();
    return title;
  }

  bool WaitForBox(const std::string& caption) {
    return XSession::WaitUntil([&] { return ActiveTitle() == caption; });
  }

  // A person presses Return on the box that has the focus.
  void CloseBox() { session.Shell("xdotool key Return"); }

  // Holds the left button until the box for the missing effect comes up,
  // lets go while it is open, then closes it.
  bool FireIntoABox() {
    session.PressButton(kLeftButton);
    const bool shown = WaitForBox("PlaySoundEffect");
    session.ReleaseButton(kLeftButton);
    if (shown) CloseBox();
    return shown;
  }

  // No further box: the game has the focus again and keeps it.
  bool StaysQuiet() {
    if (!XSession::WaitUntil([&] { return session.ActiveWindow() == window; })) return false;
    std::this_thread::sleep_for(kQuietTime);
    return session.ActiveWindow() == window;
  }

  testsupport::DataCopy dataCopy;
};

struct MissingSound {
  const char* file;
  int shotsBeforeTheBox;  // the box comes with the first shot, or after the magazine
};

class MissingSoundBox : public InterruptedInput,
                        public ::testing::WithParamInterface<MissingSound> {};

void PrintTo(const MissingSound& sound, std::ostream* out) { *out << sound.file; }

TEST_P(MissingSoundBox, ButtonLetGoDuringTheBoxStopsTheGun) {
  const MissingSound& sound = GetParam();
  ASSERT_NO_FATAL_FAILURE(CopyDataWithout(sound.file));
  ASSERT_NO_FATAL_FAILURE(StartGameOn(dataCopy.Root()));
  ASSERT_TRUE(WaitForBox("AddSound")) << "no box for the missing file at start-up";
  CloseBox();
  ASSERT_TRUE(WaitForScreen("menu", "menu"));
  Click(kStartX, kStartY);
  ASSERT_TRUE(WaitForScreen("play", "play"));
  MoveTo(512, 300);

  // Shot.wav missing: each box comes with a shot. Empty.wav missing: the
  // held button first empties the magazine, then each click shows a box.
  const int shotsPerBox = sound.shotsBeforeTheBox == 0 ? 1 : 0;
  for (int box = 1; box <= 2; ++box) {
    SCOPED_TRACE(box);
    ASSERT_TRUE(FireIntoABox()) << "no box for the missing effect";
    EXPECT_TRUE(StaysQuiet()) << "the gun fired on by itself after the box";
    const int shots = sound.shotsBeforeTheBox + box * shotsPerBox;
    EXPECT_EQ(WaitForGaugeEntry(kMagazineSize - shots, "gauge"), kMagazineSize - shots);
  }
  EXPECT_EQ(EndWithSigterm(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, MissingSoundBox,
                         ::testing::Values(MissingSound{"Shot.wav", 0},
                                           MissingSound{"Empty.wav", kMagazineSize}),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

TEST_F(InterruptedInput, EscapeTappedWithNoDelayLeavesPlay) {
  ASSERT_NO_FATAL_FAILURE(StartGameOnTheMenu());
  Click(kStartX, kStartY);
  ASSERT_TRUE(WaitForScreen("play", "play"));
  session.Shell("xdotool key --delay 0 Escape");
  EXPECT_TRUE(WaitForScreen("menu", "menu-after-tap")) << "the tap of Escape was lost";
  EXPECT_EQ(EndWithSigterm(), 0);
}

// xdotool's click sends the press and the release at once, as a touchpad's
// tap does: the left click fires exactly one shot, the right one reloads.
TEST_F(InterruptedInput, QuickClicksFireOnceAndReload) {
  ASSERT_NO_FATAL_FAILURE(StartGameOnTheMenu());
  Click(kStartX, kStartY);
  ASSERT_TRUE(WaitForScreen("play", "play"));
  MoveTo(512, 300);
  session.Shell("xdotool click 1");
  EXPECT_EQ(WaitForGaugeEntry(kMagazineSize - 1, "gauge-after-click"), kMagazineSize - 1)
      << "the quick click fired no shot";
  std::this_thread::sleep_for(kQuietTime);
  EXPECT_EQ(WaitForGaugeEntry(kMagazineSize - 1, "gauge-later"), kMagazineSize - 1)
      << "one click fired more than once";
  session.Shell("xdotool click 3");
  EXPECT_EQ(WaitForGaugeEntry(kMagazineSize, "gauge-after-right-click"), kMagazineSize)
      << "the quick right click did not reload";
  EXPECT_EQ(EndWithSigterm(), 0);
}

}  // namespace
