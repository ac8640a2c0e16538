// BMP files: the header checks and the decoding of every build.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/bmp_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> file(data, data + size);
  std::string failure;
  platform::DecodeBitmapFile(file, failure);
  return 0;
}
