// The keyboard and mouse devices, shared by every backend, and the one way
// into them (input_feed.h): the backends, the pads and a replay push focus,
// keys and mouse events there.
#include "platform/input.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/common/pad_steps.h"
#include "platform/common/replay_hooks.h"
#include "platform/internal/backend.h"
#include "platform/internal/failure_switches.h"
#include "platform/internal/input_feed.h"
#include "platform/internal/lasting.h"
#include "platform/ticks.h"

namespace platform {
namespace {

// Sizes each source's button array, bounds the offsets taken as buttons and ends the loop that
// fills MouseState, so these agree.
constexpr int kMouseButtons = 4;

// What one source holds.
struct SourceHeld {
  uint8_t keys[kKeyCount] = {};
  uint8_t buttons[kMouseButtons] = {};
};

// One state shared by all devices: held keys and buttons live here, while acquisition and queued
// records belong to each device.
struct Feed {
  bool focused = true;
  SourceHeld sources[input::kInputSourceCount];
  // Goes up by one for each mouse event that passes the filters, whether or not a device takes it;
  // every device gets the same number for the same event.
  uint32_t sequence = 0;
  int keyboardAcquires = 0;
  int mouseAcquires = 0;
};

Feed& TheFeed() { return Lasting<Feed>(); }

// Pointers without ownership: the constructor of InputDeviceObject adds itself and the destructor
// removes itself, so the feed reaches exactly the devices that exist.
std::vector<InputDeviceObject*>& LiveDevices() {
  return Lasting<std::vector<InputDeviceObject*>>();
}

bool IsButtonOffset(uint32_t offset) {
  return offset >= kMouseOffsetButton0 && offset < kMouseOffsetButton0 + kMouseButtons;
}

// A key or button as every source together holds it: down while any does.
uint8_t KeyHeld(size_t code) {
  for (const SourceHeld& source : TheFeed().sources) {
    if (source.keys[code] != 0) return kPressedBit;
  }
  return 0;
}
uint8_t ButtonHeld(size_t button) {
  for (const SourceHeld& source : TheFeed().sources) {
    if (source.buttons[button] != 0) return kPressedBit;
  }
  return 0;
}

SourceHeld& HeldBy(input::InputSource source) {
  return TheFeed().sources[static_cast<size_t>(source)];
}

// A replay plays alone: the window's and the pads' own input waits outside.
bool Passes(input::InputSource source) {
  return source == input::InputSource::Replay || !replay::Replaying();
}

// Exactly one flag of each pair must be set: foreground with non-exclusive passes, while
// foreground alone fails because both exclusivity flags are false and so equal.
bool ValidLevel(uint32_t flags) {
  const bool exclusive = (flags & kCooperativeExclusiveInput) != 0;
  const bool nonExclusive = (flags & kCooperativeNonExclusive) != 0;
  const bool foreground = (flags & kCooperativeForeground) != 0;
  const bool background = (flags & kCooperativeBackground) != 0;
  return exclusive != nonExclusive && foreground != background;
}

}  // namespace

// The feed's way into every live device.
struct DeviceFeed {
  static void TakeAwayAll() {
    for (InputDeviceObject* device : LiveDevices()) device->TakeAway();
  }
  static void NoteKeyPress(uint8_t code) {
    for (InputDeviceObject* device : LiveDevices()) device->NoteKeyPress(code);
  }
  static void Deliver(const DeviceRecord& record) {
    for (InputDeviceObject* device : LiveDevices()) device->Deliver(record);
  }
};

struct InputDeviceObject::EventBuffer {
  // Oldest first: Deliver appends at the back, GetDeviceData takes from the front.
  std::deque<DeviceRecord> records;
  // Keyboard only: keys that went down since the last state read.
  uint8_t pressedSinceRead[kKeyCount] = {};

  void Clear() {
    records.clear();
    std::fill(std::begin(pressedSinceRead), std::end(pressedSinceRead), 0);
  }
};

void InputDeviceRelease::operator()(InputDeviceObject* device) const {
  if (device == nullptr) return;
  device->Unacquire();
  delete device;
}

Result CreateInput(InstanceHandle, uint32_t version, InputPtr& input) {
  // Emptied before any check, so a failed call leaves the caller with null and not with an earlier
  // object.
  input.reset();
  if (version != kInputVersion) return kInvalidArgument;
  if (Refuses(failures::kFailInputCreate)) return kFailed;
  input = std::make_unique<InputObject>();
  return kOk;
}

Result InputObject::CreateDevice(DeviceId id, InputDevicePtr& device) {
  // An earlier device held here is released even when the creation then fails.
  device.reset();
  const bool keyboard = id == DeviceId::SystemKeyboard;
  if (Refuses(keyboard ? failures::kFailKeyboardCreate : failures::kFailMouseCreate)) {
    return kFailed;
  }
  device.reset(new InputDeviceObject(id));
  return kOk;
}

InputDeviceObject::InputDeviceObject(DeviceId id) : id_(id), events_(new EventBuffer) {
  LiveDevices().push_back(this);
}

InputDeviceObject::~InputDeviceObject() { std::erase(LiveDevices(), this); }

bool InputDeviceObject::Refused(const FailureSwitch& keyboardStep,
                                const FailureSwitch& mouseStep) const {
  return Refuses(id_ == DeviceId::SystemKeyboard ? keyboardStep : mouseStep);
}

Result InputDeviceObject::SetDataFormat(const DataFormat& format) {
  // Format, cooperative level and buffer size can change only while the device is not acquired, so
  // they hold still for as long as events arrive.
  if (acquired_) return kDeviceAcquired;
  if (format.device != id_ ||
      Refused(failures::kFailKeyboardDataFormat, failures::kFailMouseDataFormat))
    return kFailed;
  formatSet_ = true;
  return kOk;
}

Result InputDeviceObject::SetCooperativeLevel(WindowHandle window, uint32_t flags) {
  if (acquired_) return kDeviceAcquired;
  if (!IsWindow(window) || !ValidLevel(flags)) return kInvalidArgument;
  // Asked after ValidLevel, so exclusive and non-exclusive together are an invalid argument, and
  // only a well-formed exclusive request is told it is not supported.
  if (flags & kCooperativeExclusiveInput) return kNotSupported;
  if (Refused(failures::kFailKeyboardCooperativeLevel, failures::kFailMouseCooperativeLevel)) {
    return kFailed;
  }
  foreground_ = (flags & kCooperativeForeground) != 0;
  return kOk;
}

Result InputDeviceObject::SetProperty(uint32_t property, const PropertyDword& value) {
  if (acquired_) return kDeviceAcquired;
  // A default-made header supplies the sizes that the caller's header must carry.
  const PropertyHeader expected;
  const bool wellFormed = value.header.size == expected.size &&
                          value.header.headerSize == expected.headerSize &&
                          value.header.object == 0 && value.header.how == 0;
  if (property != kPropertyBufferSize) return kNotSupported;
  if (!wellFormed || value.data > kMaxBufferSize) return kInvalidArgument;
  if (Refused(failures::kFailKeyboardBufferSize, failures::kFailMouseBufferSize)) {
    return kFailed;
  }
  // Zero is accepted and leaves the device unbuffered: GetDeviceData then answers kNotBuffered.
  bufferSize_ = value.data;
  return kOk;
}

Result InputDeviceObject::Acquire() {
  // Counted before any check, so refused and repeated calls count too; AcquireCalls reports the
  // total.
  ++(id_ == DeviceId::SystemKeyboard ? TheFeed().keyboardAcquires : TheFeed().mouseAcquires);
  if (!formatSet_) return kInvalidArgument;
  if (acquired_) return kAlreadyAcquired;
  if (Refused(failures::kFailKeyboardAcquire, failures::kFailMouseAcquire)) return kFailed;
  if (foreground_ && !TheFeed().focused) return kNotAcquired;
  acquired_ = true;
  lost_ = false;
  // Records and key presses from before this acquisition are dropped. A key still held is not: it
  // is kept in the feed, and the next state read shows it down.
  events_->Clear();
  overflowed_ = false;
  return kOk;
}

Result InputDeviceObject::Unacquire() {
  const bool was = acquired_;
  acquired_ = false;
  // An explicit release ends the lost state as well, so a later read gives kNotAcquired and no
  // longer kInputLost.
  lost_ = false;
  return was ? kOk : kAlreadyAcquired;
}

Result InputDeviceObject::CheckReadable() const {
  // Asked first because TakeAway also clears acquired_: the other order would hide the loss behind
  // kNotAcquired.
  if (lost_) return kInputLost;
  if (!acquired_) return kNotAcquired;
  return kOk;
}

Result InputDeviceObject::GetDeviceState(uint32_t size, void* buffer) {
  const Result readable = CheckReadable();
  if (Failed(readable)) return readable;
  const uint32_t expected =
      id_ == DeviceId::SystemKeyboard ? kKeyboardFormat.stateSize : kMouseFormat.stateSize;
  if (buffer == nullptr || size != expected) return kInvalidArgument;
  if (Refused(failures::kFailKeyboardState, failures::kFailMouseState)) return kFailed;
  if (id_ == DeviceId::SystemKeyboard) {
    ReadKeys(static_cast<uint8_t*>(buffer));
    return kOk;
  }
  MouseState state;
  // Only the buttons are set here; other mouse events reach a reader as records through
  // GetDeviceData.
  for (size_t button = 0; button < kMouseButtons; ++button) {
    state.buttons[button] = ButtonHeld(button);
  }
  std::memcpy(buffer, &state, sizeof state);
  return kOk;
}

Result InputDeviceObject::GetDeviceData(uint32_t recordSize, DeviceRecord* records, uint32_t& count,
                                        uint32_t flags) {
  // count brings in the room in records and takes out the number copied; it is zeroed first so
  // that every failure reports none.
  const uint32_t wanted = count;
  count = 0;
  const Result readable = CheckReadable();
  if (Failed(readable)) return readable;
  if (id_ != DeviceId::SystemMouse) return kNotSupported;
  if (bufferSize_ == 0) return kNotBuffered;
  if (recordSize != sizeof(DeviceRecord) || (records == nullptr && wanted > 0)) {
    return kInvalidArgument;
  }
  if (Refused(failures::kFailKeyboardData, failures::kFailMouseData)) return kFailed;
  auto& queue = events_->records;
  // With 5 records queued and room for 3, 3 are copied and, unless peeking, removed; the other 2
  // wait for the next call.
  count = std::min<uint32_t>(wanted, static_cast<uint32_t>(queue.size()));
  std::copy_n(queue.begin(), count, records);
  if ((flags & kPeekData) == 0) queue.erase(queue.begin(), queue.begin() + count);
  // The overflow is reported along with the records copied. A read that removes records clears it,
  // even with room for none; a peek leaves it for the next call.
  const bool overflowed = overflowed_;
  if ((flags & kPeekData) == 0) overflowed_ = false;
  return overflowed ? kBufferOverflow : kOk;
}

// The keys held now, and those pressed since the last read as down once.
void InputDeviceObject::ReadKeys(uint8_t* keys) {
  uint8_t* pressed = events_->pressedSinceRead;
  // A key pressed and released between two reads is no longer held, but its mark shows it down in
  // this read; clearing the marks lets the next read show it up.
  for (size_t code = 0; code < kKeyCount; ++code) keys[code] = KeyHeld(code) | pressed[code];
  std::fill(pressed, pressed + kKeyCount, 0);
}

void InputDeviceObject::TakeAway() {
  // A background device keeps its acquisition when focus goes; a foreground one reads as lost
  // until it is acquired again.
  if (!acquired_ || !foreground_) return;
  acquired_ = false;
  lost_ = true;
  events_->Clear();
}

void InputDeviceObject::Deliver(const DeviceRecord& record) {
  if (!acquired_ || id_ != DeviceId::SystemMouse) return;
  // With a size of 2, the third unread event is dropped and the first two stay. With a size of 0
  // nothing is ever queued.
  if (events_->records.size() >= bufferSize_) {
    overflowed_ = true;  // the newest event is dropped, as a full buffer does
    return;
  }
  events_->records.push_back(record);
}

void InputDeviceObject::NoteKeyPress(uint8_t code) {
  // Each acquired keyboard keeps its own mark, so one device's read does not use up a press
  // another has yet to see.
  if (acquired_ && id_ == DeviceId::SystemKeyboard) events_->pressedSinceRead[code] = kPressedBit;
}

namespace input {

void SetWindowFocus(bool focused, InputSource source) {
  if (!Passes(source)) return;
  replay::RecordFocus(focused);
  TheFeed().focused = focused;
  if (!focused) TakeInputAway();
}

bool WindowFocused() { return TheFeed().focused; }

void TakeInputAway() {
  DeviceFeed::TakeAwayAll();
  // Releases that happen while the focus is elsewhere may not arrive here, so held keys and
  // buttons are forgotten; otherwise they could stay down. No release is recorded or delivered for
  // them.
  for (SourceHeld& source : TheFeed().sources) source = SourceHeld{};
  TakePadsAway();
}

// Only a key going down is a press: a held key's repeats are not, nor a
// press of a key another source holds.
void SetKey(uint8_t code, bool down, InputSource source) {
  if (!Passes(source)) return;
  const uint8_t before = KeyHeld(code);
  // Stored even when the joint state stays the same: if two sources hold a key and one lets go,
  // nothing is reported, and only the second release changes KeyHeld.
  HeldBy(source).keys[code] = down ? kPressedBit : 0;
  if (KeyHeld(code) == before) return;
  replay::RecordKey(code, down);
  if (down) DeviceFeed::NoteKeyPress(code);
}

void PostMouseEvent(uint32_t offset, uint32_t data, InputSource source) {
  if (!Passes(source)) return;
  Feed& feed = TheFeed();
  if (IsButtonOffset(offset)) {
    const size_t button = offset - kMouseOffsetButton0;
    const uint8_t before = ButtonHeld(button);
    HeldBy(source).buttons[button] = (data & kPressedBit) ? kPressedBit : 0;
    // Button events that leave the joint state unchanged stop here, neither recorded nor numbered;
    // events at other offsets always go on.
    if (ButtonHeld(button) == before) return;
  }
  replay::RecordMouseEvent(offset, data);
  const DeviceRecord record{offset, data, GetTickCount(), feed.sequence++, 0};
  DeviceFeed::Deliver(record);
}

int AcquireCalls(DeviceId id) {
  return id == DeviceId::SystemKeyboard ? TheFeed().keyboardAcquires : TheFeed().mouseAcquires;
}

void ResetFeed() {
  // Focus returns to true, and held input, the sequence and the acquire counts start over. Live
  // devices are kept apart from the feed, so they stay listed with their acquisition and queued
  // records.
  TheFeed() = Feed{};
  ResetPads();
}

}  // namespace input
}  // namespace platform
