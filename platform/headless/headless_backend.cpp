// The headless backend: a virtual clock, scripted events, recorded output.
#include <SDL.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/diagnostics.h"
#include "platform/headless/control.h"
#include "platform/headless/headless_internal.h"
#include "platform/internal/backend.h"
#include "platform/internal/frame_clock.h"
#include "platform/internal/input_feed.h"
#include "platform/internal/language_choice.h"
#include "platform/internal/lasting.h"
#include "platform/internal/native_pixels.h"
#include "platform/internal/sdl_handles.h"
#include "platform/ticks.h"

namespace platform::headless {
namespace {

constexpr int kDefaultFrameLimit = 100000;

struct ScriptEntry {
  bool byFrame;
  int64_t when;  // frame number or tick since start
  uint64_t order;
  std::function<void()> action;
};

// All four are keyed by the step's name. The first holds the failures still to give, forSubject
// pairs a step with one subject, and attempts counts the calls, failed or not.
struct FailureSwitches {
  std::map<std::string, int> next;
  std::set<std::string> always;
  std::set<std::pair<std::string, std::string>> forSubject;
  std::map<std::string, int> attempts;
};

// Reset assigns a fresh one, so a field added here is forgotten with the rest unless Reset carries
// it over, as it does the layout.
struct HeadlessState {
  PixelLayout layout = PixelLayout::Rgb565;
  std::vector<ScriptEntry> script;
  uint64_t scriptOrder = 0;
  int frameLimit = kDefaultFrameLimit;
  bool limitReached = false;
  WindowHandle window = nullptr;
  std::string title;
  Frame lastFrame;
  int flipped = 0;
  std::vector<std::function<void(const Frame&)>> flipObservers;
  std::vector<MessageBoxRecord> messageBoxes;
  std::vector<std::function<void(const MessageBoxRecord&)>> boxObservers;
  std::string debugOutput;
  FailureSwitches failures;
};

HeadlessState& State() { return Lasting<HeadlessState>(); }

// Kept outside HeadlessState: a hook is registered once, at start-up, and must outlast every
// Reset.
std::vector<std::function<void()>>& ResetHooks() {
  return Lasting<std::vector<std::function<void()>>>();
}

bool Due(const ScriptEntry& entry, const HeadlessState& state) {
  const auto elapsed = static_cast<int64_t>(frame_clock::CountedMilliseconds());
  return entry.byFrame ? entry.when <= state.flipped : entry.when <= elapsed;
}

// Runs the due entries in the order they were added; an action may add more.
void RunDueScript() {
  auto& state = State();
  for (;;) {
    auto due = std::find_if(state.script.begin(), state.script.end(),
                            [&](const ScriptEntry& e) { return Due(e, state); });
    if (due == state.script.end()) return;
    auto first = std::min_element(state.script.begin(), state.script.end(),
                                  [&](const ScriptEntry& a, const ScriptEntry& b) {
                                    const bool aDue = Due(a, state), bDue = Due(b, state);
                                    // A due entry sorts before one that is not; among equals the
                                    // earlier added wins. With due entries of order 5 and 3 and a
                                    // waiting one of order 1, the one of order 3 runs.
                                    if (aDue != bDue) return aDue;
                                    return a.order < b.order;
                                  });
    // Taken out and erased before it runs: the action may add entries, which can move the vector's
    // contents, or call Reset. It also keeps the action from being found again.
    auto action = std::move(first->action);
    state.script.erase(first);
    action();
  }
}

// The answers of the failure switches (failure_switches.h), installed
// before anything can ask.
bool AnswerFailureSwitch(FailureSwitch step, const char* subject) {
  const std::string operation = step.name;
  auto& failures = State().failures;
  ++failures.attempts[operation];
  // The lasting switches answer first, so a FailNext count is not used up while one of them
  // applies. FailNext(step, 2) alone gives true, true, then false.
  if (failures.always.count(operation)) return true;
  if (subject && failures.forSubject.count({operation, subject})) return true;
  auto next = failures.next.find(operation);
  if (next == failures.next.end() || next->second <= 0) return false;
  --next->second;
  return true;
}

// The switches answer, and the clock counts, before anything can ask; no
// paced clock is installed, so it counts on after a timedemo too.
[[maybe_unused]] const bool started = [] {
  InstallFailureAnswers(AnswerFailureSwitch);
  frame_clock::UseCounted(0);
  return true;
}();

void Add(bool byFrame, int64_t when, std::function<void()> action) {
  auto& state = State();
  state.script.push_back(ScriptEntry{byFrame, when, state.scriptOrder++, std::move(action)});
}

// Brings the kept frame up to the back buffer: only the rectangles that can
// have changed are copied, or all of it when the kept frame is new.
void CopyChanged(Surface& backBuffer, const std::vector<Rect>& changed, Frame& frame) {
  const size_t pixels = size_t(frame.width) * size_t(frame.height);
  // A new or reset frame has no pixels yet and needs the whole picture; the changed rectangles
  // alone would leave gaps.
  if (frame.pixels.size() != pixels) {
    frame.pixels.resize(pixels);
    backBuffer.ReadPixels(frame.pixels.data());
    return;
  }
  const SDL_Surface* native = NativeSurface(backBuffer);
  for (const Rect& rect : changed) {
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
      // The surface's pitch is in bytes and may include padding, so the row is found before the
      // cast. The kept frame has no padding: at width 1024, row 2 and column 10 are index 2058.
      const auto* row = reinterpret_cast<const uint16_t*>(
          static_cast<const uint8_t*>(native->pixels) + y * native->pitch);
      // The right and bottom edges are exclusive: left 10 and right 13 copy columns 10, 11 and 12.
      // Nothing is clipped here, so the rectangles must lie within the surface.
      std::copy(row + rect.left, row + rect.right,
                frame.pixels.begin() + y * frame.width + rect.left);
    }
  }
}

}  // namespace

int CurrentFrame() { return State().flipped; }
WindowHandle OpenWindowHandle() { return State().window; }

// The result is there so that a file can register from the initialiser of a constant, as
// headless_audio.cpp does.
bool RegisterReset(std::function<void()> forget) {
  ResetHooks().push_back(std::move(forget));
  return true;
}

void Reset() {
  const PixelLayout layout = State().layout;
  State() = HeadlessState{};
  State().layout = layout;
  frame_clock::UseCounted(frame_clock::CountedStart());
  ChooseGameLanguage(texts::Language::German);
  // The window is held twice, as a handle here and as the object in window.cpp; both must go
  // together, or WindowIsOpen would deny a window that CreateWindow still finds in its way.
  backend::ForgetWindowSystem();
  for (auto& forget : ResetHooks()) forget();
}

void SetStartTick(uint32_t tick) { frame_clock::UseCounted(tick); }

uint32_t Now() { return GetTickCount(); }
void SetPixelLayout(PixelLayout layout) { State().layout = layout; }
void SetLanguage(texts::Language language) { ChooseGameLanguage(language); }

void AtFrame(int frame, std::function<void()> action) { Add(true, frame, std::move(action)); }
void AtTick(uint32_t tick, std::function<void()> action) {
  // Kept as the distance from the start tick in 32 bits, so a tick past the wrap works: from a
  // start of 4294967290, tick 4 is 10 ms away. A later SetStartTick does not change the stored
  // distance, so it belongs before AtTick.
  Add(false, static_cast<uint32_t>(tick - frame_clock::CountedStart()), std::move(action));
}
void SetFrameLimit(int frames) { State().frameLimit = frames; }

void PostToWindow(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // With no window open the handle is null and PostWindowMessage drops the message.
  PostWindowMessage(State().window, message, wParam, lParam);
}
void RequestClose() { PostToWindow(kMessageClose); }
bool WindowIsOpen() { return State().window != nullptr; }
std::string WindowTitle() { return State().title; }

int FlippedFrameCount() { return State().flipped; }
const Frame& LastFrame() { return State().lastFrame; }
void OnFlip(std::function<void(const Frame&)> observer) {
  State().flipObservers.push_back(std::move(observer));
}

Rgb ToRgb(uint16_t pixel, PixelLayout layout) {
  const bool wideGreen = layout == PixelLayout::Rgb565;
  const int red = wideGreen ? (pixel >> 11) & 31 : (pixel >> 10) & 31;
  const int green = wideGreen ? (pixel >> 5) & 63 : (pixel >> 5) & 31;
  const int blue = pixel & 31;
  // Repeating the top bits below lets the full value reach 255 while zero stays 0. In the 565
  // layout 0x8410 has red 16, green 32 and blue 16, which become 132, 130 and 132.
  const int green8 = wideGreen ? (green << 2) | (green >> 4) : (green << 3) | (green >> 2);
  return Rgb{(red << 3) | (red >> 2), green8, (blue << 3) | (blue >> 2)};
}

bool SaveFrame(const Frame& frame, const std::string& path) {
  if (frame.width <= 0 || frame.height <= 0) return false;
  const OwnedSdlSurface image(
      SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 24, SDL_PIXELFORMAT_BGR24));
  if (image == nullptr) return false;
  for (int32_t y = 0; y < frame.height; ++y) {
    auto* row = static_cast<uint8_t*>(image->pixels) + y * image->pitch;
    for (int32_t x = 0; x < frame.width; ++x) {
      const Rgb rgb = ToRgb(frame.At(x, y), frame.layout);
      row[3 * x] = uint8_t(rgb.blue);
      row[3 * x + 1] = uint8_t(rgb.green);
      row[3 * x + 2] = uint8_t(rgb.red);
    }
  }
  return SDL_SaveBMP(image.get(), path.c_str()) == 0;
}

const std::vector<MessageBoxRecord>& MessageBoxes() { return State().messageBoxes; }
void WhileMessageBoxOpen(std::function<void(const MessageBoxRecord&)> action) {
  State().boxObservers.push_back(std::move(action));
}
const std::string& DebugOutput() { return State().debugOutput; }

void FailNext(FailureSwitch step, int times) { State().failures.next[step.name] += times; }
void FailAlways(FailureSwitch step) { State().failures.always.insert(step.name); }
void FailFor(FailureSwitch step, const std::string& subject) {
  State().failures.forSubject.emplace(step.name, subject);
}
int AttemptCount(FailureSwitch step) {
  const auto& attempts = State().failures.attempts;
  const auto found = attempts.find(step.name);
  return found == attempts.end() ? 0 : found->second;
}

}  // namespace platform::headless

namespace platform {

int MessageBox(void* /*owner*/, const char* text, const char* caption, unsigned type) {
  auto& state = headless::State();
  state.messageBoxes.push_back(headless::MessageBoxRecord{text ? text : "", caption ? caption : "",
                                                          type, headless::CurrentFrame()});
  input::TakeInputAway();
  // A copy, because an action may show a box itself, and the new record can move the vector's
  // contents under a reference.
  const headless::MessageBoxRecord box = state.messageBoxes.back();
  for (auto& action : state.boxObservers) action(box);
  return 1;
}

void OutputDebugString(const char* text) {
  if (text) headless::State().debugOutput += text;
}

namespace backend {

Result OpenDisplay() { return kOk; }
Result SetCooperativeLevel(WindowHandle, uint32_t) { return kOk; }
Result SetDisplayMode(uint32_t, uint32_t, uint32_t) { return kOk; }
PixelLayout DisplayLayout() { return headless::State().layout; }
void CloseDisplay() {}

void Present(Surface& frontBuffer, const std::vector<Rect>& changed) {
  auto& state = headless::State();
  headless::Frame& frame = state.lastFrame;
  // Taken before the count goes up: the first frame has index 0, and its observers see
  // FlippedFrameCount() as 1.
  frame.index = state.flipped;
  frame.tick = headless::Now();
  frame.width = frontBuffer.Width();
  frame.height = frontBuffer.Height();
  frame.layout = frontBuffer.Layout();
  headless::CopyChanged(frontBuffer, changed, frame);
  ++state.flipped;
  // Observers get the kept frame itself, which the next flip overwrites; one that needs it longer
  // must copy it.
  for (auto& observer : state.flipObservers) observer(frame);
  OnFrameShown(frontBuffer);
}

Result OpenWindow(WindowHandle window, const char* title, int, int, CursorHandle) {
  headless::State().window = window;
  headless::State().title = title;
  return kOk;
}

void CloseWindow(WindowHandle window) {
  // Only the handle is forgotten; WindowTitle still gives the last title until Reset or the next
  // window.
  if (headless::State().window == window) headless::State().window = nullptr;
}

// No real time here: a wait is the counted millisecond.
void Idle() { frame_clock::Count(); }

void PumpEvents() {
  auto& state = headless::State();
  // Scripts come first, so one due at the last frame runs before the limit asks for the close.
  headless::RunDueScript();
  if (!state.limitReached && state.flipped >= state.frameLimit) {
    // Asked once: the game may go on drawing after the request, and each later pump would
    // otherwise post another.
    state.limitReached = true;
    OutputDebugString("headless: frame limit reached, closing the window\n");
    headless::RequestClose();
  }
}

}  // namespace backend
}  // namespace platform

namespace platform::backend {
void Shutdown() {}
}  // namespace platform::backend
