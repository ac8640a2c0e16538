/*
 * Drives InputDevices against the headless backend, which plays the part of the cursor, mouse,
 * keyboard, focus and message boxes. Tests queue presses, moves or failures through headless
 * calls, let PollMouse or ReadKeyboard take them in, and compare the getters or the key array with
 * what is expected. Button and key changes show only after such a call, so where a poll stands
 * between the events is part of what is tested. Tables of cases feed the parameterised suites, one
 * body for each suite. The last test leaves InputDevices out and works on a mouse device directly.
 */
#include "input/input_devices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/diagnostics.h"
#include "platform/headless/control.h"
#include "platform/headless/input_control.h"

namespace headless = platform::headless;
using platform::DeviceId;

// SetUp stops short of Init, so a test can look at the state before it or arm a failure for one of
// its steps.
class InputDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Several tests compare absolute numbers of acquire calls, message boxes and cursor sets, so
    // the backend has to start from a clean state before the window is made.
    headless::Reset();
    window = CreateMainWindow(nullptr);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override { platform::DestroyWindow(window); }

  // A failed ASSERT returns from this helper only: the failure is recorded, but the calling test
  // goes on.
  void InitDevices() { ASSERT_TRUE(input.Init(window, nullptr)); }

  platform::WindowHandle window = nullptr;
  InputDevices input;
};

TEST_F(InputDevicesTest, StartsWithTheCursorAt132AndBothButtonsUp) {
  EXPECT_EQ(input.GetCursorX(), 132);
  EXPECT_EQ(input.GetCursorY(), 132);
  EXPECT_FALSE(input.IsLeftButtonDown());
  EXPECT_FALSE(input.IsRightButtonDown());
}

// A poll takes the system cursor as it is, without clamping it to the scene, so -5 comes through.
// When the cursor cannot be read, the last position stays: 700, not the 1 it was moved to.
TEST_F(InputDevicesTest, PollReadsTheCursorAfterTheDrain) {
  InitDevices();
  headless::MoveCursor(700, -5);  // over the border above the scene
  input.PollMouse();
  EXPECT_EQ(input.GetCursorX(), 700);
  EXPECT_EQ(input.GetCursorY(), -5);
  headless::FailNext(headless::kFailCursorGet);
  headless::MoveCursor(1, 2);
  input.PollMouse();
  EXPECT_EQ(input.GetCursorX(), 700);
}

// The events run before a single poll; the three flags are what the getters must give after it.
struct DrainCase {
  const char* name;
  std::function<void()> eventsBeforePoll;
  bool left;
  bool right;
  bool leftPressed;
};
// GoogleTest calls PrintTo when it describes a parameter. Without it a struct like this one would
// be shown as raw bytes.
void PrintTo(const DrainCase& value, std::ostream* out) { *out << value.name; }

class Drain : public InputDevicesTest, public ::testing::WithParamInterface<DrainCase> {};

TEST_P(Drain, ButtonFlagsFollowTheLastEventOfEachButton) {
  InitDevices();
  GetParam().eventsBeforePoll();
  input.PollMouse();
  EXPECT_EQ(input.IsLeftButtonDown(), GetParam().left);
  EXPECT_EQ(input.IsRightButtonDown(), GetParam().right);
  EXPECT_EQ(input.WasLeftButtonPressed(), GetParam().leftPressed);
}

INSTANTIATE_TEST_SUITE_P(
    Events, Drain,
    ::testing::Values(DrainCase{"NoEvents", [] {}, false, false, false},
                      DrainCase{"LeftPressed", [] { headless::PressButton(0); }, true, false, true},
                      DrainCase{"LeftClickedBetweenPolls",
                                [] {
                                  // A press and its release taken by the same poll still read as
                                  // down. Otherwise a click shorter than the time between two
                                  // polls would go unnoticed.
                                  headless::PressButton(0);
                                  headless::ReleaseButton(0);
                                },
                                true, false, true},
                      DrainCase{"RightClickedBetweenPolls",
                                [] {
                                  headless::PressButton(1);
                                  headless::ReleaseButton(1);
                                },
                                false, true, false},
                      DrainCase{"RightPressed", [] { headless::PressButton(1); }, false, true,
                                false},
                      DrainCase{"RightClickedThenLeftHeld",
                                [] {
                                  // The right click must not be lost behind the later left press:
                                  // both buttons read as down after the one poll, but only the
                                  // left press sets the pressed flag checked here.
                                  headless::PressButton(1);
                                  headless::ReleaseButton(1);
                                  headless::PressButton(0);
                                },
                                true, true, true},
                      DrainCase{"MiddleButtonAndWheelChangeNothing",
                                [] {
                                  headless::PressButton(2);
                                  headless::TurnWheel(120);
                                },
                                false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Down is a state and lasts until a release is read; pressed is a single event. The poll before
// the loop takes the press, so the five polls inside it see the first without the second.
TEST_F(InputDevicesTest, HeldButtonStaysDownOverPollsWithoutEvents) {
  InitDevices();
  headless::PressButton(0);
  input.PollMouse();
  for (int poll = 0; poll < 5; ++poll) {
    input.PollMouse();
    EXPECT_TRUE(input.IsLeftButtonDown());
    EXPECT_FALSE(input.WasLeftButtonPressed()) << "the press was taken by the first poll";
  }
  headless::ReleaseButton(0);
  input.PollMouse();
  EXPECT_FALSE(input.IsLeftButtonDown());
}

// The releases made while the mouse was away are never seen: both buttons
// read as up from the lost answer on, until a new press.
TEST_F(InputDevicesTest, MouseLostToTheFocusLetsGoOfTheButtonsAndIsAcquiredAgainOncePerLostAnswer) {
  InitDevices();
  const int atInit = headless::AcquireCalls(DeviceId::SystemMouse);
  headless::PressButton(0);
  headless::PressButton(1);
  input.PollMouse();
  headless::LoseFocus();
  headless::ReleaseButton(0);  // not seen: the device is away
  input.PollMouse();
  EXPECT_FALSE(input.IsLeftButtonDown());
  EXPECT_FALSE(input.IsRightButtonDown()) << "held on, but its state is unknown";
  input.PollMouse();
  // The two polls made without the focus each got a lost answer and each tried to acquire once,
  // hence 2 calls more than after Init. A retry loop inside a poll would give a higher count.
  EXPECT_EQ(headless::AcquireCalls(DeviceId::SystemMouse), atInit + 2);

  headless::GainFocus();
  input.PollMouse();
  // The focus alone does not bring the device back. This poll still finds it lost and acquires it,
  // the third call; the polls after it read normally and leave the count at 3.
  EXPECT_EQ(headless::AcquireCalls(DeviceId::SystemMouse), atInit + 3);
  EXPECT_FALSE(input.IsRightButtonDown());
  headless::PressButton(0);
  input.PollMouse();
  EXPECT_TRUE(input.IsLeftButtonDown());
  EXPECT_TRUE(input.WasLeftButtonPressed());
  EXPECT_EQ(headless::AcquireCalls(DeviceId::SystemMouse), atInit + 3);
}

// A box shown during play takes the input, whether or not the window system
// moves the focus: a button held when it opened is up after it.
TEST_F(InputDevicesTest, MessageBoxLetsGoOfTheButtonsAndKeys) {
  InitDevices();
  // The callback runs while the box is open. Only the left button is released in it; the right
  // button and Escape stay held, so their reading as up below comes from the box and not from a
  // release.
  headless::WhileMessageBoxOpen([](const headless::MessageBoxRecord&) {
    headless::ReleaseButton(0);  // the release goes to the box
  });
  headless::PressButton(0);
  headless::PressButton(1);
  headless::PressKey(platform::kKeyEscape);
  std::array<uint8_t, 256> keys{};
  // This read takes the Escape press, so the second read is about the held key and not about a
  // press still waiting to be shown.
  input.ReadKeyboard(keys);
  input.PollMouse();
  ASSERT_TRUE(input.IsLeftButtonDown());
  platform::MessageBox(nullptr, "text", "caption", platform::kMessageBoxOk);
  input.ReadKeyboard(keys);
  input.PollMouse();
  EXPECT_FALSE(input.IsLeftButtonDown());
  EXPECT_FALSE(input.IsRightButtonDown());
  EXPECT_EQ(keys[platform::kKeyEscape], 0);
  // The right button was never released, yet a new press event is enough to make it read as down
  // again.
  headless::PressButton(1);
  input.PollMouse();
  EXPECT_TRUE(input.IsRightButtonDown());
}

// Only a lost device is acquired again. Another read error just ends this poll's drain: the
// acquire count stays as it was, and the press shows at the next poll.
TEST_F(InputDevicesTest, OtherReadFailureEndsTheDrainWithoutAcquiring) {
  InitDevices();
  const int atInit = headless::AcquireCalls(DeviceId::SystemMouse);
  headless::PressButton(0);
  headless::FailNext(headless::kFailMouseData);
  input.PollMouse();
  EXPECT_FALSE(input.IsLeftButtonDown());
  EXPECT_EQ(headless::AcquireCalls(DeviceId::SystemMouse), atInit);
  input.PollMouse();
  EXPECT_TRUE(input.IsLeftButtonDown()) << "the event waited in the buffer";
}

TEST_F(InputDevicesTest, ResetForgetsButtonsAndCursorUntilTheNextEventAndPoll) {
  InitDevices();
  headless::MoveCursor(300, 400);
  headless::PressButton(0);
  headless::PressButton(1);
  input.PollMouse();
  // The reset also drops the cursor position, giving -1 for both coordinates. The next poll
  // restores it from the system cursor, whereas the buttons come back only with an event.
  input.ResetMouseState();
  EXPECT_FALSE(input.IsLeftButtonDown());
  EXPECT_FALSE(input.IsRightButtonDown());
  EXPECT_FALSE(input.WasLeftButtonPressed());
  EXPECT_EQ(input.GetCursorX(), -1);
  EXPECT_EQ(input.GetCursorY(), -1);

  input.PollMouse();  // the buttons are still held, but no event came
  EXPECT_FALSE(input.IsLeftButtonDown());
  EXPECT_FALSE(input.IsRightButtonDown());
  EXPECT_EQ(input.GetCursorX(), 300);
  EXPECT_EQ(input.GetCursorY(), 400);
}

// A long touch: a tap (press and release before one poll), then the button
// held on. It goes on with the tap's press: down, but no second press, and
// nothing once that press was forgotten.
struct HoldOnCase {
  const char* name;
  bool tapped;
  std::function<void(InputDevices&)> betweenTapAndHold;
  bool heldDown;
};
void PrintTo(const HoldOnCase& value, std::ostream* out) { *out << value.name; }

class HoldOn : public InputDevicesTest, public ::testing::WithParamInterface<HoldOnCase> {};

TEST_P(HoldOn, GoesOnWithTheTapsPressUnlessItWasForgotten) {
  InitDevices();
  if (GetParam().tapped) {
    headless::PressButton(0);
    headless::ReleaseButton(0);
  }
  input.PollMouse();
  EXPECT_EQ(input.WasLeftButtonPressed(), GetParam().tapped);
  GetParam().betweenTapAndHold(input);
  // The hold-on is an event of its own, not a press: it can carry on a press that is still
  // remembered but cannot start one. That is why WithoutATap expects the button to stay up.
  headless::HoldButtonOn(0);
  input.PollMouse();
  EXPECT_EQ(input.IsLeftButtonDown(), GetParam().heldDown);
  EXPECT_FALSE(input.WasLeftButtonPressed()) << "a hold-on is no press";
  input.PollMouse();
  EXPECT_EQ(input.IsLeftButtonDown(), GetParam().heldDown) << "held over polls";
  headless::ReleaseButton(0);
  input.PollMouse();
  EXPECT_FALSE(input.IsLeftButtonDown());
}

INSTANTIATE_TEST_SUITE_P(
    LongTouch, HoldOn,
    ::testing::Values(HoldOnCase{"AfterATap", true, [](InputDevices&) {}, true},
                      HoldOnCase{"AfterResetMouseState", true,
                                 [](InputDevices& input) { input.ResetMouseState(); }, false},
                      HoldOnCase{"AfterTheMouseWasLost", true,
                                 [](InputDevices& input) {
                                   // The focus is back before the poll, but the device is still
                                   // lost. The poll takes the lost answer, which forgets the tap,
                                   // and acquires again, so the hold-on that follows finds nothing
                                   // to go on with.
                                   headless::LoseFocus();
                                   headless::GainFocus();
                                   input.PollMouse();
                                 },
                                 false},
                      HoldOnCase{"WithoutATap", false, [](InputDevices&) {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The system cursor starts at `from`, is moved by `by` and must end at `to`, which lies within
// 0..1023 by 0..767.
struct MoveCase {
  platform::Point from;
  platform::Point by;
  platform::Point to;
};
void PrintTo(const MoveCase& move, std::ostream* out) {
  *out << "(" << move.from.x << ", " << move.from.y << ") by (" << move.by.x << ", " << move.by.y
       << ")";
}

class MoveCursor : public InputDevicesTest, public ::testing::WithParamInterface<MoveCase> {};

// Moving needs no devices, so Init is left out. The one recorded cursor set must be the clamped
// position: the system cursor and the getters have to agree. The placing through
// headless::MoveCursor is not counted as a set.
TEST_P(MoveCursor, MovesFromTheSystemCursorAndStaysOnTheScene) {
  const MoveCase& move = GetParam();
  headless::MoveCursor(move.from.x, move.from.y);
  input.MoveCursorBy(move.by.x, move.by.y);
  EXPECT_EQ(input.GetCursorX(), move.to.x);
  EXPECT_EQ(input.GetCursorY(), move.to.y);
  ASSERT_EQ(headless::CursorSets().size(), 1u);
  EXPECT_EQ(headless::CursorSets()[0].x, move.to.x);
  EXPECT_EQ(headless::CursorSets()[0].y, move.to.y);
}

// Each axis is clamped by itself: 30 - 60 = -30 becomes 0 while x stays 10, and 1000 + 50 = 1050
// becomes 1023. The fourth case moves by nothing and still brings a cursor from outside, (-40,
// 900), back to (0, 767). The last one uses the extreme int32_t steps.
INSTANTIATE_TEST_SUITE_P(Corners, MoveCursor,
                         ::testing::Values(MoveCase{{10, 30}, {0, -60}, {10, 0}},
                                           MoveCase{{1000, 700}, {50, 100}, {1023, 767}},
                                           MoveCase{{5, 760}, {-20, 20}, {0, 767}},
                                           MoveCase{{-40, 900}, {0, 0}, {0, 767}},
                                           MoveCase{{0, 0}, {INT32_MAX, INT32_MIN}, {1023, 0}}));

// Without a starting point there is nothing to move from, so the position keeps its initial 132
// and the system cursor is not set.
TEST_F(InputDevicesTest, MoveCursorDoesNothingWhenTheCursorCannotBeRead) {
  headless::FailNext(headless::kFailCursorGet);
  input.MoveCursorBy(0, -60);
  EXPECT_EQ(input.GetCursorY(), 132);
  EXPECT_TRUE(headless::CursorSets().empty());
}

TEST_F(InputDevicesTest, ReadKeyboardGivesBit7ForKeysDown) {
  InitDevices();
  headless::PressKey(platform::kKeyEscape);
  std::array<uint8_t, 256> keys{};
  input.ReadKeyboard(keys);
  EXPECT_EQ(keys[platform::kKeyEscape] & 0x80, 0x80);
  EXPECT_EQ(keys[platform::kKeyA], 0);
}

// The two functions run before the first and the second read; `first` and `second` are the whole
// byte expected for Escape after each, 0x80 or 0.
struct KeyCase {
  const char* name;
  std::function<void()> beforeFirstRead;
  std::function<void()> beforeSecondRead;
  uint8_t first;
  uint8_t second;
};
void PrintTo(const KeyCase& value, std::ostream* out) { *out << value.name; }

class EscapeKey : public InputDevicesTest, public ::testing::WithParamInterface<KeyCase> {};

// A press since the last read shows once, even when let go again before the
// read; otherwise a read shows the key as it is.
TEST_P(EscapeKey, ReadsAsDownWhileHeldAndOnceAfterATap) {
  InitDevices();
  std::array<uint8_t, 256> keys{};
  GetParam().beforeFirstRead();
  input.ReadKeyboard(keys);
  EXPECT_EQ(keys[platform::kKeyEscape], GetParam().first);
  GetParam().beforeSecondRead();
  input.ReadKeyboard(keys);
  EXPECT_EQ(keys[platform::kKeyEscape], GetParam().second);
  // The other 255 keys must be 0 in both outcomes. Escape adds one more zero when it is up, so the
  // count is 256 for an expected 0 and 255 for an expected 0x80.
  EXPECT_EQ(std::count(keys.begin(), keys.end(), 0), 255 + (GetParam().second == 0 ? 1 : 0));
}

const auto kPress = [] { headless::PressKey(platform::kKeyEscape); };
const auto kRelease = [] { headless::ReleaseKey(platform::kKeyEscape); };
const auto kTap = [] {
  kPress();
  kRelease();
};
const auto kNothing = [] {};

INSTANTIATE_TEST_SUITE_P(Presses, EscapeKey,
                         ::testing::Values(KeyCase{"TappedBetweenReads", kTap, kNothing, 0x80, 0},
                                           KeyCase{"Held", kPress, kNothing, 0x80, 0x80},
                                           KeyCase{"HeldThenLetGo", kPress, kRelease, 0x80, 0},
                                           KeyCase{"HeldThenTappedAgain", kPress,
                                                   [] {
                                                     // The key is up at the second read, but it was
                                                     // pressed anew since the first one, so that press
                                                     // shows once as 0x80.
                                                     kRelease();
                                                     kTap();
                                                   },
                                                   0x80, 0x80},
                                           KeyCase{"RepeatsOfAHeldKeyAreNoPress", kPress,
                                                   [] {
                                                     // The key was already down, so this is not a new
                                                     // press. If it counted as one, the second read would
                                                     // give 0x80 although the key was let go.
                                                     kPress();  // the key's auto-repeat
                                                     kRelease();
                                                   },
                                                   0x80, 0},
                                           KeyCase{"TappedWhileAway",
                                                   [] {
                                                     // A tap made without the focus belongs to someone
                                                     // else and must not turn up once the focus is back.
                                                     headless::LoseFocus();
                                                     kTap();
                                                     headless::GainFocus();
                                                   },
                                                   kNothing, 0, 0},
                                           KeyCase{"TappedJustBeforeTheFocusWent",
                                                   [] {
                                                     // The press came while the focus was still here but
                                                     // was not read in time. Losing the focus discards
                                                     // it, so neither read shows it.
                                                     kTap();
                                                     headless::LoseFocus();
                                                     headless::GainFocus();
                                                   },
                                                   kNothing, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputDevicesTest, FailedKeyboardReadCountsAsNoKeyDown) {
  InitDevices();
  headless::PressKey(platform::kKeyEscape);
  headless::FailNext(headless::kFailKeyboardState);
  std::array<uint8_t, 256> keys;
  // The array starts full of 0xFF so that the comparison proves the failed read clears it. Were
  // the caller's old contents left in place, all keys would appear to be down.
  keys.fill(0xFF);
  input.ReadKeyboard(keys);
  EXPECT_EQ(keys, (std::array<uint8_t, 256>{}));
}

TEST_F(InputDevicesTest, KeyboardLostToTheFocusWorksAgainWithTheFocus) {
  InitDevices();
  std::array<uint8_t, 256> keys{};
  headless::LoseFocus();
  headless::PressKey(platform::kKeyEscape);
  input.ReadKeyboard(keys);
  EXPECT_EQ(keys[platform::kKeyEscape], 0);
  headless::GainFocus();
  headless::PressKey(platform::kKeyEscape);
  // The first read after the focus returns must already show the key; no extra read is allowed for
  // getting the keyboard back.
  input.ReadKeyboard(keys);
  EXPECT_EQ(keys[platform::kKeyEscape] & 0x80, 0x80);
}

// One Init step made to fail and what must follow. The acquire counts include calls that fail, so
// kFailKeyboardAcquire still expects 1 for the keyboard.
struct InitFailure {
  platform::FailureSwitch failSwitch;
  const char* message;  // null when Init goes on regardless
  int keyboardAcquires;
  int mouseAcquires;
};
void PrintTo(const InitFailure& value, std::ostream* out) { *out << value.failSwitch.name; }

class InitFailures : public InputDevicesTest, public ::testing::WithParamInterface<InitFailure> {};

// The acquire counts show how far Init came. The keyboard is acquired before the mouse is created,
// so a failing mouse step leaves 1 and 0, and a failure up to the keyboard's cooperative level
// leaves 0 and 0.
TEST_P(InitFailures, ReportTheFirstFailingStepAndRunNoLaterStep) {
  const InitFailure& failure = GetParam();
  headless::FailNext(failure.failSwitch);
  EXPECT_EQ(input.Init(window, nullptr), failure.message == nullptr);
  const auto& boxes = headless::MessageBoxes();
  if (failure.message == nullptr) {
    EXPECT_TRUE(boxes.empty());
  } else {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, failure.message);
    EXPECT_EQ(boxes[0].caption, "Error");
    // The same text goes to the debug output, ended by a newline, and nothing else may be written
    // there.
    EXPECT_EQ(headless::DebugOutput(), std::string(failure.message) + "\n");
  }
  EXPECT_EQ(headless::AcquireCalls(DeviceId::SystemKeyboard), failure.keyboardAcquires);
  EXPECT_EQ(headless::AcquireCalls(DeviceId::SystemMouse), failure.mouseAcquires);
}

// The last three rows have no message: a refused buffer size or a failed acquire does not stop
// Init, which returns true and still tries both devices.
INSTANTIATE_TEST_SUITE_P(
    Steps, InitFailures,
    ::testing::Values(
        InitFailure{headless::kFailInputCreate, "Fehler beim Anlegen des DirectInput8-Objekts", 0,
                    0},
        InitFailure{headless::kFailKeyboardCreate,
                    "Fehler beim Anlegen des Tastatur-Ger\xE4"
                    "ts",
                    0, 0},
        InitFailure{headless::kFailKeyboardDataFormat, "Fehler beim Setzen des Datenformats", 0, 0},
        InitFailure{headless::kFailKeyboardCooperativeLevel,
                    "Fehler beim Setzen des Kooperationsebene (DirectInput)", 0, 0},
        InitFailure{headless::kFailMouseCreate,
                    "Fehler beim Anlegen des Mouse-Ger\xE4"
                    "ts",
                    1, 0},
        InitFailure{headless::kFailMouseDataFormat, "Fehler beim Setzen des Datenformats", 1, 0},
        InitFailure{headless::kFailMouseCooperativeLevel,
                    "Fehler beim Setzen des Kooperationsebene (DirectInput)", 1, 0},
        InitFailure{headless::kFailKeyboardAcquire, nullptr, 1, 1},
        InitFailure{headless::kFailMouseBufferSize, nullptr, 1, 1},
        InitFailure{headless::kFailMouseAcquire, nullptr, 1, 1}),
    [](const auto& info) {
      // GoogleTest does not accept a dot in a parameter's test name, so each one in the switch's
      // name becomes an underscore: "a.b" gives "a_b".
      std::string name = info.param.failSwitch.name;
      for (char& c : name) {
        if (c == '.') c = '_';
      }
      return name;
    });

// The cursor comes from the system and not from the mouse device, so it is still followed after a
// failed Init. The pressed button and key have no device to arrive through and read as up.
TEST_F(InputDevicesTest, WithoutDevicesTheFrameCallsStillGiveNoKeysAndTheCursor) {
  headless::FailNext(headless::kFailInputCreate);
  EXPECT_FALSE(input.Init(window, nullptr));
  headless::PressKey(platform::kKeyEscape);
  headless::PressButton(0);
  headless::MoveCursor(20, 40);
  std::array<uint8_t, 256> keys;
  keys.fill(0xFF);
  input.ReadKeyboard(keys);
  input.PollMouse();
  EXPECT_EQ(keys, (std::array<uint8_t, 256>{}));
  EXPECT_FALSE(input.IsLeftButtonDown());
  EXPECT_EQ(input.GetCursorX(), 20);
  EXPECT_EQ(input.GetCursorY(), 40);
}

// Uses no fixture, so it resets the backend and makes its window itself. InputDevices is bypassed
// because the return code, the record count and the sequence numbers can be seen only on the
// device.
TEST(MouseDevice, FullBufferKeepsTheOldestEventsAndSaysSo) {
  headless::Reset();
  platform::WindowHandle window = CreateMainWindow(nullptr);
  platform::InputPtr input;
  platform::InputDevicePtr mouse;
  ASSERT_EQ(platform::CreateInput(nullptr, platform::kInputVersion, input), platform::kOk);
  ASSERT_EQ(input->CreateDevice(DeviceId::SystemMouse, mouse), platform::kOk);
  ASSERT_EQ(mouse->SetDataFormat(platform::kMouseFormat), platform::kOk);
  platform::PropertyDword size;
  // The buffer holds 2 records while 3 events are sent, so the press of button 1 is the one that
  // finds no room.
  size.data = 2;
  ASSERT_EQ(mouse->SetProperty(platform::kPropertyBufferSize, size), platform::kOk);
  ASSERT_EQ(mouse->Acquire(), platform::kOk);
  headless::PressButton(0);
  headless::ReleaseButton(0);
  headless::PressButton(1);
  std::array<platform::DeviceRecord, 4> records;
  // The count goes in as the room in the array, 4, and comes back as the number of records
  // delivered, 2. The overflow result does not mean that nothing was read: both kept records are
  // valid.
  uint32_t count = 4;
  EXPECT_EQ(mouse->GetDeviceData(sizeof(platform::DeviceRecord), records.data(), count, 0),
            platform::kBufferOverflow);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(records[0].offset, platform::kMouseOffsetButton0);
  EXPECT_EQ(records[0].data, platform::kPressedBit);
  // A release carries 0 where the press carries the pressed bit. The sequence numbers of the two
  // events follow each other directly.
  EXPECT_EQ(records[1].data, 0u);
  EXPECT_EQ(records[1].sequence, records[0].sequence + 1);
  platform::DestroyWindow(window);
}
