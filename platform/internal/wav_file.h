#pragma once
// The part of the audio service that every backend shares: the loader's search
// directory, the names it is given, and WAV files checked and decoded into
// memory without an audio device.
#include <SDL_audio.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace platform {

struct AudioLoaderObject {
  std::u16string directory;
};

// The largest sound we load, checked from the header before anything is
// decoded: at most 10 seconds long and at most 4 MiB decoded (10 s of 44.1
// kHz stereo 16-bit take 1.76 MB; the game's effects last under a second).
inline constexpr uint64_t kMaxSoundSeconds = 10;
inline constexpr size_t kMaxDecodedSoundBytes = size_t{4} << 20;
// The most SDL may work in while converting a sound for the mixer: it needs
// up to several hundred times the sound's length (8-bit mono at 1000 Hz to
// 44.1 kHz stereo 16-bit: 720 times), so 10 s of such a sound need 7.2 MB.
inline constexpr size_t kMaxConversionBytes = size_t{16} << 20;

// Decoded samples: unsigned 8-bit for 8-bit PCM, signed 16-bit for every
// other coding (an SDL audio format code, AUDIO_U8 or AUDIO_S16LSB).
struct WavSound {
  uint16_t format = 0;
  int channels = 0;
  int rate = 0;
  std::vector<uint8_t> samples;

  uint32_t FrameBytes() const;
  uint32_t LengthMs() const;
};

// Reads and decodes a WAV file: PCM of 8, 16, 24 or 32 bits, 32-bit floating
// point, A-law or mu-law, plain or in the extensible format, of 1 to 8
// channels at 1000 Hz to 384 kHz. Nothing for a missing, oversized,
// malformed or otherwise coded file (ADPCM among them): every chunk's size is checked against the file before decoding, and
// the sound's length and decoded size against the bounds above. A failure is
// reported on stderr with the file and the reason; nothing is thrown.
std::optional<WavSound> LoadWavFile(const std::string& path);
// The checks and decoding of LoadWavFile on a whole file's bytes; the reason
// in `failure` when it gives nothing. Reports nothing.
std::optional<WavSound> DecodeWavFile(const std::vector<uint8_t>& file, std::string& failure);

// A sample format to convert to (an SDL audio format code).
struct MixFormat {
  uint16_t format = 0;
  int channels = 0;
  int rate = 0;
};
// What the real backend asks of its mixer; the device may differ.
inline constexpr MixFormat kMixerRequest{AUDIO_S16SYS, 2, 44100};

// The sound converted to `target`; nothing (with the reason in `failure`)
// when SDL cannot convert it or the conversion would need more than
// kMaxConversionBytes. Checked before anything is allocated.
std::optional<std::vector<uint8_t>> ConvertSound(const WavSound& sound, const MixFormat& target,
                                                 std::string& failure);

// A loaded file: its name as the game spells it (Windows-1252) and its sound.
struct LoadedWav {
  std::string name;
  WavSound sound;
};

}  // namespace platform
