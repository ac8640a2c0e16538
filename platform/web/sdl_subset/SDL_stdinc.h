#pragma once
// The subset's basic types (see SDL.h).
#include <cstddef>
#include <cstdint>

using Uint8 = uint8_t;
using Uint16 = uint16_t;
using Uint32 = uint32_t;
using Sint32 = int32_t;

enum SDL_bool { SDL_FALSE = 0, SDL_TRUE = 1 };
