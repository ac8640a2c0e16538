#include "platform/internal/wav_file.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/internal/backend.h"
#include "platform/internal/files.h"

namespace platform {
namespace {

// Decoded sounds may take kMaxDecodedSoundBytes, as many bytes as their
// samples take in the file; beside them a file may hold other chunks.
constexpr size_t kMaxWavFileBytes = kMaxDecodedSoundBytes + (1u << 20);
constexpr size_t kRiffHeaderBytes = 12;
constexpr size_t kChunkHeaderBytes = 8;
constexpr uint32_t kMinFormatBytes = 16;
constexpr uint16_t kMaxChannels = 8;
constexpr uint32_t kMinRate = 1000;
constexpr uint32_t kMaxRate = 384000;

}  // namespace

// ---- WAV files ----

namespace {

// The first format chunk and the first data chunk.
struct RiffLayout {
  size_t formatOffset = 0;
  uint32_t formatBytes = 0;
  bool hasData = false;
  size_t dataOffset = 0;
  uint32_t dataBytes = 0;
};

bool IsTag(const std::vector<uint8_t>& file, size_t offset, const char* tag) {
  return offset + 4 <= file.size() && std::memcmp(file.data() + offset, tag, 4) == 0;
}

// Walks the chunks inside the RIFF chunk; nothing when any chunk, the RIFF
// chunk itself included, claims more bytes than the file holds.
std::optional<RiffLayout> ReadRiffLayout(const std::vector<uint8_t>& file) {
  if (file.size() < kRiffHeaderBytes || !IsTag(file, 0, "RIFF") || !IsTag(file, 8, "WAVE")) {
    return std::nullopt;
  }
  const uint32_t riffBytes = *ReadU32(file, 4);
  if (riffBytes > file.size() - kChunkHeaderBytes) return std::nullopt;
  const size_t end = kChunkHeaderBytes + riffBytes;
  RiffLayout layout;
  for (size_t offset = kRiffHeaderBytes; offset + kChunkHeaderBytes <= end;) {
    const uint32_t chunkBytes = *ReadU32(file, offset + 4);
    if (chunkBytes > end - offset - kChunkHeaderBytes) return std::nullopt;
    if (IsTag(file, offset, "fmt ") && layout.formatBytes == 0) {
      layout.formatOffset = offset + kChunkHeaderBytes;
      layout.formatBytes = chunkBytes;
    }
    if (IsTag(file, offset, "data") && !layout.hasData) {
      layout.hasData = true;
      layout.dataOffset = offset + kChunkHeaderBytes;
      layout.dataBytes = chunkBytes;
    }
    offset += kChunkHeaderBytes + chunkBytes + (chunkBytes & 1);
  }
  return layout;
}

struct WavFormatFields {
  uint16_t coding = 0;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
};

// Samples stored as they are, of 8 or 16 bits: the coding's own tag, or the
// extensible format's tag with that coding's identifier.
bool IsPlainPcm(const std::vector<uint8_t>& file, const RiffLayout& layout, uint16_t coding) {
  constexpr uint16_t kPcm = 1;
  constexpr uint16_t kExtensible = 0xFFFE;
  constexpr uint32_t kExtensibleFormatBytes = 40;
  constexpr size_t kSubFormatOffset = 24;
  constexpr std::array<uint8_t, 16> kPcmSubFormat = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                     0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  if (coding == kPcm) return true;
  if (coding != kExtensible || layout.formatBytes < kExtensibleFormatBytes) return false;
  const uint8_t* subFormat = file.data() + layout.formatOffset + kSubFormatOffset;
  return std::equal(kPcmSubFormat.begin(), kPcmSubFormat.end(), subFormat);
}

std::optional<WavFormatFields> ReadFormat(const std::vector<uint8_t>& file,
                                          const RiffLayout& layout) {
  if (layout.formatBytes < kMinFormatBytes || !layout.hasData) return std::nullopt;
  const WavFormatFields format{*ReadU16(file, layout.formatOffset),
                               *ReadU16(file, layout.formatOffset + 2),
                               *ReadU32(file, layout.formatOffset + 4),
                               *ReadU16(file, layout.formatOffset + 14)};
  const bool sane = format.channels >= 1 && format.channels <= kMaxChannels &&
                    format.rate >= kMinRate && format.rate <= kMaxRate &&
                    (format.bits == 8 || format.bits == 16);
  return sane && IsPlainPcm(file, layout, format.coding) ? std::optional(format) : std::nullopt;
}

// What decoding makes: every whole frame of the data chunk, 8 bits to a
// sample kept as 8, 16 as 16.
struct DecodedBound {
  uint64_t frames = 0;
  uint64_t bytes = 0;
};

DecodedBound BoundDecoding(const WavFormatFields& format, uint32_t dataBytes) {
  const uint64_t frameBytes = uint64_t{format.channels} * (format.bits / 8);
  const uint64_t frames = dataBytes / frameBytes;
  return DecodedBound{frames, frames * frameBytes};
}

// The reason a sound is too large for us, or null when it is not.
const char* SizeProblem(uint64_t frames, uint64_t rate, uint64_t bytes) {
  if (frames > kMaxSoundSeconds * rate) return "sound longer than the most we play";
  if (bytes > kMaxDecodedSoundBytes) return "sound decodes to more than we allow";
  return nullptr;
}

// The samples stay as the file stores them: unsigned 8-bit or signed 16-bit
// little-endian.
WavSound Decode(const std::vector<uint8_t>& file, const RiffLayout& layout,
                const WavFormatFields& format, const DecodedBound& bound) {
  const auto samples = file.begin() + ptrdiff_t(layout.dataOffset);
  const uint16_t sampleFormat = format.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  return WavSound{sampleFormat, format.channels,
                  static_cast<int>(format.rate),
                  std::vector<uint8_t>(samples, samples + ptrdiff_t(bound.bytes))};
}

std::optional<WavSound> LoadChecked(const std::string& path, std::string& failure) {
  const auto file = ReadWholeFile(path, kMaxWavFileBytes, failure);
  if (!file) return std::nullopt;
  return DecodeWavFile(*file, failure);
}

}  // namespace

uint32_t WavSound::LengthMs() const {
  const uint64_t frameBytes = FrameBytes();
  if (frameBytes == 0 || rate <= 0) return 0;
  return static_cast<uint32_t>(samples.size() / frameBytes * 1000 / uint64_t(rate));
}

uint32_t WavSound::FrameBytes() const {
  return static_cast<uint32_t>(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
}

std::optional<WavSound> DecodeWavFile(const std::vector<uint8_t>& file, std::string& failure) {
  const auto layout = ReadRiffLayout(file);
  const auto format = layout ? ReadFormat(file, *layout) : std::nullopt;
  if (!format) {
    failure = layout ? "unsupported WAV format" : "not a WAV file, or a chunk runs past its end";
    return std::nullopt;
  }
  const DecodedBound bound = BoundDecoding(*format, layout->dataBytes);
  if (const char* problem = SizeProblem(bound.frames, format->rate, bound.bytes)) {
    failure = problem;
    return std::nullopt;
  }
  return Decode(file, *layout, *format, bound);
}

std::optional<WavSound> LoadWavFile(const std::string& path) {
  return LoadReportingFailure(path,
                              [&](std::string& failure) { return LoadChecked(path, failure); });
}

std::optional<std::vector<uint8_t>> ConvertSound(const WavSound& sound, const MixFormat& target,
                                                 std::string& failure) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, sound.format, Uint8(sound.channels), sound.rate, target.format,
                        Uint8(target.channels), target.rate) < 0) {
    failure = SDL_GetError();
    return std::nullopt;
  }
  const size_t frameBytes = sound.FrameBytes();
  const size_t length = frameBytes ? sound.samples.size() / frameBytes * frameBytes : 0;
  // SDL converts in place, in a buffer len_mult times the sound's length.
  if (uint64_t{length} * uint64_t(cvt.len_mult) > kMaxConversionBytes) {
    failure = "sound is too large to convert";
    return std::nullopt;
  }
  std::vector<uint8_t> converted(length * size_t(cvt.len_mult));
  std::copy_n(sound.samples.begin(), length, converted.begin());
  cvt.buf = converted.data();
  cvt.len = static_cast<int>(length);
  if (length > 0 && SDL_ConvertAudio(&cvt) != 0) {
    failure = SDL_GetError();
    return std::nullopt;
  }
  // Keep only what the sound needs, not the working room.
  return std::vector<uint8_t>(converted.begin(),
                              converted.begin() + (length > 0 ? cvt.len_cvt : 0));
}

}  // namespace platform
