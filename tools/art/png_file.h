// PNG files, 8-bit RGB or RGBA, compressed and written by libpng.
#pragma once

#include <optional>

#include "byte_writer.h"
#include "canvas.h"
#include "icon.h"

namespace art {

// The file's bytes; empty, after a line on stderr, when libpng refuses the picture.
Bytes EncodePng(const Canvas& canvas);
Bytes EncodePng(const RgbaImage& image);
// The picture of a PNG file as RGBA; nothing when libpng cannot read it.
std::optional<RgbaImage> DecodePng(const Bytes& file);

}  // namespace art
