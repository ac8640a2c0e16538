// The real audio service: segments decoded in memory, converted to the
// mixer's format once a device is open, each playback on a mixer voice of its
// own. Without a device everything still loads and plays silently.
#include <algorithm>

#include "platform/audio.h"
#include "platform/internal/backend.h"
#include "platform/internal/files.h"
#include "platform/internal/lasting.h"
#include "platform/internal/wav_file.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_mixer_library.h"

namespace platform {

struct AudioPerformanceObject {
  int deviceGeneration = 0;  // the mixer opening it uses; 0 for none
};

struct AudioSegmentObject {
  std::string name;
  WavSound sound;
  // The sound in the mixer's format, for the device it was converted for.
  std::vector<uint8_t> mixed;
  Mix_Chunk* chunk = nullptr;
  int deviceGeneration = 0;
};

}  // namespace platform

namespace platform::sdl {
namespace {

// 512 frames at 44100 Hz: about 12 ms from the call to the sound.
constexpr int kMixerBufferFrames = 512;
// Enough that a fast series of shots never cuts an earlier one short; more
// are added when every voice is busy.
constexpr int kInitialVoices = 32;
constexpr int kMaxVoices = 256;

struct Mixer {
  bool open = false;
  int users = 0;       // performances that opened the device
  int generation = 0;  // counts the openings, so old conversions are redone
  int voices = 0;
};

Mixer& State() { return Lasting<Mixer>(); }

Result OpenMixer() {
  Mixer& mixer = State();
  if (mixer.open) return kOk;
  const MixerCalls* mix = MixerLibrary();
  if (mix == nullptr) return kNoAudioDevice;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SdlError("SDL_InitSubSystem(SDL_INIT_AUDIO)");
    return kNoAudioDevice;
  }
  if (mix->OpenAudio(kMixerRequest.rate, kMixerRequest.format, kMixerRequest.channels,
                     kMixerBufferFrames) != 0) {
    SdlError("Mix_OpenAudio");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return kNoAudioDevice;
  }
  mixer.voices = mix->AllocateChannels(kInitialVoices);
  mixer.open = true;
  ++mixer.generation;
  return kOk;
}

void CloseMixer() {
  Mixer& mixer = State();
  if (!mixer.open) return;
  MixerLibrary()->HaltChannel(-1);
  MixerLibrary()->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  mixer.open = false;
  mixer.users = 0;
  mixer.voices = 0;
}

bool HasDevice(const AudioPerformanceObject& performance) {
  return State().open && performance.deviceGeneration == State().generation;
}

void ReleaseDevice(AudioPerformanceObject& performance) {
  if (!HasDevice(performance)) return;
  performance.deviceGeneration = 0;
  if (--State().users == 0) CloseMixer();
}

void FreeChunk(AudioSegmentObject& segment) {
  // Freeing a chunk also halts the voices that play it.
  if (segment.chunk != nullptr) MixerLibrary()->FreeChunk(segment.chunk);
  segment.chunk = nullptr;
  segment.mixed.clear();
}

// Converts the decoded sound to the open device's format, once per device.
// A sound too large to convert is reported like a file that failed to load.
Result ConvertForMixer(AudioSegmentObject& segment) {
  if (segment.chunk != nullptr && segment.deviceGeneration == State().generation) return kOk;
  FreeChunk(segment);
  MixFormat target;
  MixerLibrary()->QuerySpec(&target.rate, &target.format, &target.channels);
  auto converted = LoadReportingFailure(segment.name, [&](std::string& failure) {
    return ConvertSound(segment.sound, target, failure);
  });
  if (!converted) return kFailed;
  segment.mixed = std::move(*converted);
  if (segment.mixed.empty()) return kOk;  // nothing to hear
  segment.chunk = MixerLibrary()->QuickLoadRaw(segment.mixed.data(), Uint32(segment.mixed.size()));
  if (segment.chunk == nullptr) return SdlError("Mix_QuickLoad_RAW", segment.name.c_str());
  segment.deviceGeneration = State().generation;
  return kOk;
}

// A free voice for the chunk, adding voices while every one is busy.
Result PlayOnFreeVoice(AudioSegmentObject& segment) {
  Mixer& mixer = State();
  constexpr int kNoTimeLimit = -1;
  while (MixerLibrary()->PlayChannelTimed(-1, segment.chunk, 0, kNoTimeLimit) < 0) {
    const int wanted = std::max(mixer.voices * 2, kInitialVoices);
    if (mixer.voices >= kMaxVoices || MixerLibrary()->AllocateChannels(wanted) <= mixer.voices) {
      return SdlError("Mix_PlayChannel", segment.name.c_str());
    }
    mixer.voices = wanted;
  }
  return kOk;
}

}  // namespace

void ShutdownAudio() { CloseMixer(); }

}  // namespace platform::sdl

namespace platform {

OwnedPerformance CreatePerformance() { return OwnedPerformance(new AudioPerformanceObject{}); }

void backend::DestroyPerformance(AudioPerformanceObject* performance) {
  sdl::ReleaseDevice(*performance);
  delete performance;
}

void backend::DestroySegment(AudioSegmentObject* segment) {
  sdl::FreeChunk(*segment);
  delete segment;
}

Result InitAudio(AudioPerformanceObject* performance, uint32_t, uint32_t, uint32_t) {
  if (performance == nullptr) return kInvalidArgument;
  if (sdl::HasDevice(*performance)) return kOk;
  const Result opened = sdl::OpenMixer();
  if (Failed(opened)) return opened;
  performance->deviceGeneration = sdl::State().generation;
  ++sdl::State().users;
  return kOk;
}

OwnedSegment backend::CreateSegment(LoadedWav loaded) {
  OwnedSegment segment(
      new AudioSegmentObject{std::move(loaded.name), std::move(loaded.sound), {}, nullptr, 0});
  // A sound the mixer cannot take is a load failure, not a silent one.
  if (sdl::State().open && Failed(sdl::ConvertForMixer(*segment))) return nullptr;
  return segment;
}

Result Download(AudioSegmentObject* segment, AudioPerformanceObject* performance) {
  if (segment == nullptr || performance == nullptr) return kInvalidArgument;
  if (!sdl::HasDevice(*performance)) return kNoAudioDevice;
  return sdl::ConvertForMixer(*segment);
}

Result PlaySegmentSecondary(AudioPerformanceObject* performance, AudioSegmentObject* segment) {
  if (performance == nullptr || segment == nullptr) return kInvalidArgument;
  if (!sdl::HasDevice(*performance)) return kNoAudioDevice;
  const Result converted = sdl::ConvertForMixer(*segment);
  if (Failed(converted) || segment->chunk == nullptr) return converted;
  return sdl::PlayOnFreeVoice(*segment);
}

Result StopAll(AudioPerformanceObject* performance) {
  if (performance == nullptr) return kInvalidArgument;
  // One performance at a time owns the mixer's voices.
  if (sdl::HasDevice(*performance)) sdl::MixerLibrary()->HaltChannel(-1);
  return kOk;
}

Result CloseDown(AudioPerformanceObject* performance) {
  if (performance == nullptr) return kInvalidArgument;
  sdl::ReleaseDevice(*performance);
  return kOk;
}

}  // namespace platform
