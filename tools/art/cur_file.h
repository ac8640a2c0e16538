// Windows cursor files: one 32-bit image with its 1-bit AND mask and a hot spot.
#pragma once

#include "byte_writer.h"
#include "canvas.h"

namespace art {

// Key-coloured pixels of the canvas become transparent.
Bytes EncodeCursor(const Canvas& image, int hotSpotX, int hotSpotY);

}  // namespace art
