#pragma once
// The platform steps that a test can make fail. Each is declared once here
// and used by name on both sides, the step that may fail (it asks Refuses
// first) and the test that makes it fail (headless/control.h: FailNext,
// FailAlways, FailFor), so a misspelt switch does not compile. Only the
// headless backend installs the answers; where none are installed (the
// game, the page) nothing is refused.

namespace platform {

struct FailureSwitch {
  const char* name;  // for test names and messages
};

// Whether the step is to fail now; `subject` names the file for file steps,
// else null. False while no answers are installed.
bool Refuses(FailureSwitch step, const char* subject = nullptr);
// The answers Refuses gives from now on (the headless backend's switches).
using FailureAnswers = bool (*)(FailureSwitch step, const char* subject);
void InstallFailureAnswers(FailureAnswers answers);

namespace failures {

// The window and the display.
inline constexpr FailureSwitch kFailWindowCreate{"window.create"};
inline constexpr FailureSwitch kFailDisplayCreate{"display.create"};
inline constexpr FailureSwitch kFailCooperativeLevel{"display.cooperative_level"};
inline constexpr FailureSwitch kFailDisplayMode{"display.mode"};
inline constexpr FailureSwitch kFailPrimarySurface{"display.primary_surface"};
inline constexpr FailureSwitch kFailBackBuffer{"display.back_buffer"};
// Any surface creation, offscreen ones included.
inline constexpr FailureSwitch kFailSurfaceCreate{"surface.create"};
// Loading a bitmap file (FailFor with the file name, or for all).
inline constexpr FailureSwitch kFailBitmapLoad{"bitmap.load"};

// The input devices and the cursor: each makes its call answer kFailed (or
// false for the cursor calls).
inline constexpr FailureSwitch kFailInputCreate{"input.create"};
inline constexpr FailureSwitch kFailKeyboardCreate{"input.keyboard.create"};
inline constexpr FailureSwitch kFailKeyboardDataFormat{"input.keyboard.data_format"};
inline constexpr FailureSwitch kFailKeyboardCooperativeLevel{"input.keyboard.cooperative_level"};
inline constexpr FailureSwitch kFailKeyboardBufferSize{"input.keyboard.buffer_size"};
inline constexpr FailureSwitch kFailKeyboardAcquire{"input.keyboard.acquire"};
inline constexpr FailureSwitch kFailKeyboardState{"input.keyboard.state"};
inline constexpr FailureSwitch kFailKeyboardData{"input.keyboard.data"};
inline constexpr FailureSwitch kFailMouseCreate{"input.mouse.create"};
inline constexpr FailureSwitch kFailMouseDataFormat{"input.mouse.data_format"};
inline constexpr FailureSwitch kFailMouseCooperativeLevel{"input.mouse.cooperative_level"};
inline constexpr FailureSwitch kFailMouseBufferSize{"input.mouse.buffer_size"};
inline constexpr FailureSwitch kFailMouseAcquire{"input.mouse.acquire"};
inline constexpr FailureSwitch kFailMouseState{"input.mouse.state"};
inline constexpr FailureSwitch kFailMouseData{"input.mouse.data"};
inline constexpr FailureSwitch kFailCursorGet{"cursor.get"};
inline constexpr FailureSwitch kFailCursorSet{"cursor.set"};

// The audio service: CreatePerformance and CreateLoader give null.
inline constexpr FailureSwitch kFailAudioPerformance{"audio.performance"};
inline constexpr FailureSwitch kFailAudioLoader{"audio.loader"};
// InitAudio finds no audio device: loading still works, playback is silent.
inline constexpr FailureSwitch kFailAudioDevice{"audio.device"};
// LoadSegmentFromFile refuses the file (FailFor with the file name as the
// game spells it, e.g. "Empty.wav", or for all).
inline constexpr FailureSwitch kFailAudioLoad{"audio.load"};

}  // namespace failures
}  // namespace platform
