// Sound through the page's Web Audio context: each segment becomes an audio
// buffer, each playback a buffer source of its own, so effects overlap. The
// browser keeps the context suspended until the first user gesture (the page
// resumes it then); until it runs, playbacks are not started.
#include <emscripten.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/audio.h"
#include "platform/internal/backend.h"
#include "platform/internal/lasting.h"
#include "platform/internal/wav_file.h"
#include "platform/web/web_internal.h"

namespace platform {

struct AudioPerformanceObject {
  bool open = false;
};

struct AudioSegmentObject {
  std::string name;
  WavSound sound;
  int buffer = 0;  // the page's audio buffer, 0 before Download
};

}  // namespace platform

// The context, its buffers and its playing sources live on the page.
EM_JS(int, ZozezAudioOpen, (), { return window.zozezAudio.open() ? 1 : 0; });
EM_JS(void, ZozezAudioClose, (), { window.zozezAudio.close(); });
EM_JS(int, ZozezAudioMakeBuffer, (const float* samples, int channels, int frames, int rate), {
  const planar = HEAPF32.slice(samples >> 2, (samples >> 2) + channels * frames);
  return window.zozezAudio.makeBuffer(planar, channels, frames, rate);
});
EM_JS(void, ZozezAudioFreeBuffer, (int buffer), { window.zozezAudio.freeBuffer(buffer); });
EM_JS(int, ZozezAudioPlay, (int buffer), { return window.zozezAudio.play(buffer) ? 1 : 0; });
EM_JS(void, ZozezAudioStopAll, (), { window.zozezAudio.stopAll(); });

namespace platform::web {
namespace {

struct AudioState {
  int users = 0;  // performances with the context open
};

AudioState& State() { return Lasting<AudioState>(); }

float SampleAt(const WavSound& sound, size_t index) {
  constexpr float kS16 = 32768.0f;
  constexpr float kU8 = 128.0f;
  if (SDL_AUDIO_BITSIZE(sound.format) == 8) return (float(sound.samples[index]) - kU8) / kU8;
  const auto low = sound.samples[2 * index], high = sound.samples[2 * index + 1];
  return float(static_cast<int16_t>(low | high << 8)) / kS16;
}

// Interleaved 8- or 16-bit samples to one float row per channel.
std::vector<float> PlanarSamples(const WavSound& sound, int& frames) {
  const size_t bytesPerSample = SDL_AUDIO_BITSIZE(sound.format) / 8;
  const size_t channels = size_t(sound.channels);
  frames = channels && bytesPerSample ? int(sound.samples.size() / bytesPerSample / channels) : 0;
  std::vector<float> planar(channels * size_t(frames));
  for (size_t frame = 0; frame < size_t(frames); ++frame) {
    for (size_t channel = 0; channel < channels; ++channel) {
      planar[channel * size_t(frames) + frame] = SampleAt(sound, frame * channels + channel);
    }
  }
  return planar;
}

Result MakeBuffer(AudioSegmentObject& segment) {
  if (segment.buffer != 0) return kOk;
  int frames = 0;
  const std::vector<float> planar = PlanarSamples(segment.sound, frames);
  if (frames == 0) return kOk;  // nothing to hear
  segment.buffer =
      ZozezAudioMakeBuffer(planar.data(), segment.sound.channels, frames, segment.sound.rate);
  return segment.buffer != 0 ? kOk : kFailed;
}

}  // namespace

void ShutdownAudio() {
  if (State().users > 0) ZozezAudioClose();
  State().users = 0;
}

}  // namespace platform::web

namespace platform {

OwnedPerformance CreatePerformance() { return OwnedPerformance(new AudioPerformanceObject{}); }

void backend::DestroyPerformance(AudioPerformanceObject* performance) {
  CloseDown(performance);
  delete performance;
}

void backend::DestroySegment(AudioSegmentObject* segment) {
  if (segment->buffer != 0) ZozezAudioFreeBuffer(segment->buffer);
  delete segment;
}

Result InitAudio(AudioPerformanceObject* performance, uint32_t, uint32_t, uint32_t) {
  if (performance == nullptr) return kInvalidArgument;
  if (performance->open) return kOk;
  if (!ZozezAudioOpen()) return kNoAudioDevice;
  performance->open = true;
  ++web::State().users;
  return kOk;
}

// Web Audio takes the decoded sound at its own rate and channels; a sound the
// open context refuses is a load failure, not a silent one.
OwnedSegment backend::CreateSegment(LoadedWav loaded) {
  OwnedSegment segment(new AudioSegmentObject{std::move(loaded.name), std::move(loaded.sound), 0});
  if (web::State().users > 0 && Failed(web::MakeBuffer(*segment))) return nullptr;
  return segment;
}

Result Download(AudioSegmentObject* segment, AudioPerformanceObject* performance) {
  if (segment == nullptr || performance == nullptr) return kInvalidArgument;
  if (!performance->open) return kNoAudioDevice;
  return web::MakeBuffer(*segment);
}

Result PlaySegmentSecondary(AudioPerformanceObject* performance, AudioSegmentObject* segment) {
  if (performance == nullptr || segment == nullptr) return kInvalidArgument;
  if (!performance->open) return kNoAudioDevice;
  const Result made = web::MakeBuffer(*segment);
  if (Failed(made) || segment->buffer == 0) return made;
  // Before the first gesture the context is suspended: nothing can be heard.
  return ZozezAudioPlay(segment->buffer) ? kOk : kNoAudioDevice;
}

Result StopAll(AudioPerformanceObject* performance) {
  if (performance == nullptr) return kInvalidArgument;
  if (performance->open) ZozezAudioStopAll();
  return kOk;
}

Result CloseDown(AudioPerformanceObject* performance) {
  if (performance == nullptr) return kInvalidArgument;
  if (!performance->open) return kOk;
  performance->open = false;
  if (--web::State().users == 0) ZozezAudioClose();
  return kOk;
}

}  // namespace platform
