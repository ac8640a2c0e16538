// Cursor files: our own .cur reader.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/internal/cursor_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::ParseCursorFile(std::vector<uint8_t>(data, data + size));
  return 0;
}
