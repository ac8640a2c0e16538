// The browser's input: page events are queued as they arrive (while the
// game's loop is yielding) and fed to the input devices when the loop pumps.
// The page takes the pointer on the first click (Pointer Lock) and keeps the
// cursor from relative motion; before that, and after the lock is lost, the
// devices are away as after a focus loss. That click is not lost: once the
// pointer is taken (or refused) it reaches the game. Where the lock is
// refused, the crosshair follows the pointer's own position. Fingers
// (web_touch.cpp) never ask for the lock: the crosshair is at the finger.
// Where the crosshair is, the common part keeps (input_feed.h); the page
// reports each motion there and draws the crosshair where it says.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <optional>

#include "platform/internal/backend.h"
#include "platform/internal/input_feed.h"
#include "platform/internal/key_table.h"
#include "platform/internal/lasting.h"
#include "platform/web/web_internal.h"

namespace platform::web {
namespace {

constexpr const char* kCanvas = "#scene";
// An Escape the page saw this shortly before the lock was lost released it.
constexpr double kEscapeReleasedLockMs = 500;
constexpr int32_t kWheelNotch = 120;

// Keys whose browser default (scrolling, leaving the page's focus) would
// get in the way of play.
constexpr const char* kKeysKeptFromBrowser[] = {"Tab",       "Space",      "ArrowUp",  "ArrowDown",
                                                "ArrowLeft", "ArrowRight", "Backspace"};

enum class PointerMode {
  Waiting,   // before the first click: the page has not asked for the pointer
  Locked,    // the page holds the pointer; motion is relative
  Unlocked,  // the lock was lost: waiting for a click to take it again
  Free,      // the browser refused the lock: the pointer moves on its own
  Touch,     // fingers on the canvas: the crosshair is at the first finger
};

enum class EventKind { Key, Mouse, Focus, AfterNextFrame };

struct QueuedEvent {
  EventKind kind;
  uint32_t a = 0;  // key code, or the mouse event's offset
  uint32_t b = 0;  // down, the mouse event's data, or focused
};

struct InputState {
  bool started = false;
  PointerMode mode = PointerMode::Waiting;
  bool pageFocused = true;
  bool boxOpen = false;
  bool devicesGiven = true;    // what the feed was last told
  double lastEscapeAt = -1e9;  // when the page last saw Escape go down
  bool pointerSeen = false;
  // A pad is connected: it plays without the pointer.
  bool padsPlaying = false;
  // The fraction of a scene pixel that relative motion has moved beyond the
  // whole pixel reported, 0 to 1 each way.
  double fractionX = 0, fractionY = 0;
  std::deque<QueuedEvent> queue;
  int64_t barrierFrame = -1;  // the frame an AfterNextFrame waits for
  // The click that asked for the pointer, given to the game once it is taken.
  uint32_t clickButton = 0;  // its button's offset; 0: none waits
  bool clickReleased = false;
};

InputState& State() { return Lasting<InputState>(); }

bool KeptFromBrowser(const char* domCode) {
  return std::any_of(std::begin(kKeysKeptFromBrowser), std::end(kKeysKeptFromBrowser),
                     [&](const char* key) { return std::strcmp(key, domCode) == 0; });
}

void Queue(EventKind kind, uint32_t a = 0, uint32_t b = 0) {
  State().queue.push_back(QueuedEvent{kind, a, b});
}

// The devices are there only while the page is focused, shows no message
// box, and holds the pointer, was refused it, is touched, or a pad plays.
void UpdateDevices() {
  InputState& state = State();
  const bool pointerReady = state.mode == PointerMode::Locked || state.mode == PointerMode::Free ||
                            state.mode == PointerMode::Touch || state.padsPlaying;
  const bool given = state.pageFocused && !state.boxOpen && pointerReady;
  if (given == state.devicesGiven) return;
  state.devicesGiven = given;
  Queue(EventKind::Focus, 0, given ? 1 : 0);
  // The game acquires the devices again in its next read; a press given
  // before that would be lost, so what comes next waits for that frame.
  if (given) Queue(EventKind::AfterNextFrame);
}

}  // namespace
}  // namespace platform::web

// The scene pixel under a point of the page, through the canvas's letterbox.
EM_JS(double, ZozezSceneX, (double clientX), { return window.zozezPage.sceneX(clientX); });
EM_JS(double, ZozezSceneY, (double clientY), { return window.zozezPage.sceneY(clientY); });
// Scene pixels per CSS pixel: relative motion is scaled by it.
EM_JS(double, ZozezScenePerCssPixel, (), { return window.zozezPage.scenePerCssPixel(); });
EM_JS(int, ZozezPageHasFocus, (), { return document.hasFocus() ? 1 : 0; });
// The page shows (and tests read) who holds the pointer.
EM_JS(void, ZozezReportPointerMode, (const char* mode),
      { window.zozezPage.pointerModeChanged(UTF8ToString(mode)); });

namespace platform::web {
namespace {

const char* NameOf(PointerMode mode) {
  switch (mode) {
    case PointerMode::Waiting: return "waiting";
    case PointerMode::Locked: return "locked";
    case PointerMode::Unlocked: return "unlocked";
    case PointerMode::Free: return "free";
    case PointerMode::Touch: return "touch";
  }
  return "";
}

void SetMode(PointerMode mode) {
  State().mode = mode;
  ZozezReportPointerMode(NameOf(mode));
}

// The crosshair at a point of the scene, fractions of a pixel and all: its
// whole pixel is reported, the fraction kept for the next relative motion.
void ReportCrosshair(double x, double y, input::PointerReport report) {
  InputState& state = State();
  const Point whole{static_cast<int32_t>(std::floor(x)), static_cast<int32_t>(std::floor(y))};
  state.fractionX = x - whole.x;
  state.fractionY = y - whole.y;
  input::ReportPointer(whole, report);
}

double WithinWidth(double x) { return std::clamp(x, 0.0, double(kSceneWidth - 1)); }
double WithinHeight(double y) { return std::clamp(y, 0.0, double(kSceneHeight - 1)); }

// Where the crosshair is, fraction and all, moved by `dx`, `dy` scene pixels
// and kept within the scene.
void MoveCrosshairBy(double dx, double dy, input::PointerReport report) {
  const InputState& state = State();
  Point at{kSceneWidth / 2, kSceneHeight / 2};
  input::PointerPosition(at);
  ReportCrosshair(WithinWidth(at.x + state.fractionX + dx),
                  WithinHeight(at.y + state.fractionY + dy), report);
}

// The held pointer moves the crosshair by its motion, the free one puts it
// where the pointer is.
void FollowPointer(const EmscriptenMouseEvent& event, input::PointerReport report) {
  InputState& state = State();
  if (state.mode == PointerMode::Locked) {
    const double scale = ZozezScenePerCssPixel();
    MoveCrosshairBy(double(event.movementX) * scale, double(event.movementY) * scale, report);
    return;
  }
  ReportCrosshair(ZozezSceneX(event.clientX), ZozezSceneY(event.clientY), report);
  state.pointerSeen = true;
}

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* event, void*) {
  FollowPointer(*event, input::PointerReport::MovedByPlayer);
  return EM_FALSE;
}

uint32_t ButtonOffset(unsigned short button) {
  switch (button) {
    case 0: return kMouseOffsetButton0;
    case 2: return kMouseOffsetButton1;
    default: return kMouseOffsetButton2;
  }
}

bool WaitingForPointer(const InputState& state) {
  return state.mode == PointerMode::Waiting || state.mode == PointerMode::Unlocked;
}

// The first click (and the first after losing the lock) asks for the pointer
// and is kept until the answer comes.
void AskForPointer(uint32_t button) {
  InputState& state = State();
  state.clickButton = button;
  state.clickReleased = false;
  emscripten_request_pointerlock(kCanvas, EM_FALSE);
}

void KeepClickRelease(uint32_t button) {
  InputState& state = State();
  if (state.clickButton == button) state.clickReleased = true;
}

// Once the devices are back, the kept click reaches the game: a press, and
// its release if that came already (the latch makes the pair one click).
// Without the devices (the page lost the focus meanwhile) it is dropped.
void GiveKeptClick() {
  InputState& state = State();
  const uint32_t button = state.clickButton;
  state.clickButton = 0;
  if (button == 0 || !state.devicesGiven) return;
  Queue(EventKind::Mouse, button, kPressedBit);
  if (state.clickReleased) Queue(EventKind::Mouse, button, 0);
}

EM_BOOL OnMouseButton(int type, const EmscriptenMouseEvent* event, void*) {
  InputState& state = State();
  if (state.boxOpen || event->button > 2) return EM_FALSE;
  FollowPointer(*event, input::PointerReport::Placed);
  const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  const uint32_t button = ButtonOffset(event->button);
  if (WaitingForPointer(state)) {
    if (down) {
      AskForPointer(button);
    } else {
      KeepClickRelease(button);
    }
    return EM_FALSE;
  }
  Queue(EventKind::Mouse, button, down ? kPressedBit : 0);
  return EM_FALSE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void*) {
  if (State().boxOpen || event->deltaY == 0) return EM_FALSE;
  const int32_t notches = event->deltaY < 0 ? 1 : -1;
  Queue(EventKind::Mouse, kMouseOffsetWheel, static_cast<uint32_t>(notches * kWheelNotch));
  return EM_FALSE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
  const uint8_t code = KeyCodeOfDomCode(event->code);
  // Keys that answer a message box are the box's, not the game's.
  if (code == 0 || event->repeat || State().boxOpen) {
    return KeptFromBrowser(event->code) ? EM_TRUE : EM_FALSE;
  }
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  if (down && code == kKeyEscape) State().lastEscapeAt = emscripten_get_now();
  Queue(EventKind::Key, code, down ? 1 : 0);
  return KeptFromBrowser(event->code) ? EM_TRUE : EM_FALSE;
}

// The browser releases the lock on Escape without always passing the key on:
// then the game gets its Escape as a tap, which the keyboard read latches.
// Either way the devices go only after the frame that reads the Escape, as
// losing them forgets the keys.
void OnLockLost() {
  InputState& state = State();
  SetMode(PointerMode::Unlocked);
  if (state.boxOpen || !ZozezPageHasFocus()) return;
  const bool escapeSeen = emscripten_get_now() - state.lastEscapeAt < kEscapeReleasedLockMs;
  if (!escapeSeen) {
    Queue(EventKind::Key, kKeyEscape, 1);
    Queue(EventKind::Key, kKeyEscape, 0);
  }
  Queue(EventKind::AfterNextFrame);
}

EM_BOOL OnPointerLockChange(int, const EmscriptenPointerlockChangeEvent* event, void*) {
  InputState& state = State();
  if (event->isActive) {
    SetMode(PointerMode::Locked);
    MoveCrosshairBy(0, 0, input::PointerReport::Placed);
  } else if (state.mode == PointerMode::Locked) {
    OnLockLost();
  }
  UpdateDevices();
  GiveKeptClick();
  return EM_FALSE;
}

EM_BOOL OnPointerLockError(int, const void*, void*) {
  SetMode(PointerMode::Free);
  UpdateDevices();
  GiveKeptClick();
  return EM_FALSE;
}

EM_BOOL OnFocusChange(int type, const EmscriptenFocusEvent*, void*) {
  State().pageFocused = type == EMSCRIPTEN_EVENT_FOCUS;
  UpdateDevices();
  return EM_FALSE;
}

void SetCallbacks(bool on) {
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  const char* document = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
  emscripten_set_mousemove_callback(window, nullptr, EM_FALSE, on ? OnMouseMove : nullptr);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, on ? OnMouseButton : nullptr);
  emscripten_set_mouseup_callback(window, nullptr, EM_FALSE, on ? OnMouseButton : nullptr);
  emscripten_set_wheel_callback(kCanvas, nullptr, EM_FALSE, on ? OnWheel : nullptr);
  emscripten_set_keydown_callback(window, nullptr, EM_FALSE, on ? OnKey : nullptr);
  emscripten_set_keyup_callback(window, nullptr, EM_FALSE, on ? OnKey : nullptr);
  emscripten_set_pointerlockchange_callback(document, nullptr, EM_FALSE,
                                            on ? OnPointerLockChange : nullptr);
  emscripten_set_pointerlockerror_callback(document, nullptr, EM_FALSE,
                                           on ? OnPointerLockError : nullptr);
  emscripten_set_focus_callback(window, nullptr, EM_FALSE, on ? OnFocusChange : nullptr);
  emscripten_set_blur_callback(window, nullptr, EM_FALSE, on ? OnFocusChange : nullptr);
}

// False while an AfterNextFrame waits for its frame: the events behind it wait.
bool PassBarrier(InputState& state) {
  if (state.barrierFrame < 0) {
    state.barrierFrame = FramesShownSoFar() + 1;
    return false;
  }
  if (FramesShownSoFar() < state.barrierFrame) return false;
  state.barrierFrame = -1;
  return true;
}

void Apply(const QueuedEvent& event) {
  switch (event.kind) {
    case EventKind::Key: input::SetKey(static_cast<uint8_t>(event.a), event.b != 0); break;
    case EventKind::Mouse: input::PostMouseEvent(event.a, event.b); break;
    case EventKind::Focus: input::SetWindowFocus(event.b != 0); break;
    case EventKind::AfterNextFrame: break;
  }
}

}  // namespace

void StartInput() {
  InputState& state = State();
  if (state.started) return;
  state.started = true;
  ReportCrosshair(kSceneWidth / 2, kSceneHeight / 2, input::PointerReport::Placed);
  state.pageFocused = ZozezPageHasFocus() != 0;
  state.devicesGiven = true;
  SetMode(PointerMode::Waiting);
  UpdateDevices();
  SetCallbacks(true);
}

void StopInput() {
  if (!State().started) return;
  SetCallbacks(false);
  input::LosePointer();
  State().started = false;
}

void FeedQueuedInput() {
  InputState& state = State();
  while (!state.queue.empty()) {
    const QueuedEvent event = state.queue.front();
    if (event.kind == EventKind::AfterNextFrame && !PassBarrier(state)) return;
    state.queue.pop_front();
    Apply(event);
  }
}

bool CrosshairAt(Point& position) {
  const InputState& state = State();
  if (!input::PointerPosition(position)) return false;
  const bool followsPointer = state.mode == PointerMode::Free || state.mode == PointerMode::Touch;
  return state.mode == PointerMode::Locked || (followsPointer && state.pointerSeen) ||
         state.padsPlaying;
}

void OnMessageBoxOpened() {
  State().boxOpen = true;
  State().clickButton = 0;
  if (State().mode == PointerMode::Locked) emscripten_exit_pointerlock();
  UpdateDevices();
  FeedQueuedInput();
}

void OnMessageBoxClosed() {
  State().boxOpen = false;
  UpdateDevices();
}

// The devices given or taken take effect before the pads' changes are read.
void SetPadsPlaying(bool playing) {
  if (State().padsPlaying == playing) return;
  State().padsPlaying = playing;
  UpdateDevices();
  FeedQueuedInput();
}

// ---- Fingers (web_touch.cpp): the crosshair at the finger, no lock ----

bool TakesFingers() { return State().started && !State().boxOpen; }

void PlaceCursorAtFinger(double clientX, double clientY) {
  ReportCrosshair(WithinWidth(ZozezSceneX(clientX)), WithinHeight(ZozezSceneY(clientY)),
                  input::PointerReport::Placed);
  State().pointerSeen = true;
}

// The first finger gives the devices, as the pointer lock does for the mouse.
void PressFromFinger(uint32_t button, uint32_t data) {
  InputState& state = State();
  if (state.mode != PointerMode::Touch) {
    if (state.mode == PointerMode::Locked) emscripten_exit_pointerlock();
    state.clickButton = 0;
    SetMode(PointerMode::Touch);
    UpdateDevices();
  }
  Queue(EventKind::Mouse, button, data);
}

}  // namespace platform::web

namespace platform {

// Only a held pointer, or the crosshair of a pad, can be moved: the page
// cannot place the system pointer.
std::optional<Point> backend::MovePointer(Point to) {
  web::InputState& state = web::State();
  if (state.mode != web::PointerMode::Locked && !state.padsPlaying) return std::nullopt;
  state.fractionX = state.fractionY = 0;
  return Point{std::clamp(to.x, 0, kSceneWidth - 1), std::clamp(to.y, 0, kSceneHeight - 1)};
}

}  // namespace platform
