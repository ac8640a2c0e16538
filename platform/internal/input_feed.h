#pragma once
// How a backend feeds the input devices of input.h: the window's focus, the
// keys held and the mouse's button and wheel events. The game never calls it.
#include <cstdint>

#include "platform/input.h"

namespace platform::input {

// Losing the focus takes every acquired foreground device away and lets go
// of every key; a foreground device is acquired only while focused. The
// window counts as focused until told otherwise.
void SetWindowFocus(bool focused);
bool WindowFocused();
// What losing the focus does to the devices, keys, buttons and pads, with
// the focus kept: a modal message box has the input while it is open.
void TakeInputAway();

// A key by its code (input.h) going down or up.
void SetKey(uint8_t code, bool down);
void ReleaseAllKeys();

// A mouse event (a button's or the wheel's offset and data), buffered by
// every acquired mouse; a button's held state is kept for the state read.
void PostMouseEvent(uint32_t offset, uint32_t data);

// How often Acquire was called on devices of this kind since the last reset.
int AcquireCalls(DeviceId id);

// Back to the starting state: focused, no key or button held, no pads, no
// calls counted. Devices that exist stay as they are.
void ResetFeed();

}  // namespace platform::input
