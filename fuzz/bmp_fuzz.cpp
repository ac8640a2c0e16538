// BMP files: the header checks and SDL's decoding behind them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/internal/bitmap_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> file(data, data + size);
  std::string failure;
  platform::DecodeBitmapFile(file, failure);
  return 0;
}
