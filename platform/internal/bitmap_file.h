#pragma once
// The decoding of BMP files behind LoadBitmapFile (bitmap.h), apart so that
// the fuzz target reaches it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace platform {

// The header checks and the decoding of a whole BMP file's bytes, at the
// file's own size. Null (with the reason in `failure`) for a malformed file,
// or one beyond 2048 x 2048 pixels' worth.
OwnedBitmap DecodeBitmapFile(const std::vector<uint8_t>& file, std::string& failure);

}  // namespace platform
