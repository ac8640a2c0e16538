#pragma once
// Start-up: the source bitmaps of the eleven target kinds, handed to the field.
#include "game/target_field.h"
#include "graphics/display_device.h"

// Loads each kind's bitmap at its size and stores it with SetKindBitmap; a
// bitmap that cannot be loaded is stored empty and loading goes on.
void LoadTargetBitmaps(DisplayDevice& display, TargetField& field);
