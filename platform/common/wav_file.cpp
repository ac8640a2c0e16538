#include "platform/internal/wav_file.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/internal/backend.h"
#include "platform/internal/files.h"

namespace platform {
namespace {

// Decoded sounds may take kMaxDecodedSoundBytes; a sample takes at most
// twice its decoded bytes in the file (32 bits to 16), and beside the
// samples a file may hold other chunks.
constexpr size_t kMaxWavFileBytes = 2 * kMaxDecodedSoundBytes + (1u << 20);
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

// The codings we decode, by their format tag.
constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kALaw = 6;
constexpr uint16_t kMuLaw = 7;
constexpr uint16_t kExtensible = 0xFFFE;

struct WavFormatFields {
  uint16_t coding = 0;  // kPcm, kFloat, kALaw or kMuLaw once checked
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
};

// The extensible format names its coding in a sub-format identifier: the
// coding's tag, then the bytes every standard coding's identifier ends in.
uint16_t CodingOf(const std::vector<uint8_t>& file, const RiffLayout& layout, uint16_t tag) {
  constexpr uint32_t kExtensibleFormatBytes = 40;
  constexpr size_t kSubFormatOffset = 24;
  constexpr std::array<uint8_t, 14> kStandardEnd = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                    0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  if (tag != kExtensible) return tag;
  if (layout.formatBytes < kExtensibleFormatBytes) return 0;
  const size_t subFormat = layout.formatOffset + kSubFormatOffset;
  const bool standard = std::equal(kStandardEnd.begin(), kStandardEnd.end(),
                                   file.begin() + ptrdiff_t(subFormat + 2));
  return standard ? *ReadU16(file, subFormat) : 0;
}

bool Decodable(const WavFormatFields& format) {
  switch (format.coding) {
    case kPcm:
      return format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32;
    case kFloat: return format.bits == 32;
    case kALaw:
    case kMuLaw: return format.bits == 8;
    default: return false;
  }
}

std::optional<WavFormatFields> ReadFormat(const std::vector<uint8_t>& file,
                                          const RiffLayout& layout) {
  if (layout.formatBytes < kMinFormatBytes || !layout.hasData) return std::nullopt;
  const WavFormatFields format{CodingOf(file, layout, *ReadU16(file, layout.formatOffset)),
                               *ReadU16(file, layout.formatOffset + 2),
                               *ReadU32(file, layout.formatOffset + 4),
                               *ReadU16(file, layout.formatOffset + 14)};
  const bool sane = format.channels >= 1 && format.channels <= kMaxChannels &&
                    format.rate >= kMinRate && format.rate <= kMaxRate;
  return sane && Decodable(format) ? std::optional(format) : std::nullopt;
}

// 8-bit PCM stays unsigned 8-bit; every other coding becomes signed 16-bit,
// the two sample formats every backend plays.
bool KeptAsU8(const WavFormatFields& format) { return format.coding == kPcm && format.bits == 8; }

// What decoding makes: every whole frame of the data chunk.
struct DecodedBound {
  uint64_t frames = 0;
  uint64_t bytes = 0;
};

DecodedBound BoundDecoding(const WavFormatFields& format, uint32_t dataBytes) {
  const uint64_t frames = dataBytes / (uint64_t{format.channels} * (format.bits / 8));
  const uint64_t sampleBytes = KeptAsU8(format) ? 1 : 2;
  return DecodedBound{frames, frames * format.channels * sampleBytes};
}

// The reason a sound is too large for us, or null when it is not.
const char* SizeProblem(uint64_t frames, uint64_t rate, uint64_t bytes) {
  if (frames > kMaxSoundSeconds * rate) return GameTexts().soundTooLong;
  if (bytes > kMaxDecodedSoundBytes) return GameTexts().soundDecodesTooLarge;
  return nullptr;
}

// ---- Samples ----

// G.711's logarithmic codings, expanded to 16 bits.
int16_t FromALaw(uint8_t code) {
  const uint8_t value = code ^ 0x55;
  const int exponent = (value >> 4) & 7;
  const int mantissa = value & 0x0F;
  const int magnitude =
      exponent == 0 ? (mantissa << 4) + 8 : ((mantissa << 4) + 0x108) << (exponent - 1);
  return static_cast<int16_t>(value & 0x80 ? magnitude : -magnitude);
}

int16_t FromMuLaw(uint8_t code) {
  const uint8_t value = static_cast<uint8_t>(~code);
  const int exponent = (value >> 4) & 7;
  const int mantissa = value & 0x0F;
  const int magnitude = (((mantissa << 3) + 0x84) << exponent) - 0x84;
  return static_cast<int16_t>(value & 0x80 ? -magnitude : magnitude);
}

// -1 to 1 spread over the 16-bit range, beyond it held at the ends; NaN is
// silence.
int16_t FromFloat(const uint8_t* in) {
  float value;
  std::memcpy(&value, in, sizeof value);
  if (std::isnan(value)) return 0;
  if (value >= 1.0f) return INT16_MAX;
  if (value <= -1.0f) return INT16_MIN;
  return static_cast<int16_t>(value * 32767.0f);
}

// One sample at `in`, little-endian: PCM of 16 bits or more keeps its top
// 16 bits.
int16_t ToS16(const uint8_t* in, const WavFormatFields& format) {
  const size_t bytes = format.bits / 8;
  switch (format.coding) {
    case kFloat: return FromFloat(in);
    case kALaw: return FromALaw(in[0]);
    case kMuLaw: return FromMuLaw(in[0]);
    default: return static_cast<int16_t>(in[bytes - 2] | in[bytes - 1] << 8);
  }
}

WavSound Decode(const std::vector<uint8_t>& file, const RiffLayout& layout,
                const WavFormatFields& format, const DecodedBound& bound) {
  const auto data = file.begin() + ptrdiff_t(layout.dataOffset);
  if (KeptAsU8(format)) {
    return WavSound{AUDIO_U8, format.channels, static_cast<int>(format.rate),
                    std::vector<uint8_t>(data, data + ptrdiff_t(bound.bytes))};
  }
  const size_t inBytes = format.bits / 8;
  std::vector<uint8_t> samples(size_t(bound.bytes));
  for (size_t i = 0; i < samples.size() / 2; ++i) {
    const auto sample = static_cast<uint16_t>(ToS16(&*data + i * inBytes, format));
    samples[2 * i] = static_cast<uint8_t>(sample);
    samples[2 * i + 1] = static_cast<uint8_t>(sample >> 8);
  }
  return WavSound{AUDIO_S16LSB, format.channels, static_cast<int>(format.rate),
                  std::move(samples)};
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
    failure = Said(layout ? GameTexts().unsupportedWavFormat : GameTexts().notAWavFile);
    return std::nullopt;
  }
  const DecodedBound bound = BoundDecoding(*format, layout->dataBytes);
  if (const char* problem = SizeProblem(bound.frames, format->rate, bound.bytes)) {
    failure = Said(problem);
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
    failure = Said(GameTexts().soundTooLargeToConvert);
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
