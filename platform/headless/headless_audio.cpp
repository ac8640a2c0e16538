// The headless audio service: segments are decoded as on the real backend,
// playbacks are recorded instead of heard.
#include <algorithm>

#include "platform/audio.h"
#include "platform/headless/audio_control.h"
#include "platform/headless/control.h"
#include "platform/headless/headless_internal.h"
#include "platform/internal/backend.h"
#include "platform/internal/failure_switches.h"
#include "platform/internal/lasting.h"
#include "platform/internal/wav_file.h"

namespace platform {

struct AudioPerformanceObject {
  // Set by InitAudio and cleared by CloseDown; it decides whether a playback counts as audible.
  bool deviceOpen = false;
};

struct AudioSegmentObject {
  std::string name;
  uint32_t lengthMs = 0;
};

namespace headless {
namespace {

// A record with what it was played on, so that stopping can find it.
struct Playback {
  PlaybackRecord record;
  // These two pointers are only compared, never followed, so a record may outlive the objects it
  // was played on.
  const AudioPerformanceObject* performance;
  const AudioSegmentObject* segment;
};

struct AudioState {
  std::vector<Playback> playbacks;
  // Left alone by the reset hook: segments still alive lower it when they are released, so
  // clearing it would send it below zero.
  int liveSegments = 0;
};

AudioState& State() { return Lasting<AudioState>(); }

const bool registered = RegisterReset([] { State().playbacks.clear(); });

// Marks every match whether or not it has run out, so a stopped record does not prove that a sound
// was cut short.
template <typename Matches>
void StopWhere(Matches matches) {
  for (auto& playback : State().playbacks) {
    if (matches(playback)) playback.record.stopped = true;
  }
}

void Record(const AudioPerformanceObject& performance, const AudioSegmentObject& segment) {
  // The name and length are copied, and audible is fixed here: opening the device later does not
  // change earlier records.
  const PlaybackRecord record{segment.name,     CurrentFrame(),         Now(),
                              segment.lengthMs, performance.deviceOpen, false};
  State().playbacks.push_back(Playback{record, &performance, &segment});
}

}  // namespace

std::vector<PlaybackRecord> Playbacks() {
  std::vector<PlaybackRecord> records;
  for (const auto& playback : State().playbacks) records.push_back(playback.record);
  return records;
}

int RunningPlaybacks() {
  const uint32_t now = Now();
  return static_cast<int>(std::count_if(
      State().playbacks.begin(), State().playbacks.end(), [now](const Playback& playback) {
        const PlaybackRecord& record = playback.record;
        // Unsigned subtraction stays right when the clock wraps: a start at 4294967290 and a now
        // of 4 are 10 ms apart. A 500 ms sound started at 100 runs up to 599 and has ended at 600.
        return record.audible && !record.stopped && now - record.tick < record.lengthMs;
      }));
}

int LiveSegments() { return State().liveSegments; }

}  // namespace headless

OwnedPerformance CreatePerformance() {
  if (Refuses(headless::kFailAudioPerformance)) return nullptr;
  return OwnedPerformance(new AudioPerformanceObject{});
}

void backend::DestroyPerformance(AudioPerformanceObject* performance) {
  // Stops what still plays on it, so that no record counts as running once its performance is
  // gone.
  headless::StopWhere([performance](const auto& p) { return p.performance == performance; });
  delete performance;
}

void backend::DestroySegment(AudioSegmentObject* segment) {
  headless::StopWhere([segment](const auto& p) { return p.segment == segment; });
  --headless::State().liveSegments;
  delete segment;
}

Result InitAudio(AudioPerformanceObject* performance, uint32_t, uint32_t, uint32_t) {
  if (performance == nullptr) return kInvalidArgument;
  if (Refuses(headless::kFailAudioDevice)) return kNoAudioDevice;
  performance->deviceOpen = true;
  return kOk;
}

OwnedSegment backend::CreateSegment(LoadedWav loaded) {
  ++headless::State().liveSegments;
  return OwnedSegment(new AudioSegmentObject{std::move(loaded.name), loaded.sound.LengthMs()});
}

Result Download(AudioSegmentObject* segment, AudioPerformanceObject* performance) {
  return segment && performance ? kOk : kInvalidArgument;
}

Result PlaySegmentSecondary(AudioPerformanceObject* performance, AudioSegmentObject* segment) {
  if (performance == nullptr || segment == nullptr) return kInvalidArgument;
  // Recorded before the device is checked, so a play without one fails and still leaves a silent
  // record.
  headless::Record(*performance, *segment);
  return performance->deviceOpen ? kOk : kNoAudioDevice;
}

Result StopAll(AudioPerformanceObject* performance) {
  if (performance == nullptr) return kInvalidArgument;
  headless::StopWhere([performance](const auto& p) { return p.performance == performance; });
  return kOk;
}

Result CloseDown(AudioPerformanceObject* performance) {
  if (performance == nullptr) return kInvalidArgument;
  StopAll(performance);
  // Later plays are recorded as inaudible until InitAudio opens the device again.
  performance->deviceOpen = false;
  return kOk;
}

}  // namespace platform
