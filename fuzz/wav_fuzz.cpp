// WAV files: the chunk and size checks, the decoding of every build, and
// the conversion to the format the real backend asks of its mixer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/internal/wav_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> file(data, data + size);
  std::string failure;
  const auto sound = platform::DecodeWavFile(file, failure);
  if (sound) platform::ConvertSound(*sound, platform::kMixerRequest, failure);
  return 0;
}
