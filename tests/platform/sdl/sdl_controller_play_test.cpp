// The real game on the SDL backend, played with SDL's virtual controller
// under the dummy video and audio drivers: the frames run as the message
// loop runs them, one after the other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/frame.h"
#include "app/globals.h"
#include "app/init_game.h"
#include "app/main_window.h"
#include "app/screen.h"
#include "platform/cursor.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/ticks.h"
#include "platform/window.h"
#include "tests/platform/sdl/virtual_pad.h"
#include "tests/support/posix.h"

namespace {

using platform::Point;
using testsupport::VirtualPad;

constexpr int kMagazine = 7;
constexpr uint32_t kFrameInterval = 16;

class SdlPadPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::sdl::SetStartWindowed(true);
    mainWindow = CreateMainWindow(nullptr);
    ASSERT_NE(mainWindow, nullptr);
    ASSERT_TRUE(InitGame(mainWindow, nullptr));
    pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad->Attached()) << SDL_GetError();
  }

  // Messages and waits until the frame is due, then the three passes, as
  // the message loop runs them.
  static void Frame() {
    const uint32_t start = platform::GetTickCount();
    platform::Message message;
    do {
      while (platform::PeekMessage(message, nullptr, 0, 0, platform::kPeekRemove)) {
        platform::DispatchMessage(message);
      }
    } while (platform::GetTickCount() - start <= kFrameInterval);
    ProcessInput();
    UpdateGame();
    RenderFrame();
  }
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void Press(SDL_GameControllerButton button) {
    pad->Button(button, true);
    Frames(2);
    pad->Button(button, false);
    Frames(2);
  }
  static Point Crosshair() { return {inputDevices.GetCursorX(), inputDevices.GetCursorY()}; }

  std::unique_ptr<VirtualPad> pad;
};

// The stick aims at Start, A clicks it; the held trigger fires every fourth
// frame, each shot kicking the crosshair up; the left trigger reloads and
// Start leaves play.
TEST_F(SdlPadPlay, APadPlaysMenusAndGame) {
  ASSERT_TRUE(platform::SetCursorPos(300, 247));
  Frames(2);
  pad->Stick(VirtualPad::kStickFull, 0);
  Frames(12);
  pad->Stick(0, 0);
  Frames(2);
  EXPECT_EQ(Crosshair().x, 300 + 12 * 18);
  EXPECT_EQ(Crosshair().y, 247);
  EXPECT_EQ(currentScreen, Menu);
  Press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_EQ(currentScreen, InGame);
  EXPECT_EQ(player.GetAmmo(), kMagazine);

  ASSERT_TRUE(platform::SetCursorPos(500, 560));
  Frames(2);
  pad->Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
  Frames(13);
  pad->Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
  Frames(2);
  EXPECT_EQ(player.GetAmmo(), kMagazine - 4);
  EXPECT_EQ(Crosshair().y, 560 - 4 * 60);

  pad->Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f);
  Frame();
  EXPECT_TRUE(player.IsReloading());
  pad->Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);
  Frame();

  Press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(currentScreen, Menu);
}

}  // namespace
