#pragma once
// The part of the audio service that both backends share: the loader's search
// directory, the names it is given, and WAV files checked and decoded into
// memory without an audio device.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace platform {

struct AudioLoaderObject {
  std::u16string directory;
};

// Decoded samples in the file's own format (an SDL audio format code).
struct WavSound {
  uint16_t format = 0;
  int channels = 0;
  int rate = 0;
  std::vector<uint8_t> samples;

  uint32_t LengthMs() const;
};

// Reads and decodes a WAV file. Nothing for a missing, oversized or malformed
// file: every chunk's size is checked against the file before decoding.
std::optional<WavSound> LoadWavFile(const std::string& path);

// A loaded file: its name as the game spells it (Windows-1252) and its sound.
struct LoadedWav {
  std::string name;
  WavSound sound;
};

// The loader's step shared by both backends: finds `fileName` in the search
// directory and decodes it. Nothing when the loader or name is null, the file
// fails to load, or the switch kFailAudioLoad refuses it.
std::optional<LoadedWav> LoadFromSearchDirectory(const AudioLoaderObject* loader,
                                                 const WideChar* fileName);

}  // namespace platform
