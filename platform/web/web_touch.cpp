// Fingers on the canvas, through the page's Pointer Events (pointerType
// "touch"): the first finger down puts the crosshair at the finger and holds
// the left button until it lifts; a second finger while the first is down
// holds the right button (reload). The page's default handling of a touch
// (scrolling, zooming, the mouse events a browser makes up after a tap) is
// prevented, so a tap is one press and one release, and the common input's
// latch makes a tap shorter than a frame one click.
#include <emscripten.h>

#include "platform/input.h"
#include "platform/internal/lasting.h"
#include "platform/web/web_internal.h"

namespace platform::web {
namespace {

constexpr int kNoFinger = -1;

enum class FingerEvent { Down = 0, Move = 1, Up = 2 };

struct Fingers {
  int aiming = kNoFinger;     // the first finger: the crosshair and the left button
  int reloading = kNoFinger;  // a second finger: the right button
};

Fingers& State() { return Lasting<Fingers>(); }

void FingerDown(int id, double clientX, double clientY) {
  Fingers& fingers = State();
  if (fingers.aiming == kNoFinger) {
    fingers.aiming = id;
    PlaceCursorAtFinger(clientX, clientY);
    PressFromFinger(kMouseOffsetButton0, true);
  } else if (fingers.reloading == kNoFinger && id != fingers.aiming) {
    fingers.reloading = id;
    PressFromFinger(kMouseOffsetButton1, true);
  }
}

void FingerMoved(int id, double clientX, double clientY) {
  if (id == State().aiming) PlaceCursorAtFinger(clientX, clientY);
}

// A lifted or cancelled finger releases its button.
void FingerUp(int id) {
  Fingers& fingers = State();
  if (id == fingers.aiming) {
    fingers.aiming = kNoFinger;
    PressFromFinger(kMouseOffsetButton0, false);
  } else if (id == fingers.reloading) {
    fingers.reloading = kNoFinger;
    PressFromFinger(kMouseOffsetButton1, false);
  }
}

}  // namespace
}  // namespace platform::web

// Called by the page's listeners (ZozezListenForFingers) for each event.
extern "C" EMSCRIPTEN_KEEPALIVE void ZozezFinger(int event, int id, double clientX,
                                                 double clientY) {
  using platform::web::FingerEvent;
  if (!platform::web::TakesFingers()) return;
  switch (static_cast<FingerEvent>(event)) {
    case FingerEvent::Down: platform::web::FingerDown(id, clientX, clientY); break;
    case FingerEvent::Move: platform::web::FingerMoved(id, clientX, clientY); break;
    case FingerEvent::Up: platform::web::FingerUp(id); break;
  }
}

// clang-format off
EM_JS(void, ZozezListenForFingers, (int on), {
  const canvas = document.getElementById('scene');
  const kinds = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 2 };
  if (!canvas.zozezFingers) {
    canvas.zozezFingers = function(event) {
      if (event.pointerType !== 'touch') return;
      // No scrolling, no long-press menu, no mouse events made up after a tap.
      event.preventDefault();
      Module['_ZozezFinger'](kinds[event.type], event.pointerId, event.clientX, event.clientY);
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
  ZozezListenForFingers(1);
}

void StopTouch() { ZozezListenForFingers(0); }

}  // namespace platform::web
