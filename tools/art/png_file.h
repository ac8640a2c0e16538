// PNG files, 8-bit RGB, written with stored (uncompressed) deflate blocks.
#pragma once

#include "byte_writer.h"
#include "canvas.h"

namespace art {

std::uint32_t Crc32(const Bytes& bytes, std::size_t from = 0);
std::uint32_t Adler32(const Bytes& bytes);
Bytes EncodePng(const Canvas& canvas);

}  // namespace art
