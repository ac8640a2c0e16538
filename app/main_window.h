#pragma once
// The process entry, the one window and its procedure.
#include <cstdint>

#include "platform/entry.h"
#include "platform/window.h"

extern platform::WindowHandle mainWindow;

platform::WindowHandle CreateMainWindow(platform::InstanceHandle instance);
intptr_t MainWindowProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                        intptr_t lParam);
