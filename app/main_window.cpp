/*
 * Starts the game, creates its window and turns the message queue into a paced run of frames.
 * WinMain stores the handle in mainWindow, runs InitGame on it and then stays in the message loop.
 * Destroying the window makes the window procedure post a quit message, which ends the loop and
 * with it the process.
 */
#include "app/main_window.h"

#include "app/frame.h"
#include "app/init_game.h"
#include "platform/cursor.h"
#include "platform/diagnostics.h"
#include "platform/language.h"
#include "platform/scene.h"
#include "platform/ticks.h"

platform::WindowHandle mainWindow = nullptr;

namespace {

constexpr int kWindowWidth = platform::kSceneWidth;
constexpr int kWindowHeight = platform::kSceneHeight;
// The first frame is due at once: it looks as if the last one began 60 ms ago.
constexpr uint32_t kFirstFrameHeadStart = 60;
constexpr int kExitSuccess = 0;
constexpr int kExitSetUpFailed = 1;

platform::WindowClass MainWindowClass(platform::InstanceHandle instance) {
  platform::WindowClass windowClass;
  windowClass.style = platform::kClassVRedraw | platform::kClassHRedraw |
                      platform::kClassDoubleClicks | platform::kClassOwnDc;
  windowClass.procedure = MainWindowProc;
  windowClass.instance = instance;
  windowClass.background = platform::GetStockObject(platform::kStockBlackBrush);
  windowClass.cursor = platform::LoadCursorFromFile("Crosshair2.cur");
  windowClass.icon = platform::LoadStockIcon(platform::kStockIconWinLogo);
  windowClass.smallIcon = platform::LoadStockIcon(platform::kStockIconWinLogo);
  windowClass.className = "WindowClass";
  return windowClass;
}

// An Exit click handled in ProcessInput does not cut the frame short: the update and render passes
// still run.
void RunFrame() {
  ProcessInput();
  UpdateGame();
  RenderFrame();
}

// Messages always go first; a frame runs when the queue is empty and more
// than the frame interval has passed since the last one began (unsigned, so
// the tick count may wrap).
int RunMessageLoop() {
  // Wraps harmlessly when the tick count is below 60: at 20 it gives 4294967256, and 20 minus that
  // is 60 again.
  uint32_t lastFrameTick = platform::GetTickCount() - kFirstFrameHeadStart;
  platform::Message message;
  for (;;) {
    if (platform::PeekMessage(message, nullptr, 0, 0, platform::kPeekRemove)) {
      // The exit code is the same whatever value was posted with the quit message.
      if (message.message == platform::kMessageQuit) return kExitSuccess;
      platform::TranslateMessage(message);
      platform::DispatchMessage(message);
      continue;
    }
    const uint32_t now = platform::GetTickCount();
    if (now - lastFrameTick <= platform::kFrameInterval) continue;
    // Taken before the frame runs, so its own duration counts towards the interval; time lost to a
    // slow frame is not made up by a burst.
    lastFrameTick = now;
    RunFrame();
  }
}

}  // namespace

platform::WindowHandle CreateMainWindow(platform::InstanceHandle instance) {
  platform::RegisterWindowClass(MainWindowClass(instance));
  // The class name must match the one set in MainWindowClass, and the class must be registered
  // first.
  return platform::CreateWindow(0, "WindowClass", "Zozez",
                                platform::kStylePopup | platform::kStyleVisible, 0, 0, kWindowWidth,
                                kWindowHeight, nullptr, nullptr, instance, nullptr);
}

intptr_t MainWindowProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                        intptr_t lParam) {
  if (message == platform::kMessageDestroy) platform::PostQuitMessage(0);
  return platform::DefaultWindowProcedure(window, message, wParam, lParam);
}

int WinMain(platform::InstanceHandle instance, platform::InstanceHandle /*previousInstance*/,
            char* /*commandLine*/, int /*showCommand*/) {
  mainWindow = CreateMainWindow(instance);
  if (mainWindow == nullptr) {
    platform::ShowError(platform::GameTexts().windowCreationFailed);
    return kExitSetUpFailed;
  }
  if (!InitGame(mainWindow, instance)) return kExitSetUpFailed;
  return RunMessageLoop();
}
