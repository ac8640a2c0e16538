#pragma once
// The keyboard and the mouse as input devices of the game's window. A device
// is created, given its data format and cooperative level, then acquired; a
// foreground device is taken away when the window loses the focus and must be
// acquired again. Results are kOk or another non-negative code on success,
// negative on failure. One thread uses everything here.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/result.h"
#include "platform/window.h"

namespace platform {

// The only interface version offered.
constexpr uint32_t kInputVersion = 0x0800;

// Success codes besides kOk.
constexpr Result kAlreadyAcquired = 1;  // Acquire on an acquired device
constexpr Result kBufferOverflow = 1;   // events were dropped: the buffer was full
// Failures besides those of result.h.
constexpr Result kNotSupported = static_cast<Result>(0x80004001u);
constexpr Result kDeviceAcquired = static_cast<Result>(0x800700AAu);  // must be unacquired
constexpr Result kNotBuffered = static_cast<Result>(0x80040207u);     // no buffer size set

constexpr uint32_t kCooperativeExclusiveInput = 0x1;
constexpr uint32_t kCooperativeNonExclusive = 0x2;
constexpr uint32_t kCooperativeForeground = 0x4;
constexpr uint32_t kCooperativeBackground = 0x8;

enum class DeviceId { SystemKeyboard, SystemMouse };

// What GetDeviceState fills: 256 key bytes, or the 16-byte mouse state.
struct DataFormat {
  DeviceId device;
  uint32_t stateSize;
};
inline constexpr DataFormat kKeyboardFormat{DeviceId::SystemKeyboard, 256};
inline constexpr DataFormat kMouseFormat{DeviceId::SystemMouse, 16};

// The mouse state of kMouseFormat. Motion is not reported: the axes read 0.
struct MouseState {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
  uint8_t buttons[4] = {};
};
static_assert(sizeof(MouseState) == 16);

// A property set with SetProperty: a 16-byte header and one 32-bit value.
struct PropertyHeader {
  uint32_t size = 20;
  uint32_t headerSize = 16;
  uint32_t object = 0;
  uint32_t how = 0;  // 0: the whole device
};
struct PropertyDword {
  PropertyHeader header;
  uint32_t data = 0;
};
static_assert(sizeof(PropertyDword) == 20);
// How many events the device buffers (data of a PropertyDword).
constexpr uint32_t kPropertyBufferSize = 1;
constexpr uint32_t kMaxBufferSize = 1024;

// One buffered event. `data` of a button has bit 7 set while it is pressed.
struct DeviceRecord {
  uint32_t offset = 0;
  uint32_t data = 0;
  uint32_t timeStamp = 0;  // GetTickCount() when the event was taken
  uint32_t sequence = 0;   // grows by one per event, over all devices
  uint32_t appData = 0;
};
static_assert(sizeof(DeviceRecord) == 20);
constexpr uint32_t kMouseOffsetWheel = 8;
constexpr uint32_t kMouseOffsetButton0 = 12;  // left
constexpr uint32_t kMouseOffsetButton1 = 13;  // right
constexpr uint32_t kMouseOffsetButton2 = 14;  // middle
constexpr uint32_t kPressedBit = 0x80;
// A button's record with this bit as well as kPressedBit holds the button
// down without pressing it again: a finger held on past a tap (whose press
// and release came at touchdown) goes on as a held button.
constexpr uint32_t kHeldOnBit = 0x40;
// GetDeviceData flag: leave the records in the buffer.
constexpr uint32_t kPeekData = 0x1;

// Key codes: byte positions in the keyboard state (classic set-1 scan codes,
// extended keys with bit 7).
constexpr uint8_t kKeyEscape = 0x01;
constexpr uint8_t kKey1 = 0x02;  // kKey1 .. kKey9 run up to 0x0A, then kKey0
constexpr uint8_t kKey0 = 0x0B;
constexpr uint8_t kKeyBackspace = 0x0E;
constexpr uint8_t kKeyTab = 0x0F;
constexpr uint8_t kKeyQ = 0x10;
constexpr uint8_t kKeyEnter = 0x1C;
constexpr uint8_t kKeyLeftControl = 0x1D;
constexpr uint8_t kKeyA = 0x1E;
constexpr uint8_t kKeyLeftShift = 0x2A;
constexpr uint8_t kKeyZ = 0x2C;
constexpr uint8_t kKeyRightShift = 0x36;
constexpr uint8_t kKeyLeftAlt = 0x38;
constexpr uint8_t kKeySpace = 0x39;
constexpr uint8_t kKeyF1 = 0x3B;  // kKeyF1 .. kKeyF10 run up to 0x44
constexpr uint8_t kKeyF11 = 0x57;
constexpr uint8_t kKeyF12 = 0x58;
constexpr uint8_t kKeyRightControl = 0x9D;
constexpr uint8_t kKeyRightAlt = 0xB8;
constexpr uint8_t kKeyUp = 0xC8;
constexpr uint8_t kKeyLeft = 0xCB;
constexpr uint8_t kKeyRight = 0xCD;
constexpr uint8_t kKeyDown = 0xD0;
constexpr size_t kKeyCount = 256;

class InputDeviceObject;
struct FailureSwitch;

// Releasing a device unacquires it first.
struct InputDeviceRelease {
  void operator()(InputDeviceObject* device) const;
};
using InputDevicePtr = std::unique_ptr<InputDeviceObject, InputDeviceRelease>;

class InputObject {
 public:
  // Creates the keyboard or the mouse into `device`; on failure `device` is
  // left null. Devices are independent of this object once made.
  Result CreateDevice(DeviceId id, InputDevicePtr& device);
};
using InputPtr = std::unique_ptr<InputObject>;

// Creates the input object into `input` for interface version kInputVersion;
// other versions are refused with kInvalidArgument.
Result CreateInput(InstanceHandle instance, uint32_t version, InputPtr& input);

class InputDeviceObject {
 public:
  explicit InputDeviceObject(DeviceId id);
  ~InputDeviceObject();
  InputDeviceObject(const InputDeviceObject&) = delete;
  InputDeviceObject& operator=(const InputDeviceObject&) = delete;

  DeviceId Id() const { return id_; }
  // The format of this device's kind (kKeyboardFormat or kMouseFormat);
  // kDeviceAcquired while acquired.
  Result SetDataFormat(const DataFormat& format);
  // The live window and non-exclusive with foreground or background; an
  // exclusive level is kNotSupported. kDeviceAcquired while acquired.
  Result SetCooperativeLevel(WindowHandle window, uint32_t flags);
  // kPropertyBufferSize on the whole device, up to kMaxBufferSize events.
  Result SetProperty(uint32_t property, const PropertyDword& value);
  // Needs the data format. kOk, or kAlreadyAcquired; kNotAcquired while a
  // foreground device's window does not have the focus. The event buffer
  // starts empty.
  Result Acquire();
  // kOk; kAlreadyAcquired (1) when it was not acquired.
  Result Unacquire();
  // Fills `buffer` with the state of `size` bytes (the data format's size).
  // A key pressed since the keyboard's last state read reads as down in this
  // read even when it was let go again, so a tap shorter than a frame counts.
  // kInputLost while the device has been taken away and not acquired again,
  // kNotAcquired when it was never acquired or was unacquired.
  Result GetDeviceState(uint32_t size, void* buffer);
  // Takes up to `count` records, oldest first, into `records`; `count` then
  // holds how many were taken (0 on failure). `recordSize` must be
  // sizeof(DeviceRecord). Only the mouse buffers events. Failures as for
  // GetDeviceState, and kNotBuffered without a buffer size.
  Result GetDeviceData(uint32_t recordSize, DeviceRecord* records, uint32_t& count, uint32_t flags);

 private:
  // The backend's event feed (internal/input_feed.h) takes devices away and
  // hands them events and key presses.
  friend struct DeviceFeed;

  void TakeAway();
  void Deliver(const DeviceRecord& record);
  void NoteKeyPress(uint8_t code);
  Result CheckReadable() const;
  void ReadKeys(uint8_t* keys);
  bool Refused(const FailureSwitch& keyboardStep, const FailureSwitch& mouseStep) const;

  DeviceId id_;
  bool formatSet_ = false;
  bool foreground_ = false;
  bool acquired_ = false;
  bool lost_ = false;
  uint32_t bufferSize_ = 0;
  bool overflowed_ = false;
  struct EventBuffer;
  std::unique_ptr<EventBuffer> events_;
};

}  // namespace platform
