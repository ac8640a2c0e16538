#include "platform/internal/wav_file.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/internal/backend.h"
#include "platform/internal/files.h"

namespace platform {
namespace {

// Decoded sounds may take kMaxDecodedSoundBytes; no coding SDL reads packs
// more than two samples into a byte, so a file of that size holds more than
// any decodable sound needs, beside room for other chunks.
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

struct RiffLayout {
  size_t formatOffset = 0;
  uint32_t formatBytes = 0;
  bool hasData = false;
  uint32_t dataBytes = 0;  // the largest data chunk's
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
    if (IsTag(file, offset, "data")) {
      layout.hasData = true;
      layout.dataBytes = std::max(layout.dataBytes, chunkBytes);
    }
    offset += kChunkHeaderBytes + chunkBytes + (chunkBytes & 1);
  }
  return layout;
}

struct WavFormatFields {
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
};

std::optional<WavFormatFields> ReadFormat(const std::vector<uint8_t>& file,
                                          const RiffLayout& layout) {
  if (layout.formatBytes < kMinFormatBytes || !layout.hasData) return std::nullopt;
  const WavFormatFields format{*ReadU16(file, layout.formatOffset + 2),
                               *ReadU32(file, layout.formatOffset + 4),
                               *ReadU16(file, layout.formatOffset + 14)};
  const bool sane = format.channels >= 1 && format.channels <= kMaxChannels &&
                    format.rate >= kMinRate && format.rate <= kMaxRate && format.bits > 0;
  return sane ? std::optional(format) : std::nullopt;
}

// What decoding would make at most, judged from the header alone: a sample
// takes at least `bits` bits in the file (ADPCM's block headers only lower
// the count) and at most 4 bytes once decoded (2 for 16 bits or fewer:
// ADPCM and the 8-bit logarithmic codings decode to 16 bits).
struct DecodedBound {
  uint64_t frames = 0;
  uint64_t bytes = 0;
};

DecodedBound BoundDecoding(const WavFormatFields& format, uint32_t dataBytes) {
  const uint64_t frames = uint64_t{dataBytes} * 8 / (uint64_t{format.channels} * format.bits);
  const uint64_t sampleBytes = format.bits > 16 ? 4 : 2;
  return DecodedBound{frames, frames * format.channels * sampleBytes};
}

// The reason a sound is too large for us, or null when it is not.
const char* SizeProblem(uint64_t frames, uint64_t rate, uint64_t bytes) {
  if (frames > kMaxSoundSeconds * rate) return "sound longer than the most we play";
  if (bytes > kMaxDecodedSoundBytes) return "sound decodes to more than we allow";
  return nullptr;
}

std::optional<WavSound> Decode(const std::vector<uint8_t>& file, std::string& failure) {
  SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (stream == nullptr || SDL_LoadWAV_RW(stream, 1, &spec, &buffer, &length) == nullptr) {
    failure = SDL_GetError();
    return std::nullopt;
  }
  std::optional<WavSound> sound;
  try {
    sound = WavSound{spec.format, spec.channels, spec.freq,
                     std::vector<uint8_t>(buffer, buffer + length)};
  } catch (...) {
    SDL_FreeWAV(buffer);
    throw;
  }
  SDL_FreeWAV(buffer);
  return sound;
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
  return Decode(file, failure);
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
