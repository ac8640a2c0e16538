#pragma once
// Sound effects: a performance that plays, a loader that finds WAV files in
// one search directory, and segments loaded from them. Names reach the loader
// as UTF-16 text. Only the frame loop's thread calls these; nothing here is
// thread-safe.
#include <cstdint>
#include <memory>

#include "platform/result.h"

namespace platform {

using WideChar = char16_t;

// Wide-character buffers for names and directories hold this many characters,
// the terminator included.
inline constexpr int kMaxPathChars = 260;

// The text did not fit the caller's buffer.
constexpr Result kBufferTooSmall = static_cast<Result>(0x8007007Au);
// No audio device could be opened: the performance stays silent.
constexpr Result kNoAudioDevice = static_cast<Result>(0x88781078u);

// InitAudio's default audio path: stereo, made for each playback.
inline constexpr uint32_t kAudioPathDynamicStereo = 8;
// InitAudio's flags: every feature of the performance.
inline constexpr uint32_t kAudioFeaturesAll = 0x3F;

// Each backend defines the performance and the segment (internal/backend.h);
// callers hold them through the owning handles.
struct AudioPerformanceObject;
struct AudioLoaderObject;
struct AudioSegmentObject;
struct AudioObjectDeleter {
  void operator()(AudioPerformanceObject* performance) const;
  void operator()(AudioLoaderObject* loader) const;
  void operator()(AudioSegmentObject* segment) const;
};
using OwnedPerformance = std::unique_ptr<AudioPerformanceObject, AudioObjectDeleter>;
using OwnedLoader = std::unique_ptr<AudioLoaderObject, AudioObjectDeleter>;
using OwnedSegment = std::unique_ptr<AudioSegmentObject, AudioObjectDeleter>;

// Readies the thread for the audio objects; pair each success with one
// UninitializeAudioComponents. Always succeeds on our backends.
Result InitializeAudioComponents();
void UninitializeAudioComponents();

// A new performance, owned by the caller; null when none can be made. It is
// silent until InitAudio.
OwnedPerformance CreatePerformance();
// A new loader, owned by the caller, searching the working directory; null
// when none can be made.
OwnedLoader CreateLoader();

// Opens the audio device for the performance with the default path type and
// channel count. kNoAudioDevice when there is none: the performance then
// stays usable and plays nothing. kInvalidArgument for a null performance.
Result InitAudio(AudioPerformanceObject* performance, uint32_t defaultPathType,
                 uint32_t channelCount, uint32_t flags);

// Files are looked up in `directory` (terminated; backslashes separate
// folders) from now on. The loader keeps no cache, so `clearCache` changes
// nothing. kInvalidArgument for a null loader or directory.
Result SetSearchDirectory(AudioLoaderObject* loader, const WideChar* directory, bool clearCache);

// Loads the WAV file `fileName` (terminated) from the search directory into
// `segment`, which the caller then owns. Does not need an audio device. On
// failure (null loader, missing, malformed or undecodable file) `segment` is
// left as it was and the result is negative.
Result LoadSegmentFromFile(AudioLoaderObject* loader, const WideChar* fileName,
                           OwnedSegment& segment);

// Readies the segment for playback on the performance's device (a no-op
// without a device). Negative for a null argument.
Result Download(AudioSegmentObject* segment, AudioPerformanceObject* performance);

// Starts a new playback of the whole segment at once, beside every playback
// already running (the same segment's included); none is cut short. Without
// an audio device nothing is heard and kNoAudioDevice is returned. The
// segment must outlive the call, not the playback: releasing a segment stops
// its playbacks.
Result PlaySegmentSecondary(AudioPerformanceObject* performance, AudioSegmentObject* segment);

// Stops every playback of the performance at once.
Result StopAll(AudioPerformanceObject* performance);
// Closes the performance's device; it plays nothing afterwards.
Result CloseDown(AudioPerformanceObject* performance);

// Converts terminated Windows-1252 text (the game's code page) to terminated
// UTF-16 in `buffer` of `capacity` characters. Returns the characters written,
// the terminator included; kBufferTooSmall when they do not fit (nothing is
// written beyond `capacity`), kInvalidArgument for null text or buffer.
Result MultiByteToWideChar(const char* text, WideChar* buffer, int capacity);

}  // namespace platform
