// Fingers on the canvas, through the page's Pointer Events (pointerType
// "touch"): the first finger down puts the crosshair at the finger and
// clicks the left button there at once: a press and its release together,
// which the common input's latch reads as one click, so a tap is one shot
// however long the finger stays up to a long press. A finger held past
// kLongPressMs holds the left button on from then until it lifts (a record
// with kHeldOnBit: held, but not pressed again), so the gun fires on as for
// a held mouse button, while a menu, which acts on presses, sees the long
// press as the one click it was. A second finger while the first is down
// holds the right button (reload). The page's default handling of a
// touch (scrolling, zooming, the mouse events a browser makes up after a
// tap) is prevented.
#include <emscripten.h>

#include "platform/input.h"
#include "platform/internal/lasting.h"
#include "platform/web/web_internal.h"

namespace platform::web {
namespace {

constexpr int kNoFinger = -1;
// A finger held this long is a long press, not a tap: it fires on. A tap
// lasts about 100 ms, a slow one 250 ms.
constexpr int kLongPressMs = 400;

// The page's events; HeldLong comes from the page's timer kLongPressMs after Down.
enum class FingerEvent { Down = 0, Move = 1, Up = 2, HeldLong = 3 };

struct Fingers {
  int aiming = kNoFinger;     // the first finger: the crosshair and the left button
  int reloading = kNoFinger;  // a second finger: the right button
  bool aimingHeld = false;    // the first finger is a long press: the left button is held
};

Fingers& State() { return Lasting<Fingers>(); }

void FingerDown(int id, double clientX, double clientY) {
  Fingers& fingers = State();
  if (fingers.aiming == kNoFinger) {
    fingers.aiming = id;
    fingers.aimingHeld = false;
    PlaceCursorAtFinger(clientX, clientY);
    PressFromFinger(kMouseOffsetButton0, kPressedBit);
    PressFromFinger(kMouseOffsetButton0, 0);
  } else if (fingers.reloading == kNoFinger && id != fingers.aiming) {
    fingers.reloading = id;
    PressFromFinger(kMouseOffsetButton1, kPressedBit);
  }
}

void FingerMoved(int id, double clientX, double clientY) {
  if (id == State().aiming) PlaceCursorAtFinger(clientX, clientY);
}

// The first finger, still down at kLongPressMs, holds the left button on.
void FingerHeldLong(int id) {
  Fingers& fingers = State();
  if (id != fingers.aiming || fingers.aimingHeld) return;
  fingers.aimingHeld = true;
  PressFromFinger(kMouseOffsetButton0, kPressedBit | kHeldOnBit);
}

// A finger lifted while no finger counts (a message box took the input) is
// forgotten without a release: else it would stay the aiming finger, and
// every later tap would reload instead of fire.
void ForgetFinger(int id) {
  Fingers& fingers = State();
  if (id == fingers.aiming) {
    fingers.aiming = kNoFinger;
    fingers.aimingHeld = false;
  } else if (id == fingers.reloading) {
    fingers.reloading = kNoFinger;
  }
}

// A lifted or cancelled finger releases its button (a tap's was released).
void FingerUp(int id) {
  const Fingers& fingers = State();
  if (id == fingers.aiming && fingers.aimingHeld) PressFromFinger(kMouseOffsetButton0, 0);
  if (id == fingers.reloading) PressFromFinger(kMouseOffsetButton1, 0);
  ForgetFinger(id);
}

}  // namespace
}  // namespace platform::web

// Called by the page's listeners (ZozezListenForFingers) for each event.
extern "C" EMSCRIPTEN_KEEPALIVE void ZozezFinger(int event, int id, double clientX,
                                                 double clientY) {
  using platform::web::FingerEvent;
  if (!platform::web::TakesFingers()) {
    if (static_cast<FingerEvent>(event) == FingerEvent::Up) platform::web::ForgetFinger(id);
    return;
  }
  switch (static_cast<FingerEvent>(event)) {
    case FingerEvent::Down: platform::web::FingerDown(id, clientX, clientY); break;
    case FingerEvent::Move: platform::web::FingerMoved(id, clientX, clientY); break;
    case FingerEvent::Up: platform::web::FingerUp(id); break;
    case FingerEvent::HeldLong: platform::web::FingerHeldLong(id); break;
  }
}

// Each finger down starts a timer that tells of a long press unless the
// finger lifts first.
// clang-format off
EM_JS(void, ZozezListenForFingers, (int on, int longPressMs), {
  const canvas = document.getElementById('scene');
  const kinds = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 2 };
  const kHeldLong = 3;
  if (!canvas.zozezFingers) {
    const timers = new Map();
    const stopTimer = (id) => {
      clearTimeout(timers.get(id));
      timers.delete(id);
    };
    canvas.zozezFingers = function(event) {
      if (event.pointerType !== 'touch') return;
      // No scrolling, no long-press menu, no mouse events made up after a tap.
      event.preventDefault();
      const id = event.pointerId;
      const kind = kinds[event.type];
      if (kind === 0) {
        stopTimer(id);
        timers.set(id, setTimeout(() => {
          timers.delete(id);
          Module['_ZozezFinger'](kHeldLong, id, 0, 0);
        }, longPressMs));
      } else if (kind === 2) {
        stopTimer(id);
      }
      Module['_ZozezFinger'](kind, id, event.clientX, event.clientY);
    };
  }
  for (const type of Object.keys(kinds)) {
    if (on) {
      canvas.addEventListener(type, canvas.zozezFingers, { passive: false });
    } else {
      canvas.removeEventListener(type, canvas.zozezFingers);
    }
  }
});
// clang-format on

namespace platform::web {

void StartTouch() {
  State() = Fingers{};
  ZozezListenForFingers(1, kLongPressMs);
}

void StopTouch() { ZozezListenForFingers(0, kLongPressMs); }

}  // namespace platform::web
