/*
 * Builds a complete WAV image in memory in one pass, computing every header size from the sample
 * count before any sample is appended.
 */
#include "wav_file.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

constexpr unsigned kPcmFormat = 1;
constexpr unsigned kChannels = 1;
constexpr unsigned kBytesPerSample = 2;
constexpr std::uint32_t kFormatChunkSize = 16;
constexpr double kFullScale = 32767.0;

}  // namespace

Bytes EncodeWav(const std::vector<double>& samples, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  Bytes out;
  PutText(out, "RIFF");
  // Counts the bytes after this field: "WAVE", two 8-byte chunk headers and both bodies, so 100
  // samples give 36 + 200 = 236.
  PutU32(out, 4 + 8 + kFormatChunkSize + 8 + dataBytes);
  PutText(out, "WAVE");
  PutText(out, "fmt ");
  PutU32(out, kFormatChunkSize);
  PutU16(out, kPcmFormat);
  PutU16(out, kChannels);
  PutU32(out, rate);
  PutU32(out, rate * kChannels * kBytesPerSample);
  PutU16(out, kChannels * kBytesPerSample);
  PutU16(out, kBytesPerSample * 8);
  PutText(out, "data");
  PutU32(out, dataBytes);
  for (double sample : samples) {
    // Clamping before scaling keeps the result within ±32767, so the narrowing below cannot wrap.
    const long value = std::lround(std::clamp(sample, -1.0, 1.0) * kFullScale);
    // Keeps the two's complement bits: -1 is written as 0xFFFF.
    PutU16(out, static_cast<unsigned>(static_cast<std::int16_t>(value)) & 0xFFFFu);
  }
  return out;
}

}  // namespace art
