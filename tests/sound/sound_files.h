/*
 * Builds PCM WAV images in memory and writes them under a temporary directory that stays the
 * process's current directory while a ScratchFolder lives. Little-endian helpers append the
 * fields, MakeWav lines them up as a 44-byte header followed by samples, and WriteBytes stores the
 * result. Because the working directory is process-wide, relative paths such as SFX/Shot.wav reach
 * these files only between the folder's construction and its destruction.
 */
#pragma once
// Small WAV files written by the tests, and a scratch working directory with
// an SFX folder in it.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

struct WavFormat {
  int rate = 22050;
  int channels = 1;
  int bits = 16;
  int lengthMs = 300;
};

inline void PutU16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}

inline void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

inline void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

// A PCM file of a square wave; offsets of its size fields for corrupting it.
constexpr size_t kRiffSizeOffset = 4;
constexpr size_t kFormatSizeOffset = 16;
constexpr size_t kChannelsOffset = 22;
constexpr size_t kDataSizeOffset = 40;

inline std::vector<uint8_t> MakeWav(const WavFormat& format) {
  const uint32_t frameBytes = uint32_t(format.channels * format.bits / 8);
  // Multiplying before dividing keeps lengths below a second: 22050 * 300 / 1000 is 6615 frames,
  // which at 2 bytes each make 13230 data bytes. The product must fit in 32 bits.
  const uint32_t frames = uint32_t(format.rate) * uint32_t(format.lengthMs) / 1000;
  const uint32_t dataBytes = frames * frameBytes;
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, so the 44-byte header counts as 36.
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
  // The level flips every 64 bytes whatever the sample width, so 16-bit mono holds each level for
  // 32 samples.
  for (uint32_t i = 0; i < dataBytes; ++i) out.push_back((i / 64) % 2 ? 0x40 : 0xC0);
  return out;
}

inline void SetU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + size_t(i)] = uint8_t(value >> (8 * i));
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A fresh working directory for one test, left and removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() : previous_(std::filesystem::current_path()) {
    // mkdtemp replaces the six X characters in place, hence the writable string.
    std::string name = (std::filesystem::temp_directory_path() / "zozez-sound-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("no scratch folder");
    root_ = name;
    std::filesystem::current_path(root_);
  }
  ~ScratchFolder() {
    // Step out first, so that the process does not stay in a directory that is being deleted.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(root_);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Writes SFX/<name>, a name relative to the SFX folder.
  void AddSound(const std::string& name, const std::vector<uint8_t>& bytes) const {
    WriteBytes(root_ / "SFX" / name, bytes);
  }
  void AddSound(const std::string& name, const WavFormat& format = {}) const {
    AddSound(name, MakeWav(format));
  }
  void AddGameSounds() const {
    for (const char* name : {"Shot.wav", "Empty.wav", "Load1.wav"}) AddSound(name);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path root_;
};
