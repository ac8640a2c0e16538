#pragma once
// What the common part asks of the pads (pads.cpp) beside what the backends
// feed them (internal/pad_feed.h): their step once a frame, the mouse taking
// over, the input taken away, the reset.
namespace platform::input {

// Once a frame shown (OnFrameShown): the sticks and the d-pad move the cursor by
// that frame's step, unless the window is away or a replay plays.
void StepPads();

// The player moved the pointer (cursor.cpp, as the backend reported it): a
// stick pushed until now steers no more until it comes back to rest.
void NoteMouseMotion();

// What the input take-away does to the pads: whatever they hold reads as
// released until it is let go and pressed anew.
void TakePadsAway();

// Back to no pads.
void ResetPads();

}  // namespace platform::input
