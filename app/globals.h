#pragma once
// The game's global objects, defined together in globals.cpp so that they are
// constructed in this order and destroyed in the reverse order.
#include "graphics/display_device.h"

extern DisplayDevice displayDevice;
