// A whole session in the built game with the generated art, played with
// xdotool on a 5:4 screen: start, aim, fire, reload, leave, and exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tests/x11_window/game_window.h"
#include "tests/support/menu_points.h"

namespace {

using testsupport::kLeftButton;
using testsupport::kMagazineSize;
using testsupport::kRightButton;
using testsupport::Screenshot;

// At 5:4 the 1024 x 768 scene is limited by the width: it is scaled by 1.25 to 1280 x 960, which
// leaves black bands of 32 pixels above and below.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

constexpr testsupport::MenuPoint kStart = testsupport::kStartPoint;
constexpr testsupport::MenuPoint kExit = testsupport::kExitPoint;

class PlaySession : public testsupport::GameWindowTest {
 protected:
  PlaySession() : GameWindowTest(kScreenWidth, kScreenHeight) {}

  // A failed ASSERT here returns from this helper alone, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop the test as well.
  void StartPlaying() {
    ASSERT_NO_FATAL_FAILURE(StartGameOnTheMenu());
    Click(kStart.x, kStart.y);
    ASSERT_TRUE(WaitForScreen("play", "play"));
  }

  // Moves the pointer once, then takes a fresh screenshot at each poll, since the game needs time
  // to draw the gun at its new place.
  bool GunFollows(int cursorX, int cursorY, const std::string& name) {
    MoveTo(cursorX, cursorY);
    return testsupport::XSession::WaitUntil(
        [&] { return GunShownFor(Look(name), cursorX, cursorY); });
  }

  std::string GameLog() const {
    std::ifstream file(log);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
};

TEST_F(PlaySession, StartAimFireReloadLeaveAndExit) {
  ASSERT_NO_FATAL_FAILURE(StartPlaying());
  // Start is clicked with the button that also fires, so a shot taken from that click would show
  // here as a missing round.
  EXPECT_EQ(GaugeEntryShown(Look("play")), kMagazineSize) << "the click on Start fired";

  // Two places are tried because a gun that stood still could match one of them by chance.
  EXPECT_TRUE(GunFollows(300, 200, "gun-left-high")) << "the gun is not under the cursor";
  EXPECT_TRUE(GunFollows(600, 500, "gun-right-low")) << "the gun did not follow the cursor";
  const Screenshot loaded = Look("gauge-full");
  EXPECT_EQ(GaugeEntryShown(loaded), kMagazineSize);

  ASSERT_TRUE(FireOnce().has_value()) << "holding the left button fired no shot";
  EXPECT_EQ(WaitForGaugeEntry(kMagazineSize - 1, "gauge-after-shot"), kMagazineSize - 1);

  // This proves a reload only because the shot above left the gauge one short; with a full
  // magazine the condition would hold at once.
  EXPECT_TRUE(HoldButtonUntil(kRightButton, [&] {
    return GaugeEntryShown(Look("gauge-reloaded")) == kMagazineSize;
  })) << "the right button did not reload";

  EXPECT_TRUE(HoldKeyUntil("Escape", [&] {
    return ScreenShown(Look("menu-after-escape")) == "menu";
  })) << "Escape did not lead back to the menu";

  Click(kExit.x, kExit.y);
  // Empty when the game is still running at the deadline, hence the ASSERT before the value is
  // read.
  const auto status = WaitForGameExit();
  ASSERT_TRUE(status.has_value()) << "the game did not end after a click on the exit button";
  EXPECT_EQ(*status, 0);
}

TEST_F(PlaySession, ShotsWithoutAnAudioDeviceShowNoMessage) {
  ASSERT_NO_FATAL_FAILURE(StartPlaying());
  MoveTo(512, 500);
  // Seven shots, then the empty magazine's click in every frame: the button
  // stays down until two looks in a row find the magazine empty.
  int emptyLooks = 0;
  EXPECT_TRUE(HoldButtonUntil(kLeftButton, [&] {
    // A look that finds rounds left starts the count again: gauges of 1, 0, 0 give 0, 1, 2 and end
    // the hold.
    emptyLooks = GaugeEntryShown(Look("emptied")) == 0 ? emptyLooks + 1 : 0;
    return emptyLooks == 2;
  })) << "holding the left button did not empty the magazine";
  EXPECT_TRUE(HoldButtonUntil(kRightButton,
                              [&] { return GaugeEntryShown(Look("reloaded")) == kMagazineSize; }));

  // The whole list is compared, so a message box with its own window would fail this as an extra
  // title.
  EXPECT_EQ(session.VisibleWindowTitles(), std::vector<std::string>{"Zozez"});
  const std::string output = GameLog();
  EXPECT_EQ(output.find("AddSound"), std::string::npos) << output;
  EXPECT_EQ(output.find("PlaySoundEffect"), std::string::npos) << output;
  // A message box would hold the frame loop: the game still answers.
  EXPECT_TRUE(
      HoldKeyUntil("Escape", [&] { return ScreenShown(Look("menu-after-escape")) == "menu"; }));
  EXPECT_EQ(EndWithSigterm(), 0);
}

}  // namespace
