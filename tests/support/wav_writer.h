#pragma once
// Small WAV files written by the tests, and a scratch working directory with
// an SFX folder in it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/byte_writer.h"
#include "tests/support/temp_dir.h"

using testsupport::PutTag;
using testsupport::PutU16;
using testsupport::PutU32;
using testsupport::SetU32;
using testsupport::WriteBytes;

struct WavFormat {
  int rate = 22050;
  int channels = 1;
  int bits = 16;
  int lengthMs = 300;
};

// A PCM file of a square wave; offsets of its size fields for corrupting it.
constexpr size_t kRiffSizeOffset = 4;
constexpr size_t kFormatSizeOffset = 16;
constexpr size_t kChannelsOffset = 22;
constexpr size_t kDataSizeOffset = 40;

inline std::vector<uint8_t> MakeWav(const WavFormat& format) {
  const uint32_t frameBytes = uint32_t(format.channels * format.bits / 8);
  const uint32_t frames = uint32_t(format.rate) * uint32_t(format.lengthMs) / 1000;
  const uint32_t dataBytes = frames * frameBytes;
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, uint32_t(format.channels));
  PutU32(out, uint32_t(format.rate));
  PutU32(out, uint32_t(format.rate) * frameBytes);
  PutU16(out, frameBytes);
  PutU16(out, uint32_t(format.bits));
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (uint32_t i = 0; i < dataBytes; ++i) out.push_back((i / 64) % 2 ? 0x40 : 0xC0);
  return out;
}

// A fresh working directory for one test, left and removed at the end.
class ScratchFolder {
 public:
  // Writes SFX/<name>, a name relative to the SFX folder.
  void AddSound(const std::string& name, const std::vector<uint8_t>& bytes) const {
    WriteBytes(folder_.Path() / "SFX" / name, bytes);
  }
  void AddSound(const std::string& name, const WavFormat& format = {}) const {
    AddSound(name, MakeWav(format));
  }
  void AddGameSounds() const {
    for (const char* name : {"Shot.wav", "Empty.wav", "Load1.wav"}) AddSound(name);
  }

 private:
  testsupport::TempWorkingDir folder_;
};
