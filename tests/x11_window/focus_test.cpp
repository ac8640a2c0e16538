// Losing the foreground takes the input devices away; once the game window is
// active again, shots, Escape and menu clicks must work as before.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/x11_window/game_window.h"
#include "tests/support/menu_points.h"

namespace {

using testsupport::XSession;

constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 900;

enum class AwayBy { ActivatingAnotherWindow, Minimising };

const char* NameOf(AwayBy way) {
  return way == AwayBy::Minimising ? "Minimised" : "AnotherWindowActivated";
}

void PrintTo(AwayBy way, std::ostream* out) { *out << NameOf(way); }

class FocusChange : public testsupport::GameWindowTest,
                    public ::testing::WithParamInterface<AwayBy> {
 protected:
  FocusChange() : GameWindowTest(kScreenWidth, kScreenHeight) {}

  void TakeTheFocusAway() {
    if (GetParam() == AwayBy::ActivatingAnotherWindow) {
      ASSERT_GT(session.StartClient({"xmessage", "-geometry", "+0+0", "elsewhere"}), 0);
      const std::string other = session.FindWindow("xmessage");
      ASSERT_FALSE(other.empty()) << "the other window did not appear";
      session.Shell("xdotool windowactivate --sync " + other + " 2>/dev/null");
    } else {
      session.Shell("xdotool windowminimize --sync " + window + " 2>/dev/null");
    }
    ASSERT_TRUE(XSession::WaitUntil([&] { return session.ActiveWindow() != window; }))
        << "the game window kept the focus";
    // Some frames run without the foreground, with the devices taken away.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }

  void GiveTheFocusBack() {
    session.Shell("xdotool windowactivate --sync " + window + " 2>/dev/null");
    ASSERT_TRUE(XSession::WaitUntil([&] { return session.ActiveWindow() == window; }))
        << "the game window did not become active again";
    ASSERT_TRUE(CoversTheScreen()) << "the game window is no longer fullscreen";
  }

  // The window system tells the game of its focus a little after the window
  // became active, and a press before that is not the game's: like a person,
  // press again until a shot comes.
  bool FireAgainAndAgain() {
    constexpr int kAttempts = 10;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      if (FireOnce(std::chrono::seconds(1))) return true;
    }
    return false;
  }
};

TEST_P(FocusChange, ShotsEscapeAndClicksWorkAfterTheGameIsActiveAgain) {
  ASSERT_NO_FATAL_FAILURE(StartGameOnTheMenu());
  Click(testsupport::kStartPoint.x, testsupport::kStartPoint.y);
  ASSERT_TRUE(WaitForScreen("play", "play"));
  ASSERT_NO_FATAL_FAILURE(TakeTheFocusAway());
  ASSERT_NO_FATAL_FAILURE(GiveTheFocusBack());

  MoveTo(512, 400);
  EXPECT_TRUE(FireAgainAndAgain()) << "the left button fires no more";
  EXPECT_EQ(WaitForGaugeEntry(testsupport::kMagazineSize - 1, "gauge-after-shot"),
            testsupport::kMagazineSize - 1);
  EXPECT_TRUE(HoldKeyUntil("Escape", [&] {
    return ScreenShown(Look("menu-after-escape")) == "menu";
  })) << "Escape leads back to the menu no more";
  Click(testsupport::kOptionsPoint.x, testsupport::kOptionsPoint.y);
  EXPECT_TRUE(WaitForScreen("options", "options"));
  EXPECT_EQ(EndWithSigterm(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, FocusChange,
                         ::testing::Values(AwayBy::ActivatingAnotherWindow, AwayBy::Minimising),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
