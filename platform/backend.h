#pragma once
// What the common part of the platform asks of the backend linked with it.
// Each backend (sdl/, headless/) defines these; the game never calls them.
#include <cstdint>

#include "platform/result.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace platform::backend {

// Whether a platform operation is to fail now: the headless backend's named
// failure switches (see headless/control.h); the real backend refuses nothing
// this way. `subject` names the file for file operations, else null.
bool Refuses(const char* operation, const char* subject = nullptr);

Result OpenDisplay();
Result SetCooperativeLevel(WindowHandle window, uint32_t flags);
Result SetDisplayMode(uint32_t width, uint32_t height, uint32_t bitsPerPixel);
// The 16-bit layout of the display's surfaces.
PixelLayout DisplayLayout();
// Shows the flipped back buffer.
void Present(Surface& backBuffer);
void CloseDisplay();

// The one window: the backend shows it; the queue is fed from its events.
Result OpenWindow(WindowHandle window, const char* title, int width, int height,
                  CursorHandle classCursor);
void CloseWindow(WindowHandle window);
// Called by PeekMessage when the queue is empty: gathers events into it.
void PumpEvents();
// Called by PeekMessage when the queue is still empty after PumpEvents: the
// real backend waits up to 1 ms for an event, the headless clock advances 1 ms.
void Idle();

// Forgets every class, the window and the queue (the headless reset).
void ForgetWindowSystem();
// Ends the backend once the game's global objects are gone (see lifetime.h).
void Shutdown();

}  // namespace platform::backend
