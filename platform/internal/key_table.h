#pragma once
// The one table of the keys the game's keyboard knows. Each key by its code
// in the keyboard state (platform/input.h), its USB HID usage (the number
// SDL's scancodes carry) and its name in the browser (KeyboardEvent.code), so
// the desktop and the page map the same key to the same code.
#include <cstdint>
#include <cstring>

#include "platform/input.h"

namespace platform {

struct KeyName {
  uint8_t code;
  uint16_t usage;
  const char* domCode;
};

inline constexpr KeyName kKeyNames[] = {
    {kKeyEscape, 0x29, "Escape"},
    {kKey1, 0x1E, "Digit1"},
    {0x03, 0x1F, "Digit2"},
    {0x04, 0x20, "Digit3"},
    {0x05, 0x21, "Digit4"},
    {0x06, 0x22, "Digit5"},
    {0x07, 0x23, "Digit6"},
    {0x08, 0x24, "Digit7"},
    {0x09, 0x25, "Digit8"},
    {0x0A, 0x26, "Digit9"},
    {kKey0, 0x27, "Digit0"},
    {0x0C, 0x2D, "Minus"},
    {0x0D, 0x2E, "Equal"},
    {kKeyBackspace, 0x2A, "Backspace"},
    {kKeyTab, 0x2B, "Tab"},
    {kKeyQ, 0x14, "KeyQ"},
    {0x11, 0x1A, "KeyW"},
    {0x12, 0x08, "KeyE"},
    {0x13, 0x15, "KeyR"},
    {0x14, 0x17, "KeyT"},
    {0x15, 0x1C, "KeyY"},
    {0x16, 0x18, "KeyU"},
    {0x17, 0x0C, "KeyI"},
    {0x18, 0x12, "KeyO"},
    {0x19, 0x13, "KeyP"},
    {0x1A, 0x2F, "BracketLeft"},
    {0x1B, 0x30, "BracketRight"},
    {kKeyEnter, 0x28, "Enter"},
    {kKeyLeftControl, 0xE0, "ControlLeft"},
    {kKeyA, 0x04, "KeyA"},
    {0x1F, 0x16, "KeyS"},
    {0x20, 0x07, "KeyD"},
    {0x21, 0x09, "KeyF"},
    {0x22, 0x0A, "KeyG"},
    {0x23, 0x0B, "KeyH"},
    {0x24, 0x0D, "KeyJ"},
    {0x25, 0x0E, "KeyK"},
    {0x26, 0x0F, "KeyL"},
    {0x27, 0x33, "Semicolon"},
    {0x28, 0x34, "Quote"},
    {0x29, 0x35, "Backquote"},
    {kKeyLeftShift, 0xE1, "ShiftLeft"},
    {0x2B, 0x31, "Backslash"},
    {kKeyZ, 0x1D, "KeyZ"},
    {0x2D, 0x1B, "KeyX"},
    {0x2E, 0x06, "KeyC"},
    {0x2F, 0x19, "KeyV"},
    {0x30, 0x05, "KeyB"},
    {0x31, 0x11, "KeyN"},
    {0x32, 0x10, "KeyM"},
    {0x33, 0x36, "Comma"},
    {0x34, 0x37, "Period"},
    {0x35, 0x38, "Slash"},
    {kKeyRightShift, 0xE5, "ShiftRight"},
    {0x37, 0x55, "NumpadMultiply"},
    {kKeyLeftAlt, 0xE2, "AltLeft"},
    {kKeySpace, 0x2C, "Space"},
    {0x3A, 0x39, "CapsLock"},
    {kKeyF1, 0x3A, "F1"},
    {0x3C, 0x3B, "F2"},
    {0x3D, 0x3C, "F3"},
    {0x3E, 0x3D, "F4"},
    {0x3F, 0x3E, "F5"},
    {0x40, 0x3F, "F6"},
    {0x41, 0x40, "F7"},
    {0x42, 0x41, "F8"},
    {0x43, 0x42, "F9"},
    {0x44, 0x43, "F10"},
    {0x45, 0x53, "NumLock"},
    {0x46, 0x47, "ScrollLock"},
    {0x47, 0x5F, "Numpad7"},
    {0x48, 0x60, "Numpad8"},
    {0x49, 0x61, "Numpad9"},
    {0x4A, 0x56, "NumpadSubtract"},
    {0x4B, 0x5C, "Numpad4"},
    {0x4C, 0x5D, "Numpad5"},
    {0x4D, 0x5E, "Numpad6"},
    {0x4E, 0x57, "NumpadAdd"},
    {0x4F, 0x59, "Numpad1"},
    {0x50, 0x5A, "Numpad2"},
    {0x51, 0x5B, "Numpad3"},
    {0x52, 0x62, "Numpad0"},
    {0x53, 0x63, "NumpadDecimal"},
    {kKeyF11, 0x44, "F11"},
    {kKeyF12, 0x45, "F12"},
    {0x9C, 0x58, "NumpadEnter"},
    {kKeyRightControl, 0xE4, "ControlRight"},
    {0xB5, 0x54, "NumpadDivide"},
    {kKeyRightAlt, 0xE6, "AltRight"},
    {0xC5, 0x48, "Pause"},
    {0xC7, 0x4A, "Home"},
    {kKeyUp, 0x52, "ArrowUp"},
    {0xC9, 0x4B, "PageUp"},
    {kKeyLeft, 0x50, "ArrowLeft"},
    {kKeyRight, 0x4F, "ArrowRight"},
    {0xCF, 0x4D, "End"},
    {kKeyDown, 0x51, "ArrowDown"},
    {0xD1, 0x4E, "PageDown"},
    {0xD2, 0x49, "Insert"},
    {0xD3, 0x4C, "Delete"},
    {0xDB, 0xE3, "MetaLeft"},
    {0xDC, 0xE7, "MetaRight"},
};

// The code of a key by its HID usage or browser name; 0 for a key the game
// does not know.
inline uint8_t KeyCodeOfUsage(uint16_t usage) {
  for (const KeyName& key : kKeyNames) {
    if (key.usage == usage) return key.code;
  }
  return 0;
}

inline uint8_t KeyCodeOfDomCode(const char* domCode) {
  for (const KeyName& key : kKeyNames) {
    if (std::strcmp(key.domCode, domCode) == 0) return key.code;
  }
  return 0;
}

}  // namespace platform
