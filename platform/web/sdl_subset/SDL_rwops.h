#pragma once
// Read-only memory streams, for the subset's decoders (see SDL.h).
#include "SDL_stdinc.h"

struct SDL_RWops {
  const Uint8* data = nullptr;
  size_t size = 0;
};
SDL_RWops* SDL_RWFromConstMem(const void* memory, int size);
