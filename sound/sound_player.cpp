/*
 * Loads sound segments into fixed slots and plays them by name through one audio performance. Init
 * has to run first, since loading uses its loader, while downloading and playing use its
 * performance. AddSound fills the next free slot; PlaySoundEffect looks the name up again and
 * starts that slot's segment. The background music has a segment of its own but goes through the
 * same secondary playback call as the effects. A failure to add or find a sound ends in a message
 * box and leaves the stored sounds as they were.
 */
#include "sound/sound_player.h"

#include <cstring>

#include "platform/diagnostics.h"
#include "platform/language.h"

namespace {

// Beside GFX in the working directory.
constexpr const char* kSoundDirectory = "SFX";
constexpr uint32_t kPerformanceChannels = 8;

void ShowMessage(const char* text, const char* caption) {
  platform::MessageBox(nullptr, text, caption, platform::kMessageBoxOk);
}

}  // namespace

void SoundPlayer::Init() {
  effectCount = 0;
  platform::InitializeAudioComponents();
  performance = platform::CreatePerformance();
  loader = platform::CreateLoader();
  platform::InitAudio(performance.get(), platform::kAudioPathDynamicStereo, kPerformanceChannels,
                      platform::kAudioFeaturesAll);
  platform::WideChar directory[platform::kMaxPathChars];
  if (platform::MultiByteToWideChar(kSoundDirectory, directory, platform::kMaxPathChars) > 0) {
    platform::SetSearchDirectory(loader.get(), directory, false);
  }
}

bool SoundPlayer::LoadSegment(const char* name, platform::OwnedSegment& segment) {
  platform::WideChar wideName[platform::kMaxPathChars];
  if (platform::Failed(platform::MultiByteToWideChar(name, wideName, platform::kMaxPathChars))) {
    return false;
  }
  return !platform::Failed(platform::LoadSegmentFromFile(loader.get(), wideName, segment));
}

void SoundPlayer::AddSound(const char* name) {
  if (effectCount >= kMaxEffects) {
    ShowMessage(platform::GameTexts().tooManySounds, "AddSound");
    return;
  }
  // The slot counts as used only once effectCount is raised at the end, so a failed load leaves it
  // to the next call: with 3 effects held, a failure at index 3 keeps the count at 3.
  if (!LoadSegment(name, effectSegments[effectCount])) {
    ShowMessage(platform::GameTexts().soundFileLoadFailed, "AddSound");
    return;
  }
  platform::Download(effectSegments[effectCount].get(), performance.get());
  effectNames[effectCount] = name;
  ++effectCount;
}

int32_t SoundPlayer::FindEffect(const char* name) const {
  if (name == nullptr) return -1;
  // The scan starts at slot 0, so a name added twice takes two slots but the earlier one is
  // played.
  for (int32_t i = 0; i < effectCount; ++i) {
    if (std::strcmp(effectNames[i].c_str(), name) == 0) return i;
  }
  return -1;
}

void SoundPlayer::PlaySoundEffect(const char* name) {
  const int32_t effect = FindEffect(name);
  if (effect < 0) {
    ShowMessage(platform::GameTexts().soundEffectMissing, "PlaySoundEffect");
    return;
  }
  platform::PlaySegmentSecondary(performance.get(), effectSegments[effect].get());
}

void SoundPlayer::AddBackgroundMusic(const char* name) {
  if (!LoadSegment(name, backgroundSegment)) {
    ShowMessage(platform::GameTexts().soundFileLoadFailed, "AddBackgroundMusic");
    return;
  }
  platform::Download(backgroundSegment.get(), performance.get());
}

void SoundPlayer::PlayBackgroundMusic() {
  if (backgroundSegment) platform::PlaySegmentSecondary(performance.get(), backgroundSegment.get());
}

// Segments are released before the performance and the loader they were used with, and the audio
// components are shut down last.
SoundPlayer::~SoundPlayer() {
  for (int32_t i = 0; i < effectCount; ++i) {
    effectNames[i].clear();
    effectSegments[i].reset();
  }
  backgroundSegment.reset();
  if (performance) {
    platform::StopAll(performance.get());
    platform::CloseDown(performance.get());
    performance.reset();
  }
  loader.reset();
  platform::UninitializeAudioComponents();
}
