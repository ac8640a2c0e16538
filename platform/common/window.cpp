/*
 * Keeps one window, the registered classes and a message queue in one shared state, and runs the
 * message loop's steps over them. A class must be registered before CreateWindow can find its
 * procedure; the backend then opens the window under the same handle. PeekMessage reads the queue
 * and turns to the backend for more only when it is empty, and DispatchMessage hands a message to
 * the window's procedure. A close request passed on to DefaultWindowProcedure reaches
 * DestroyWindow, which calls the procedure with kMessageDestroy before the window is freed.
 */
#include "platform/window.h"

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/common/replay_hooks.h"
#include "platform/internal/backend.h"
#include "platform/internal/failure_switches.h"
#include "platform/internal/frame_clock.h"
#include "platform/internal/lasting.h"

namespace platform {

struct WindowObject {
  WindowProcedure procedure = nullptr;
  std::string title;
  bool destroying = false;
};
struct IconObject {};
struct BrushObject {};

namespace {

struct WindowSystem {
  std::map<std::string, WindowClass> classes;
  std::unique_ptr<WindowObject> window;  // the thread's one window
  std::deque<Message> queue;
};

WindowSystem& System() { return Lasting<WindowSystem>(); }

constexpr IconObject kWinLogoIcon{};
constexpr BrushObject kBlackBrush{};

}  // namespace

uint16_t RegisterWindowClass(const WindowClass& windowClass) {
  if (windowClass.procedure == nullptr || windowClass.className == nullptr) return 0;
  auto& classes = System().classes;
  // emplace leaves an existing class alone, so a second registration of a name gives 0. The size
  // is read after the insertion: the first class gets 0xC001.
  if (!classes.emplace(windowClass.className, windowClass).second) return 0;
  return static_cast<uint16_t>(0xC000 + classes.size());
}

WindowHandle CreateWindow(uint32_t /*extendedStyle*/, const char* className, const char* title,
                          uint32_t /*style*/, int /*x*/, int /*y*/, int width, int height,
                          WindowHandle /*parent*/, void* /*menu*/, InstanceHandle /*instance*/,
                          void* /*creationData*/) {
  auto& system = System();
  if (className == nullptr || system.window != nullptr) return nullptr;
  const auto found = system.classes.find(className);
  if (found == system.classes.end() || Refuses(failures::kFailWindowCreate)) return nullptr;
  auto window = std::make_unique<WindowObject>();
  window->procedure = found->second.procedure;
  window->title = title ? title : "";
  // The window enters the shared state only once the backend has opened it: on failure the
  // unique_ptr frees it and CreateWindow may be tried again.
  if (Failed(backend::OpenWindow(window.get(), window->title.c_str(), width, height,
                                 found->second.cursor))) {
    return nullptr;
  }
  system.window = std::move(window);
  return system.window.get();
}

bool IsWindow(WindowHandle window) { return window != nullptr && window == System().window.get(); }

intptr_t DefaultWindowProcedure(WindowHandle window, uint32_t message, uintptr_t /*wParam*/,
                                intptr_t /*lParam*/) {
  if (message == kMessageClose) DestroyWindow(window);
  return 0;
}

bool DestroyWindow(WindowHandle window) {
  auto& system = System();
  // The procedure may call DestroyWindow again while it handles kMessageDestroy; the flag makes
  // that inner call return false.
  if (!IsWindow(window) || window->destroying) return false;
  window->destroying = true;
  window->procedure(window, kMessageDestroy, 0, 0);
  backend::CloseWindow(window);
  // Runs after the procedure, so messages it posted to the window go too. A quit message has a
  // null window and stays for the loop to find.
  std::erase_if(system.queue, [window](const Message& m) { return m.window == window; });
  system.window.reset();
  return true;
}

void PostWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (IsWindow(window)) System().queue.push_back(Message{window, message, wParam, lParam});
}

void PostQuitMessage(int exitCode) {
  System().queue.push_back(Message{nullptr, kMessageQuit, static_cast<uintptr_t>(exitCode), 0});
}

bool PeekMessage(Message& message, WindowHandle /*filter*/, uint32_t /*first*/, uint32_t /*last*/,
                 uint32_t flags) {
  auto& queue = System().queue;
  if (replay::FeedDueInput()) PostWindowMessage(System().window.get(), kMessageClose, 0, 0);
  if (queue.empty()) backend::PumpEvents();
  if (queue.empty()) {
    frame_clock::Idle();
    return false;
  }
  message = queue.front();
  if (flags & kPeekRemove) queue.pop_front();
  return true;
}

bool TranslateMessage(const Message& /*message*/) { return false; }

intptr_t DispatchMessage(const Message& message) {
  // Drops quit messages, whose window is null, and messages whose window has gone since they were
  // queued.
  if (!IsWindow(message.window)) return 0;
  return message.window->procedure(message.window, message.message, message.wParam, message.lParam);
}

IconHandle LoadStockIcon(int id) { return id == kStockIconWinLogo ? &kWinLogoIcon : nullptr; }

BrushHandle GetStockObject(int id) { return id == kStockBlackBrush ? &kBlackBrush : nullptr; }

namespace backend {
// For a backend's reset between scenarios: forget the window and the queue.
void ForgetWindowSystem() {
  // Frees the window directly: its procedure gets no kMessageDestroy.
  System().window.reset();
  System().queue.clear();
  System().classes.clear();
}
}  // namespace backend

}  // namespace platform
