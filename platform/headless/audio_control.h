#pragma once
// Control of the headless audio service, for tests only. There is no sound:
// every playback is recorded with the effect's name and when it started, and
// each step can be made to fail.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::headless {

// The switches of the audio service (see FailNext, FailAlways, FailFor):
// CreatePerformance and CreateLoader give null.
inline constexpr const char* kFailAudioPerformance = "audio.performance";
inline constexpr const char* kFailAudioLoader = "audio.loader";
// InitAudio finds no audio device: loading still works, playback is silent.
inline constexpr const char* kFailAudioDevice = "audio.device";
// LoadSegmentFromFile refuses the file (FailFor with the file name as the
// game spells it, e.g. "Empty.wav", or for all).
inline constexpr const char* kFailAudioLoad = "audio.load";

struct PlaybackRecord {
  std::string effect;  // the segment's file name
  int frame = 0;       // frames flipped when it started
  uint32_t tick = 0;   // the clock when it started
  uint32_t lengthMs = 0;
  bool audible = false;  // false when the performance had no device
  bool stopped = false;  // by StopAll, CloseDown or the segment's release
};

// Every PlaySegmentSecondary call since Reset, in order.
std::vector<PlaybackRecord> Playbacks();
// Audible playbacks that have neither ended by now nor been stopped.
int RunningPlaybacks();
// Segments alive now (not forgotten by Reset: they still exist).
int LiveSegments();

}  // namespace platform::headless
