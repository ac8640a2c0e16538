// Game controllers on the SDL backend, under SDL's dummy video driver with
// SDL's own virtual controllers: what reaches the game's input devices.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "input/input_devices.h"
#include "platform/common/pad_steps.h"
#include "platform/cursor.h"
#include "platform/internal/backend.h"
#include "platform/internal/input_feed.h"
#include "platform/internal/pad_feed.h"
#include "platform/sdl/sdl_internal.h"
#include "tests/platform/sdl/virtual_pad.h"
#include "tests/platform/sdl/dummy_window.h"
#include "tests/support/posix.h"

namespace {

namespace sdl = platform::sdl;
using platform::Point;
using testsupport::VirtualPad;

constexpr Point kMiddle{512, 384};

// The game's input devices on a window of the scene's size, read frame by
// frame as the game reads them; the pads step when the frame is shown.
class SdlController : public testsupport::DummySdlWindow {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DummySdlWindow::SetUp());
    ASSERT_TRUE(devices.Init(window, nullptr));
    PlaceCursor(kMiddle);
  }
  void TearDown() override {
    pads.clear();
    platform::backend::PumpEvents();
    DummySdlWindow::TearDown();
  }

  VirtualPad& Plug() {
    pads.push_back(std::make_unique<VirtualPad>());
    EXPECT_TRUE(pads.back()->Attached()) << SDL_GetError();
    platform::backend::PumpEvents();
    return *pads.back();
  }

  static void PlaceCursor(Point at) {
    ASSERT_TRUE(platform::SetCursorPos(at.x, at.y));
    platform::backend::PumpEvents();
  }

  // One frame: events, the input pass's reads, then the frame shown.
  void Frame() {
    platform::backend::PumpEvents();
    devices.ReadKeyboard(keys);
    devices.PollMouse();
    platform::input::StepPads();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Where the next frame's input pass finds the cursor.
  Point Cursor() {
    platform::backend::PumpEvents();
    Point position;
    EXPECT_TRUE(platform::GetCursorPos(position));
    return position;
  }
  bool EscapeDown() const { return keys[platform::kKeyEscape] != 0; }

  static void Deliver(SDL_Event event) {
    SDL_PushEvent(&event);
    platform::backend::PumpEvents();
  }
  static void Focus(bool gained) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    event.window.windowID = SDL_GetWindowID(sdl::Window());
    Deliver(event);
  }

  InputDevices devices;
  std::array<uint8_t, platform::kKeyCount> keys = {};
  std::vector<std::unique_ptr<VirtualPad>> pads;
};

struct StickCase {
  const char* name;
  int16_t x, y;
  bool rightStick;
  int frames;
  Point moved;
};
void PrintTo(const StickCase& c, std::ostream* out) { *out << c.name; }

class StickCurve : public SdlController, public ::testing::WithParamInterface<StickCase> {};

// Scene pixels a frame: nothing within a fifth of the travel, the square of
// the travel beyond, 18 at full tilt.
TEST_P(StickCurve, MovesTheCursorByTheResponseOfTheTravel) {
  const StickCase& c = GetParam();
  VirtualPad& pad = Plug();
  pad.Stick(c.x, c.y, c.rightStick);
  Frames(c.frames);
  const Point at = Cursor();
  EXPECT_EQ(at.x - kMiddle.x, c.moved.x);
  EXPECT_EQ(at.y - kMiddle.y, c.moved.y);
}

INSTANTIATE_TEST_SUITE_P(
    Sticks, StickCurve,
    ::testing::Values(StickCase{"RestingDriftIsIgnored", 3000, -3000, false, 30, {0, 0}},
                      StickCase{"JustPastTheDeadZoneCrawls", 8192, 0, false, 30, {2, 0}},
                      StickCase{"HalfwayRight", 16384, 0, false, 10, {25, 0}},
                      StickCase{"FullLeft", -32768, 0, false, 10, {-180, 0}},
                      StickCase{"FullDown", 0, 32767, false, 10, {0, 180}},
                      StickCase{"FullDiagonalUp", 23170, -23170, false, 10, {127, -127}},
                      StickCase{"RightStickSteersToo", 0, -16384, true, 10, {0, -25}}),
    [](const auto& info) { return std::string(info.param.name); });

// From the left edge to the right one in 57 frames of 17 ms: about a second.
TEST_F(SdlController, FullTiltCrossesTheSceneInAboutASecond) {
  PlaceCursor({0, 384});
  VirtualPad& pad = Plug();
  pad.Stick(VirtualPad::kStickFull, 0);
  int frames = 0;
  while (Cursor().x < 1023 && frames < 200) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 57);
  Frames(5);
  EXPECT_EQ(Cursor().x, 1023);  // kept on the scene
}

TEST_F(SdlController, TheStickPushedFurtherSteers) {
  VirtualPad& pad = Plug();
  pad.Stick(16384, 0);
  pad.Stick(0, VirtualPad::kStickFull, true);
  Frames(10);
  const Point at = Cursor();
  EXPECT_EQ(at.x, kMiddle.x);
  EXPECT_EQ(at.y, kMiddle.y + 180);
}

// One step a press; held past 15 frames, a step every frame.
TEST_F(SdlController, DpadMovesInSmallSteps) {
  VirtualPad& pad = Plug();
  for (int press = 0; press < 3; ++press) {
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Frame();
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    Frame();
  }
  EXPECT_EQ(Cursor().x, kMiddle.x - 3 * platform::input::kDpadStep);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  Frames(15);
  EXPECT_EQ(Cursor().y, kMiddle.y - platform::input::kDpadStep);
  Frames(10);
  EXPECT_EQ(Cursor().y, kMiddle.y - 11 * platform::input::kDpadStep);
}

enum class Stands { LeftButton, RightButton, Escape };
struct ControlCase {
  const char* name;
  SDL_GameControllerButton button;  // or SDL_CONTROLLER_BUTTON_INVALID
  SDL_GameControllerAxis trigger;   // when no button
  Stands stands;
};
void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.name; }

class Controls : public SdlController, public ::testing::WithParamInterface<ControlCase> {
 protected:
  void Hold(VirtualPad& pad, bool down) {
    const ControlCase& c = GetParam();
    if (c.button != SDL_CONTROLLER_BUTTON_INVALID) {
      pad.Button(c.button, down);
    } else {
      pad.Trigger(c.trigger, down ? 1.0f : 0.0f);
    }
  }
  bool StandsDown() const {
    switch (GetParam().stands) {
      case Stands::LeftButton: return devices.IsLeftButtonDown();
      case Stands::RightButton: return devices.IsRightButtonDown();
      case Stands::Escape: return EscapeDown();
    }
    return false;
  }
  // Whether anything but the control's own stand-in is down.
  bool OthersDown() const {
    const Stands stands = GetParam().stands;
    return (stands != Stands::LeftButton && devices.IsLeftButtonDown()) ||
           (stands != Stands::RightButton && devices.IsRightButtonDown()) ||
           (stands != Stands::Escape && EscapeDown());
  }
};

// Held, the control reads as its mouse button or key, frame after frame;
// a tap within one frame still reads as down once.
TEST_P(Controls, ReadAsTheMouseButtonOrKeyTheyStandFor) {
  VirtualPad& pad = Plug();
  Frame();
  EXPECT_FALSE(StandsDown());
  Hold(pad, true);
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    EXPECT_TRUE(StandsDown()) << frame;
    EXPECT_FALSE(OthersDown()) << frame;
  }
  Hold(pad, false);
  Frame();
  EXPECT_FALSE(StandsDown());
  Hold(pad, true);
  platform::backend::PumpEvents();
  Hold(pad, false);
  Frame();
  EXPECT_TRUE(StandsDown());
  Frame();
  EXPECT_FALSE(StandsDown());
}

INSTANTIATE_TEST_SUITE_P(
    Pad, Controls,
    ::testing::Values(ControlCase{"RightTriggerFires", SDL_CONTROLLER_BUTTON_INVALID,
                                  SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Stands::LeftButton},
                      ControlCase{"AFires", SDL_CONTROLLER_BUTTON_A, {}, Stands::LeftButton},
                      ControlCase{"LeftTriggerReloads", SDL_CONTROLLER_BUTTON_INVALID,
                                  SDL_CONTROLLER_AXIS_TRIGGERLEFT, Stands::RightButton},
                      ControlCase{"XReloads", SDL_CONTROLLER_BUTTON_X, {}, Stands::RightButton},
                      ControlCase{"BReloads", SDL_CONTROLLER_BUTTON_B, {}, Stands::RightButton},
                      ControlCase{"StartIsEscape", SDL_CONTROLLER_BUTTON_START, {}, Stands::Escape},
                      ControlCase{"BackIsEscape", SDL_CONTROLLER_BUTTON_BACK, {}, Stands::Escape}),
    [](const auto& info) { return std::string(info.param.name); });

// Past half its travel the trigger presses; it lets go only below a quarter,
// so a trigger wavering around the middle gives one press and one release.
TEST_F(SdlController, ATriggerWaveringAroundTheMiddleDoesNotChatter) {
  VirtualPad& pad = Plug();
  struct Step {
    float travel;
    bool down;
  };
  const Step steps[] = {{0.3f, false}, {0.45f, false}, {0.6f, true},  {0.45f, true},
                        {0.55f, true}, {0.3f, true},   {0.2f, false}, {0.45f, false},
                        {0.4f, false}, {0.9f, true},   {0.0f, false}};
  int changes = 0;
  bool was = false;
  for (const Step& step : steps) {
    pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, step.travel);
    Frame();
    EXPECT_EQ(devices.IsLeftButtonDown(), step.down) << step.travel;
    changes += devices.IsLeftButtonDown() != was;
    was = devices.IsLeftButtonDown();
  }
  EXPECT_EQ(changes, 4);
}

// A pad plugged in while the game runs steers at once; unplugged, it lets go
// of what it held.
TEST_F(SdlController, PadsComeAndGoWhileTheGameRuns) {
  Frames(3);
  VirtualPad& pad = Plug();
  EXPECT_EQ(platform::input::ConnectedPads(), 1);
  pad.Stick(VirtualPad::kStickFull, 0);
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  Frames(2);
  EXPECT_EQ(Cursor().x, kMiddle.x + 36);
  EXPECT_TRUE(devices.IsLeftButtonDown());
  pad.Unplug();
  Frames(3);
  EXPECT_EQ(platform::input::ConnectedPads(), 0);
  EXPECT_FALSE(devices.IsLeftButtonDown());
  EXPECT_EQ(Cursor().x, kMiddle.x + 36);
  VirtualPad& again = Plug();
  again.Button(SDL_CONTROLLER_BUTTON_X, true);
  Frame();
  EXPECT_TRUE(devices.IsRightButtonDown());
}

// Both steer, their pushes adding up; a button stays down while either pad
// holds it.
TEST_F(SdlController, TwoPadsBothSteer) {
  VirtualPad& first = Plug();
  VirtualPad& second = Plug();
  EXPECT_EQ(platform::input::ConnectedPads(), 2);
  first.Stick(VirtualPad::kStickFull, 0);
  second.Stick(0, VirtualPad::kStickFull);
  Frames(5);
  Point at = Cursor();
  EXPECT_EQ(at.x, kMiddle.x + 90);
  EXPECT_EQ(at.y, kMiddle.y + 90);
  first.Button(SDL_CONTROLLER_BUTTON_A, true);
  second.Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
  Frame();
  first.Button(SDL_CONTROLLER_BUTTON_A, false);
  Frames(2);
  EXPECT_TRUE(devices.IsLeftButtonDown());
  second.Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
  Frame();
  EXPECT_FALSE(devices.IsLeftButtonDown());
}

// The player's mouse puts the cursor where it points, and a stick left
// pushed steers again only after it came back to rest; a resting stick
// steers at its next push.
TEST_F(SdlController, AMouseMovedTakesOverAtOnce) {
  VirtualPad& pad = Plug();
  SDL_WarpMouseInWindow(sdl::Window(), kMiddle.x, kMiddle.y + 1);  // as a mouse moved there
  pad.Stick(VirtualPad::kStickFull, 0);
  Frame();
  EXPECT_EQ(Cursor().x, kMiddle.x + 18);
  PlaceCursor(kMiddle);
  Frames(2);
  EXPECT_EQ(Cursor().x, kMiddle.x + 36);
  SDL_WarpMouseInWindow(sdl::Window(), 100, 200);  // as a mouse moved there
  Frames(5);
  Point at = Cursor();
  EXPECT_EQ(at.x, 100);
  EXPECT_EQ(at.y, 200);
  pad.Stick(0, 0);
  Frame();
  pad.Stick(VirtualPad::kStickFull, 0);
  Frames(2);
  EXPECT_EQ(Cursor().x, 100 + 36);
}

// The recoil's jump and the stick's push add up, as with the mouse.
TEST_F(SdlController, TheRecoilKicksACursorTheStickMoves) {
  VirtualPad& pad = Plug();
  pad.Stick(VirtualPad::kStickFull, 0);
  Frame();
  devices.MoveCursorBy(0, -60);
  Frame();
  const Point at = Cursor();
  EXPECT_EQ(at.x, kMiddle.x + 36);
  EXPECT_EQ(at.y, kMiddle.y - 60);
}

// Away from the window a pad neither steers nor presses; what it held then
// reads as up until pressed anew.
TEST_F(SdlController, FocusLossTakesThePadAway) {
  VirtualPad& pad = Plug();
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  Frame();
  ASSERT_TRUE(devices.IsLeftButtonDown());
  Focus(false);
  pad.Stick(VirtualPad::kStickFull, 0);
  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  Frames(5);
  EXPECT_EQ(Cursor().x, kMiddle.x);
  EXPECT_FALSE(devices.IsLeftButtonDown());
  Focus(true);
  Frames(2);
  EXPECT_FALSE(devices.IsLeftButtonDown());
  EXPECT_FALSE(EscapeDown());
  EXPECT_EQ(Cursor().x, kMiddle.x + 36);
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  pad.Button(SDL_CONTROLLER_BUTTON_START, false);
  Frame();
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  Frame();
  EXPECT_TRUE(devices.IsLeftButtonDown());
}

// A message box takes the input away as it opens, with the focus kept: what
// the pad held then reads as up until it is pressed anew, while another
// pad's press counts at once.
TEST_F(SdlController, AMessageBoxTakesWhatThePadHolds) {
  VirtualPad& pad = Plug();
  VirtualPad& other = Plug();
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f);
  Frame();
  ASSERT_TRUE(devices.IsLeftButtonDown());
  ASSERT_TRUE(devices.IsRightButtonDown());
  platform::input::TakeInputAway();
  Frames(3);
  EXPECT_FALSE(devices.IsLeftButtonDown());
  EXPECT_FALSE(devices.IsRightButtonDown());
  other.Button(SDL_CONTROLLER_BUTTON_A, true);
  Frame();
  EXPECT_TRUE(devices.IsLeftButtonDown());
  other.Button(SDL_CONTROLLER_BUTTON_A, false);
  Frame();
  EXPECT_FALSE(devices.IsLeftButtonDown());
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  Frame();
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  Frame();
  EXPECT_TRUE(devices.IsLeftButtonDown());
  EXPECT_FALSE(devices.IsRightButtonDown());
}

}  // namespace
