// Windows bitmaps: 24 bits per pixel, BITMAPINFOHEADER, bottom-up rows padded to 4 bytes.
#pragma once

#include <optional>

#include "byte_writer.h"
#include "canvas.h"

namespace art {

Bytes EncodeBmp(const Canvas& canvas);
// Reads back exactly the format EncodeBmp writes; nothing when the bytes are not such a bitmap.
std::optional<Canvas> DecodeBmp(const Bytes& bytes);

}  // namespace art
