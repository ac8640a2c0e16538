#pragma once
// Windows and the thread's message queue. One thread owns every window and
// the queue; nothing here is thread-safe.
#include <cstdint>

namespace platform {

struct WindowObject;
using WindowHandle = WindowObject*;
using InstanceHandle = void*;
struct IconObject;
using IconHandle = const IconObject*;
struct CursorObject;
using CursorHandle = const CursorObject*;
struct BrushObject;
using BrushHandle = const BrushObject*;

using WindowProcedure = intptr_t (*)(WindowHandle window, uint32_t message, uintptr_t wParam,
                                     intptr_t lParam);

constexpr uint32_t kMessageDestroy = 0x0002;
constexpr uint32_t kMessageClose = 0x0010;
constexpr uint32_t kMessageQuit = 0x0012;

constexpr uint32_t kClassVRedraw = 0x0001;
constexpr uint32_t kClassHRedraw = 0x0002;
constexpr uint32_t kClassDoubleClicks = 0x0008;
constexpr uint32_t kClassOwnDc = 0x0020;

constexpr uint32_t kStylePopup = 0x80000000u;
constexpr uint32_t kStyleVisible = 0x10000000u;

constexpr uint32_t kPeekRemove = 1;
constexpr int kStockIconWinLogo = 32517;
constexpr int kStockBlackBrush = 4;

struct Message {
  WindowHandle window = nullptr;
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

struct WindowClass {
  uint32_t size = sizeof(WindowClass);
  uint32_t style = 0;
  WindowProcedure procedure = nullptr;
  int classExtra = 0;
  int windowExtra = 0;
  InstanceHandle instance = nullptr;
  IconHandle icon = nullptr;
  CursorHandle cursor = nullptr;
  BrushHandle background = nullptr;
  const char* menuName = nullptr;
  const char* className = nullptr;
  IconHandle smallIcon = nullptr;
};

// Registers a class by name. Returns a non-zero atom, or 0 when the class has
// no procedure or name, or a class of that name exists already.
uint16_t RegisterWindowClass(const WindowClass& windowClass);

// Creates the window of a registered class: the game's one top-level window.
// A popup of the scene's size is shown fullscreen by the real backend.
// Returns null when the class is unknown or no window can be made.
WindowHandle CreateWindow(uint32_t extendedStyle, const char* className, const char* title,
                          uint32_t style, int x, int y, int width, int height, WindowHandle parent,
                          void* menu, InstanceHandle instance, void* creationData);

// The default handling: a close request destroys the window; everything else
// is accepted and answered with 0.
intptr_t DefaultWindowProcedure(WindowHandle window, uint32_t message, uintptr_t wParam,
                                intptr_t lParam);

// Takes one message for any window of the thread (filter null, range 0..0)
// into `message`. Returns false when the queue is empty, after waiting for a
// message at most until the tick the next frame is due (ticks.h); on the
// headless backend that is 1 ms of its clock. With kPeekRemove the message
// leaves the queue.
bool PeekMessage(Message& message, WindowHandle filter, uint32_t first, uint32_t last,
                 uint32_t flags);
bool TranslateMessage(const Message& message);
// Calls the procedure of the message's window; 0 for a message without one.
intptr_t DispatchMessage(const Message& message);

// Queues the quit message with the exit code as its wParam.
void PostQuitMessage(int exitCode);
// Queues a message for a window, to be taken by PeekMessage in order.
void PostWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Destroys the window: its procedure gets kMessageDestroy before this returns.
// Returns false for a handle that is not a live window.
bool DestroyWindow(WindowHandle window);
bool IsWindow(WindowHandle window);

// Stock resources: never null for the ids above, null for others; not owned.
IconHandle LoadStockIcon(int id);
BrushHandle GetStockObject(int id);

}  // namespace platform
