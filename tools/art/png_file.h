// PNG files, 8-bit RGB or RGBA, written with stored (uncompressed) deflate blocks.
#pragma once

#include "byte_writer.h"
#include "canvas.h"
#include "icon.h"

namespace art {

std::uint32_t Crc32(const Bytes& bytes, std::size_t from = 0);
std::uint32_t Adler32(const Bytes& bytes);
Bytes EncodePng(const Canvas& canvas);
Bytes EncodePng(const RgbaImage& image);

}  // namespace art
