// The game's message boxes on a desktop: each one belongs to the game's
// window, so it stays above it (a window manager keeps it there, and without
// one nothing raises the game over it), and the window shows black behind
// the start-up box, not what lay on the screen before.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/x11_window/data_copy.h"
#include "tests/x11_window/game_window.h"
#include "tests/support/menu_points.h"

namespace {

using testsupport::kLeftButton;
using testsupport::Screenshot;
using testsupport::WindowManager;
using testsupport::XSession;

// Room for the 1024 x 768 window beside the screen's edges.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr int kStartX = testsupport::kStartPoint.x;
constexpr int kStartY = testsupport::kStartPoint.y;
// Scene pixels on the game's window, well away from a box over its middle.
constexpr int kBesideTheBoxX = 100;
constexpr int kBesideTheBoxY = 700;
// Around the box, a window manager's frame: left out of "behind the box".
constexpr int kFrameMargin = 32;
constexpr int kSampleStep = 16;

struct BoxCase {
  WindowManager manager;
  bool windowed;
};

void PrintTo(const BoxCase& c, std::ostream* out) {
  testsupport::PrintTo(c.manager, out);
  *out << (c.windowed ? ", windowed" : ", fullscreen");
}

// The game with Shot.wav missing: a box captioned "AddSound" at start-up,
// one captioned "PlaySoundEffect" on every shot.
class MessageBoxes : public testsupport::GameWindowTest,
                     public ::testing::WithParamInterface<BoxCase> {
 protected:
  MessageBoxes() : GameWindowTest(kScreenWidth, kScreenHeight, GetParam().manager) {}

  void StartGameWithoutShotSound() {
    ASSERT_TRUE(data.Remove("SFX/Shot.wav"));
    std::vector<std::string> arguments = {"--data", data.Root().string()};
    if (GetParam().windowed) arguments.push_back("--window");
    ASSERT_TRUE(session.StartGame(arguments, log));
  }

  // A person's click on the box's one button, which SDL puts in the middle
  // of its lower half.
  void ClickOk(const std::string& messageBox) {
    const auto rect = session.RectOf(messageBox);
    session.MovePointer({rect.x + rect.width / 2, rect.y + rect.height * 3 / 4});
    session.PressButton(kLeftButton);
    std::this_thread::sleep_for(testsupport::kClickHold);
    session.ReleaseButton(kLeftButton);
  }

  void CloseTheStartUpBox() {
    const std::string startUpBox = session.FindBox("AddSound");
    ASSERT_FALSE(startUpBox.empty()) << "no box for the missing Shot.wav; game log: " << log;
    ClickOk(startUpBox);
    ASSERT_TRUE(session.BoxGone("AddSound")) << "a click on OK did not close the start-up box";
  }

  // Holds the left button until the box for the shot comes up.
  std::string FireIntoABox() {
    session.PressButton(kLeftButton);
    const std::string shotBox = session.FindBox("PlaySoundEffect");
    session.ReleaseButton(kLeftButton);
    return shotBox;
  }

  // The ravens and boats move in every frame: a frozen game shows one picture.
  bool DrawsNewFrames() {
    const Screenshot first = Look("play-after-the-box");
    return XSession::WaitUntil([&] {
      const Screenshot now = Look("play-later");
      return now.width > 0 && first.width > 0 && now.rgb != first.rgb;
    });
  }

  testsupport::DataCopy data;
};

TEST_P(MessageBoxes, ABoxStaysAboveTheGameAfterAClickBesideItAndItsOkClosesIt) {
  ASSERT_NO_FATAL_FAILURE(StartGameWithoutShotSound());
  ASSERT_NO_FATAL_FAILURE(AimIntoTheWindow());
  ASSERT_NO_FATAL_FAILURE(CloseTheStartUpBox());
  ASSERT_NO_FATAL_FAILURE(AimIntoTheWindow());
  ASSERT_TRUE(WaitForScreen("menu", "menu"));
  Click(kStartX, kStartY);
  ASSERT_TRUE(WaitForScreen("play", "play"));
  MoveTo(512, 400);
  const std::string shotBox = FireIntoABox();
  ASSERT_FALSE(shotBox.empty()) << "no box for the shot without a sound; game log: " << log;
  EXPECT_EQ(session.TransientFor(shotBox), std::stoul(window))
      << "the box does not name the game's window as its owner";

  Click(kBesideTheBoxX, kBesideTheBoxY);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // time for a manager to restack
  Look("box-after-a-click-beside-it");
  EXPECT_TRUE(session.StackedAbove(shotBox, window))
      << "the game's window was raised over its box: "
      << session.Shell("xwininfo -root -tree | grep -v 'has no name'");

  ClickOk(shotBox);
  EXPECT_TRUE(session.BoxGone("PlaySoundEffect")) << "a click on OK did not close the box";
  EXPECT_TRUE(WaitForScreen("play", "play-again"));
  EXPECT_TRUE(DrawsNewFrames()) << "the game draws no frame after its box closed";
  EXPECT_EQ(EndWithSigterm(), 0);
}

// The start-up box comes before the first frame: the window around it
// must be black, not the green the screen showed before the game started.
TEST_P(MessageBoxes, TheWindowIsBlackBehindTheStartUpBox) {
  ASSERT_TRUE(session.PaintRoot("#00ff00"));
  const Screenshot before = Look("green-screen");
  ASSERT_GT(before.width, 0);
  ASSERT_EQ(before.At(kScreenWidth / 2, kScreenHeight / 2).green, 255)
      << "the root stayed unpainted";
  ASSERT_NO_FATAL_FAILURE(StartGameWithoutShotSound());
  const std::string startUpBox = session.FindBox("AddSound");
  ASSERT_FALSE(startUpBox.empty()) << "no box for the missing Shot.wav; game log: " << log;
  window = session.FindGameWindow();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the box drawn, the window settled
  const Screenshot shot = Look("start-up-box");
  ASSERT_GT(shot.width, 0);
  const auto game = session.RectOf(window);
  auto boxArea = session.RectOf(startUpBox);
  boxArea = {boxArea.x - kFrameMargin, boxArea.y - kFrameMargin, boxArea.width + 2 * kFrameMargin,
             boxArea.height + 2 * kFrameMargin};
  ASSERT_GT(game.width, 0);
  int sampled = 0, notBlack = 0;
  for (int y = std::max(game.y, 0); y < std::min(game.y + game.height, kScreenHeight);
       y += kSampleStep) {
    for (int x = std::max(game.x, 0); x < std::min(game.x + game.width, kScreenWidth);
         x += kSampleStep) {
      if (boxArea.Contains(x, y)) continue;
      const testsupport::Rgb8 pixel = shot.At(x, y);
      ++sampled;
      notBlack += pixel.red + pixel.green + pixel.blue != 0;
    }
  }
  EXPECT_GT(sampled, 1000);
  EXPECT_EQ(notBlack, 0) << "of " << sampled << " pixels of the window beside the box";
  EXPECT_EQ(session.TransientFor(startUpBox), std::stoul(window))
      << "the start-up box does not name the game's window as its owner";
  EXPECT_EQ(EndWithSigterm(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, MessageBoxes,
    ::testing::Values(BoxCase{WindowManager::Openbox, false}, BoxCase{WindowManager::Openbox, true},
                      BoxCase{WindowManager::None, false}, BoxCase{WindowManager::None, true}),
    [](const auto& info) {
      return std::string(info.param.manager == WindowManager::None ? "NoManager" : "Openbox") +
             (info.param.windowed ? "Windowed" : "Fullscreen");
    });

}  // namespace
