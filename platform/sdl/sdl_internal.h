#pragma once
// Shared by the files of the SDL backend.
#include <SDL.h>

#include "platform/result.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace platform::sdl {

// Options from the command line, set before the game's entry runs.
void SetStartWindowed(bool windowed);

SDL_Window* Window();
SDL_Renderer* Renderer();
WindowHandle MainWindow();

// Turns the failure of an SDL call into our result, writing SDL's reason and
// what we were doing (and on which file, if any) to the debug output.
Result SdlError(const char* context, const char* subject = nullptr);

// The input service (sdl_input.cpp): sees every event before the window does,
// sets the class cursor when the window opens, and rescales it with the window.
void HandleInputEvent(const SDL_Event& event);
void ApplyClassCursor(CursorHandle cursor);
void OnWindowSizeChanged();

// Presentation (sdl_present.cpp): shows the flipped back buffer, sending only
// what changed; after a window event the whole window is drawn again.
void PresentFrame(Surface& backBuffer);
void RedrawWholeWindow();
void ForgetPresentation();

// The wait for an event (sdl_idle.cpp): sleeps until shortly before the
// next frame is due, then in 1 ms steps; told of every frame shown.
void WaitForEventOrFrame();
void NoteFrameShown();

// Frame statistics (sdl_frame_stats.cpp), kept only with ZOZEZ_FRAME_STATS set.
void NoteFramePresented();
void ReportFrameStats();

// The audio service (sdl_audio.cpp): closes the device and the mixer.
void ShutdownAudio();

}  // namespace platform::sdl
