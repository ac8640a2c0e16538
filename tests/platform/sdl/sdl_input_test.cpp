/*
 * Drives the SDL input backend through a real window on the dummy video driver: synthetic events
 * go into SDL's queue, a pump or an idle wait takes them, and the results are read back through
 * the calls a game makes for cursor, keyboard and mouse. Alongside run direct checks of the
 * mapping between window and scene pixels, the cursor scale and the key table. The window and the
 * event queue are shared state, so a test sizes the window before it maps a point and pumps after
 * it pushes an event.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <set>
#include <string>

#include "platform/cursor.h"
#include "platform/input.h"
#include "platform/internal/backend.h"
#include "platform/internal/frame_clock.h"
#include "platform/internal/input_feed.h"
#include "platform/internal/key_table.h"
#include "platform/sdl/sdl_input_internal.h"
#include "platform/sdl/sdl_internal.h"
#include "tests/platform/sdl/dummy_window.h"
#include "tests/support/posix.h"

namespace {

namespace sdl = platform::sdl;
using platform::Point;

// A real SDL window on the dummy driver, its size set by each test.
class SdlInput : public testsupport::DummySdlWindow {
 protected:
  // Pumping right after the size change lets the backend take the window events it raised before a
  // test maps any point.
  static void Resize(int width, int height) {
    SDL_SetWindowSize(sdl::Window(), width, height);
    platform::backend::PumpEvents();
  }

  // A keyboard device made and acquired as the game does.
  static void AcquireKeyboard(platform::InputPtr& input, platform::InputDevicePtr& keyboard) {
    ASSERT_EQ(platform::CreateInput(nullptr, platform::kInputVersion, input), platform::kOk);
    ASSERT_EQ(input->CreateDevice(platform::DeviceId::SystemKeyboard, keyboard), platform::kOk);
    ASSERT_EQ(keyboard->SetDataFormat(platform::kKeyboardFormat), platform::kOk);
    ASSERT_EQ(keyboard->Acquire(), platform::kOk);
  }

  // SDL_PushEvent copies the event into the queue, so the by-value parameter may end with this
  // call. The pump then handles it before Deliver returns, and the next read sees its effect.
  static void Deliver(SDL_Event event) {
    SDL_PushEvent(&event);
    platform::backend::PumpEvents();
  }

  // SDL_Event is a union, so zeroing it first leaves no stray bytes in the fields that are not set
  // here. The window id ties the event to the test's own window.
  static SDL_Event WindowEvent(SDL_WindowEventID which) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = uint8_t(which);
    event.window.windowID = SDL_GetWindowID(sdl::Window());
    return event;
  }

  static SDL_Event ButtonEvent(uint8_t button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.windowID = SDL_GetWindowID(sdl::Window());
    return event;
  }

  // Only the scancode is filled in and the keysym's sym stays 0, so these tests pass only while
  // the backend goes by the key's physical place and not by its character.
  static SDL_Event KeyEvent(SDL_Scancode scancode, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.windowID = SDL_GetWindowID(sdl::Window());
    return event;
  }

};

// One pair of matching pixels in a window of the given size: the scene pixel, and the window pixel
// that lies under its centre.
struct Letterbox {
  int windowWidth;
  int windowHeight;
  Point scene;
  Point window;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Letterbox; otherwise a failing case is printed as raw bytes.
void PrintTo(const Letterbox& box, std::ostream* out) {
  *out << box.windowWidth << "x" << box.windowHeight << " scene (" << box.scene.x << ", "
       << box.scene.y << ")";
}

class SceneMapping : public SdlInput, public ::testing::WithParamInterface<Letterbox> {};

TEST_P(SceneMapping, MapsSceneAndWindowPixelsBothWays) {
  const Letterbox& box = GetParam();
  Resize(box.windowWidth, box.windowHeight);
  // The two directions are checked against the table apart, not by feeding one result into the
  // other, so errors that cancel out would still show.
  const Point window = sdl::SceneToWindow(sdl::Renderer(), box.scene.x, box.scene.y);
  EXPECT_EQ(window.x, box.window.x);
  EXPECT_EQ(window.y, box.window.y);
  const Point scene = sdl::WindowToScene(sdl::Renderer(), box.window.x, box.window.y);
  EXPECT_EQ(scene.x, box.scene.x);
  EXPECT_EQ(scene.y, box.scene.y);
}

// The 1024 x 768 scene keeps its shape and is centred. At 1600 x 900 the scale is 900 / 768, the
// picture 1200 wide and each side border 200, so scene x 1023 gives 200 + 1023.5 x 900 / 768 =
// 1399.4, cut to 1399. At 1024 x 1000 the scale is 1 and the borders are 116 rows above and below.
// At 2048 x 1536 pixel 10 covers 20 and 21, and its centre falls on 21.
INSTANTIATE_TEST_SUITE_P(WindowSizes, SceneMapping,
                         ::testing::Values(Letterbox{1600, 900, {0, 0}, {200, 0}},
                                           Letterbox{1600, 900, {1023, 767}, {1399, 899}},
                                           Letterbox{1600, 900, {512, 384}, {800, 450}},
                                           Letterbox{1024, 1000, {0, 0}, {0, 116}},
                                           Letterbox{1024, 1000, {1023, 767}, {1023, 883}},
                                           Letterbox{2048, 1536, {10, 20}, {21, 41}},
                                           Letterbox{2048, 1536, {1023, 767}, {2047, 1535}},
                                           Letterbox{800, 600, {512, 384}, {400, 300}}));

// Border pixels are not clamped to the edge of the scene. At 1600 x 900 the picture spans x 200 to
// 1399, so 100 maps below 0 and 1500 past 1023; at 1024 x 1000 it spans y 116 to 883.
TEST_F(SdlInput, BorderPixelsLieOutsideTheScene) {
  Resize(1600, 900);
  EXPECT_LT(sdl::WindowToScene(sdl::Renderer(), 100, 450).x, 0);
  EXPECT_GT(sdl::WindowToScene(sdl::Renderer(), 1500, 450).x, 1023);
  Resize(1024, 1000);
  EXPECT_LT(sdl::WindowToScene(sdl::Renderer(), 500, 50).y, 0);
  EXPECT_GT(sdl::WindowToScene(sdl::Renderer(), 500, 950).y, 767);
}

TEST_F(SdlInput, CursorSetOverAScenePixelReadsBackAsThatPixel) {
  Resize(1600, 900);
  // The pointer is put over the centre of the scene pixel, so cutting to whole window pixels on
  // the way there and back still lands on 60. The pump must come before the read, as the position
  // is taken from motion events.
  ASSERT_TRUE(platform::SetCursorPos(60, 60));
  platform::backend::PumpEvents();
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  EXPECT_EQ(x, 270);  // 200 + 60.5 x 900 / 768
  EXPECT_EQ(y, 70);
  Point position;
  ASSERT_TRUE(platform::GetCursorPos(position));
  EXPECT_EQ(position.x, 60);
  EXPECT_EQ(position.y, 60);
}

// The pointer's truth is what SDL's motion events report, handled in a pump;
// the motion that ends the wait before a due frame is handled in the wait,
// so that frame reads it, as it read SDL's own state before.
TEST_F(SdlInput, TheMotionThatEndsTheWaitIsReadByTheNextFrame) {
  Resize(1600, 900);
  ASSERT_TRUE(platform::SetCursorPos(60, 60));
  platform::backend::PumpEvents();
  const Point target = sdl::SceneToWindow(sdl::Renderer(), 300, 200);
  SDL_WarpMouseInWindow(sdl::Window(), target.x, target.y);  // as the player's mouse moved
  // No pump follows the warp: Idle alone has to handle the motion. If it left the event in the
  // queue, the read below would still give 60, 60.
  platform::frame_clock::Idle();
  Point position;
  ASSERT_TRUE(platform::GetCursorPos(position));
  EXPECT_EQ(position.x, 300);
  EXPECT_EQ(position.y, 200);
}

// The pointer stays where it is on the screen while the window takes another
// size: the scene pixel under it is another, and the game reads that one.
TEST_F(SdlInput, APointerThatStaysReadsTheScenePixelUnderItAfterAResize) {
  Resize(1024, 768);
  SDL_WarpMouseInWindow(sdl::Window(), 600, 300);  // as the player's mouse moved
  platform::backend::PumpEvents();
  Resize(1600, 900);
  // At 1024 x 768 the scale is 1 and the pointer reads 600, 300. At 1600 x 900 the same window
  // pixel is (600 - 200) x 768 / 900, about 341, and 300 x 768 / 900 = 256. No motion event comes
  // with the resize, so a scene position stored at the last motion would be stale.
  const Point under = sdl::WindowToScene(sdl::Renderer(), 600, 300);
  Point position;
  ASSERT_TRUE(platform::GetCursorPos(position));
  EXPECT_EQ(position.x, under.x);
  EXPECT_EQ(position.y, under.y);
  EXPECT_NE(position.x, 600);
}

// The expected whole-number scale for a square cursor of cursorSide pixels in a window of the
// given size.
struct ScaleCase {
  int windowWidth;
  int windowHeight;
  int cursorSide;
  int scale;
};
void PrintTo(const ScaleCase& c, std::ostream* out) {
  *out << c.windowWidth << "x" << c.windowHeight << " cursor " << c.cursorSide;
}

class CursorScale : public SdlInput, public ::testing::WithParamInterface<ScaleCase> {};

// 1440 / 768 = 1.875 rounds to 2, while 1080 / 768 = 1.41 rounds to 1. At 5120 x 3840 the scale
// would be 5, but 5 x 32 = 160 passes 128, so it is 4. The scale does not fall below 1: 800 x 600
// gives 0.78 and still 1, and a 200 pixel cursor keeps 1 though it is over the cap already.
TEST_P(CursorScale, IsTheRoundedSceneScaleCappedAt128Pixels) {
  const ScaleCase& c = GetParam();
  Resize(c.windowWidth, c.windowHeight);
  platform::CursorObject cursor;
  cursor.width = cursor.height = c.cursorSide;
  EXPECT_EQ(sdl::CursorScale(sdl::Renderer(), cursor), c.scale);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, CursorScale,
                         ::testing::Values(ScaleCase{800, 600, 32, 1}, ScaleCase{1600, 900, 32, 1},
                                           ScaleCase{1920, 1080, 32, 1},
                                           ScaleCase{2560, 1440, 32, 2},
                                           ScaleCase{3200, 2400, 32, 3},
                                           ScaleCase{5120, 3840, 32, 4},
                                           ScaleCase{5120, 3840, 200, 1}));

// The desktop and the page read one table: each key once, by a code, a HID
// usage SDL knows by a name, and a browser name of its own.
TEST(KeyTable, NamesEveryKeyOnceOnEverySide) {
  // insert reports false in its second member when the value is already there, which is how a
  // duplicate in any of the three columns shows.
  std::set<int> codes, usages;
  std::set<std::string> domCodes;
  for (const platform::KeyName& key : platform::kKeyNames) {
    SCOPED_TRACE(key.domCode);
    EXPECT_NE(key.code, 0);
    EXPECT_TRUE(codes.insert(key.code).second) << "code twice";
    EXPECT_TRUE(usages.insert(key.usage).second) << "usage twice";
    EXPECT_TRUE(domCodes.insert(key.domCode).second) << "browser name twice";
    // SDL numbers its scancodes by HID keyboard usage, so the cast needs no table.
    // SDL_GetScancodeName returns an empty string, not null, for a scancode it has no name for.
    EXPECT_STRNE(SDL_GetScancodeName(static_cast<SDL_Scancode>(key.usage)), "");
    EXPECT_EQ(platform::KeyCodeOfDomCode(key.domCode), key.code);
  }
  // An unknown name gives 0, which is why no key in the table may have 0 as its code.
  EXPECT_EQ(platform::KeyCodeOfDomCode("NoSuchKey"), 0);
}

struct KeyCase {
  SDL_Scancode scancode;
  uint8_t code;
};
void PrintTo(const KeyCase& key, std::ostream* out) { *out << SDL_GetScancodeName(key.scancode); }

class KeyCodes : public SdlInput, public ::testing::WithParamInterface<KeyCase> {};

// Checks the lookup alone first, then the whole path from event to device state, so a failure
// tells a wrong table entry from a lost event. The state array is indexed by key code, hence 256
// entries for a one-byte code.
TEST_P(KeyCodes, KeyHeldShowsBit7AtItsCode) {
  const KeyCase& key = GetParam();
  EXPECT_EQ(sdl::KeyCodeOf(key.scancode), key.code);
  platform::InputPtr input;
  platform::InputDevicePtr keyboard;
  ASSERT_NO_FATAL_FAILURE(AcquireKeyboard(input, keyboard));
  uint8_t keys[256] = {};
  Deliver(KeyEvent(key.scancode, true));
  ASSERT_EQ(keyboard->GetDeviceState(sizeof keys, keys), platform::kOk);
  EXPECT_EQ(keys[key.code], 0x80);
  Deliver(KeyEvent(key.scancode, false));
  ASSERT_EQ(keyboard->GetDeviceState(sizeof keys, keys), platform::kOk);
  EXPECT_EQ(keys[key.code], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCodes,
    ::testing::Values(
        KeyCase{SDL_SCANCODE_ESCAPE, platform::kKeyEscape},
        KeyCase{SDL_SCANCODE_1, platform::kKey1}, KeyCase{SDL_SCANCODE_0, platform::kKey0},
        KeyCase{SDL_SCANCODE_Q, platform::kKeyQ}, KeyCase{SDL_SCANCODE_A, platform::kKeyA},
        KeyCase{SDL_SCANCODE_Z, platform::kKeyZ}, KeyCase{SDL_SCANCODE_RETURN, platform::kKeyEnter},
        KeyCase{SDL_SCANCODE_SPACE, platform::kKeySpace},
        KeyCase{SDL_SCANCODE_BACKSPACE, platform::kKeyBackspace},
        KeyCase{SDL_SCANCODE_TAB, platform::kKeyTab}, KeyCase{SDL_SCANCODE_UP, platform::kKeyUp},
        KeyCase{SDL_SCANCODE_DOWN, platform::kKeyDown},
        KeyCase{SDL_SCANCODE_LEFT, platform::kKeyLeft},
        KeyCase{SDL_SCANCODE_RIGHT, platform::kKeyRight},
        KeyCase{SDL_SCANCODE_F1, platform::kKeyF1}, KeyCase{SDL_SCANCODE_F10, 0x44},
        KeyCase{SDL_SCANCODE_F11, platform::kKeyF11}, KeyCase{SDL_SCANCODE_F12, platform::kKeyF12},
        KeyCase{SDL_SCANCODE_LSHIFT, platform::kKeyLeftShift},
        KeyCase{SDL_SCANCODE_RSHIFT, platform::kKeyRightShift},
        KeyCase{SDL_SCANCODE_LCTRL, platform::kKeyLeftControl},
        KeyCase{SDL_SCANCODE_RCTRL, platform::kKeyRightControl},
        KeyCase{SDL_SCANCODE_LALT, platform::kKeyLeftAlt},
        KeyCase{SDL_SCANCODE_RALT, platform::kKeyRightAlt}));

// Both events of a quick tap are taken in one pump, before the next read.
TEST_F(SdlInput, KeyTappedWithinOnePumpReadsAsDownOnce) {
  platform::InputPtr input;
  platform::InputDevicePtr keyboard;
  ASSERT_NO_FATAL_FAILURE(AcquireKeyboard(input, keyboard));
  // Both events are queued before the single pump; two calls of Deliver would pump between them
  // and test an ordinary press and release. The first read must still show the key down, and that
  // read uses the tap up, so the second shows it released.
  SDL_Event press = KeyEvent(SDL_SCANCODE_ESCAPE, true);
  SDL_Event release = KeyEvent(SDL_SCANCODE_ESCAPE, false);
  SDL_PushEvent(&press);
  SDL_PushEvent(&release);
  platform::backend::PumpEvents();
  uint8_t keys[256] = {};
  ASSERT_EQ(keyboard->GetDeviceState(sizeof keys, keys), platform::kOk);
  EXPECT_EQ(keys[platform::kKeyEscape], 0x80);
  ASSERT_EQ(keyboard->GetDeviceState(sizeof keys, keys), platform::kOk);
  EXPECT_EQ(keys[platform::kKeyEscape], 0);
}

TEST_F(SdlInput, FocusLossTakesTheMouseAwayUntilTheFocusReturns) {
  platform::InputPtr input;
  platform::InputDevicePtr mouse;
  ASSERT_EQ(platform::CreateInput(nullptr, platform::kInputVersion, input), platform::kOk);
  ASSERT_EQ(input->CreateDevice(platform::DeviceId::SystemMouse, mouse), platform::kOk);
  ASSERT_EQ(mouse->SetDataFormat(platform::kMouseFormat), platform::kOk);
  ASSERT_EQ(mouse->SetCooperativeLevel(
                window, platform::kCooperativeNonExclusive | platform::kCooperativeForeground),
            platform::kOk);
  // Mouse buttons are read here as buffered records through GetDeviceData, so a buffer size is set
  // before the device is acquired.
  platform::PropertyDword size;
  size.data = 32;
  ASSERT_EQ(mouse->SetProperty(platform::kPropertyBufferSize, size), platform::kOk);
  ASSERT_EQ(mouse->Acquire(), platform::kOk);

  platform::DeviceRecord record;
  // count goes in as the room in the record array and comes back as the number of records written,
  // so it has to be set again before a later read.
  uint32_t count = 1;
  Deliver(ButtonEvent(SDL_BUTTON_RIGHT, true));
  ASSERT_EQ(mouse->GetDeviceData(sizeof record, &record, count, 0), platform::kOk);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(record.offset, platform::kMouseOffsetButton1);
  EXPECT_EQ(record.data & platform::kPressedBit, platform::kPressedBit);

  // The left press arrives while the focus is away. The read reports the loss and no records, and
  // acquiring again is refused until the focus is back.
  Deliver(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Deliver(ButtonEvent(SDL_BUTTON_LEFT, true));
  EXPECT_EQ(mouse->GetDeviceData(sizeof record, &record, count, 0), platform::kInputLost);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(mouse->Acquire(), platform::kNotAcquired);

  // Regaining the focus does not acquire the device by itself; the caller has to do that. The one
  // record then read is the release of the left button: had the press made without focus been
  // kept, it would have come out first.
  Deliver(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(mouse->Acquire(), platform::kOk);
  Deliver(ButtonEvent(SDL_BUTTON_LEFT, false));
  count = 1;
  ASSERT_EQ(mouse->GetDeviceData(sizeof record, &record, count, 0), platform::kOk);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(record.offset, platform::kMouseOffsetButton0);
  EXPECT_EQ(record.data & platform::kPressedBit, 0u);
}

}  // namespace
