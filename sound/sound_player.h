#pragma once
// The game's sound effects: up to ten WAV files from the SFX folder, each
// played by its file name; playbacks overlap freely.
#include <cstdint>
#include <string>

#include "platform/audio.h"

class SoundPlayer {
 public:
  static constexpr int kMaxEffects = 10;

  SoundPlayer() = default;
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Creates the performance and the loader and opens the audio device. No
  // step's result is examined and nothing is reported: without a device the
  // effects still load and play silently.
  void Init();
  // Loads `name` from the SFX folder as the next effect, named by that text.
  // A message box tells when ten effects are held or the file cannot be
  // loaded; nothing is added then.
  void AddSound(const char* name);
  // Starts a new playback of the first effect named exactly `name`, beside
  // any still running; a message box when there is none.
  void PlaySoundEffect(const char* name);
  // Loads the one background segment; a message box when it cannot be loaded.
  void AddBackgroundMusic(const char* name);
  // Plays the background segment once, if it was loaded.
  void PlayBackgroundMusic();

 private:
  // Converts the name for the loader and loads it into `segment`; false (and
  // `segment` untouched) when the name does not fit or the file fails.
  bool LoadSegment(const char* name, platform::OwnedSegment& segment);
  // The index of the first effect named exactly `name`, or -1.
  int32_t FindEffect(const char* name) const;

  platform::OwnedPerformance performance;
  platform::OwnedLoader loader;
  platform::OwnedSegment backgroundSegment;
  platform::OwnedSegment effectSegments[kMaxEffects];
  std::string effectNames[kMaxEffects];
  int32_t effectCount = 0;
};
