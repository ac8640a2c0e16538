// A virtual game controller steering the SDL backend's own window on a real
// X server (Xvfb and openbox): the server answers each warp with a motion of
// its own, frames later, which must not count as the player's mouse; the
// player's mouse (xdotool) takes over at once.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/common/pad_steps.h"
#include "platform/cursor.h"
#include "platform/internal/backend.h"
#include "platform/internal/input_feed.h"
#include "platform/internal/pad_feed.h"
#include "platform/sdl/sdl_internal.h"
#include "tests/platform/sdl/virtual_pad.h"
#include "tests/x11_window/x_session.h"

namespace {

using platform::Point;
using testsupport::VirtualPad;

constexpr int kFrames = 20;
constexpr int kFullTilt = 18;

intptr_t Procedure(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                   intptr_t lParam) {
  return platform::DefaultWindowProcedure(window, message, wParam, lParam);
}

// Pumps while the server's answers come in; a wait, nothing is timed.
void Settle() {
  for (int i = 0; i < 20; ++i) {
    platform::backend::PumpEvents();
    SDL_Delay(10);
  }
}

Point Cursor() {
  platform::backend::PumpEvents();
  Point position;
  EXPECT_TRUE(platform::GetCursorPos(position));
  return position;
}

// A frame: the events so far, then the pads' step at the flip; a little
// time between, so the server's answers to earlier warps arrive mid-way.
void Frames(int count) {
  for (int i = 0; i < count; ++i) {
    platform::backend::PumpEvents();
    platform::input::StepPads();
    SDL_Delay(3);
  }
}

TEST(ControllerInX, TheStickSteersThroughTheServersAnswersAndTheMouseTakesOver) {
  // Room for the 1024 x 768 window unscaled beside openbox's frame.
  testsupport::XSession session(1600, 1200);
  ASSERT_TRUE(session.Start()) << "Xvfb (with its window manager) could not be started";
  setenv("DISPLAY", session.Display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  platform::sdl::SetStartWindowed(true);
  platform::WindowClass windowClass;
  windowClass.procedure = Procedure;
  windowClass.className = "ControllerInX";
  platform::RegisterWindowClass(windowClass);
  platform::WindowHandle window = platform::CreateWindow(
      0, "ControllerInX", "ControllerInX", platform::kStylePopup | platform::kStyleVisible, 0, 0,
      1024, 768, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  platform::input::ResetFeed();
  {
    VirtualPad pad;
    ASSERT_TRUE(pad.Attached()) << SDL_GetError();
    Settle();
    ASSERT_EQ(platform::input::ConnectedPads(), 1);

    ASSERT_TRUE(platform::SetCursorPos(100, 384));
    Settle();
    pad.Stick(VirtualPad::kStickFull, 0);
    Frames(kFrames);
    pad.Stick(0, 0);
    Settle();
    Point at = Cursor();
    EXPECT_EQ(at.x, 100 + kFrames * kFullTilt);
    EXPECT_EQ(at.y, 384);

    const std::string id = session.FindWindow("ControllerInX");
    ASSERT_FALSE(id.empty());
    pad.Stick(VirtualPad::kStickFull, 0);
    Frames(2);
    session.Shell("xdotool mousemove --window " + id + " 300 500");
    Settle();
    Frames(kFrames);
    Settle();
    at = Cursor();
    EXPECT_EQ(at.x, 300);
    EXPECT_EQ(at.y, 500);
  }
  Settle();
  platform::DestroyWindow(window);
}

}  // namespace
