#pragma once
// The browser build has no SDL. The common part of the platform (surfaces,
// blits, the sound's sample format) uses a handful of SDL2's software calls,
// which need no window or device; this header and sdl_subset.cpp give
// exactly those calls, with SDL2's meaning for the cases the common part
// uses, so the common part builds unchanged for the browser. Nothing else of
// SDL is here: the BMP and WAV files are decoded by the common part itself,
// in every build.
#include <cstddef>
#include <cstdint>

#include "SDL_stdinc.h"

// Why the last call of the subset failed.
const char* SDL_GetError();

// Pixel formats: only the layouts the common part asks for.
enum : Uint32 {
  SDL_PIXELFORMAT_UNKNOWN = 0,
  SDL_PIXELFORMAT_RGB555 = 1,
  SDL_PIXELFORMAT_RGB565 = 2,
  SDL_PIXELFORMAT_RGB888 = 3,  // 32 bits, 0x00RRGGBB
};

struct SDL_PixelFormat {
  Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
  Uint8 BitsPerPixel = 0;
  Uint8 BytesPerPixel = 0;
  Uint32 Rmask = 0;
  Uint32 Gmask = 0;
  Uint32 Bmask = 0;
  Uint32 Amask = 0;
};

struct SDL_Rect {
  int x, y, w, h;
};

struct SDL_Surface {
  Uint32 flags = 0;
  SDL_PixelFormat* format = nullptr;
  int w = 0;
  int h = 0;
  int pitch = 0;
  void* pixels = nullptr;
  // Below: this subset's own bookkeeping.
  bool keyed = false;
  Uint32 key = 0;
};

// Surfaces here are never run-length encoded, so none needs locking.
constexpr Uint32 SDL_RLEACCEL = 0x2;
#define SDL_MUSTLOCK(S) (((S)->flags & SDL_RLEACCEL) != 0)

enum SDL_BlendMode { SDL_BLENDMODE_NONE = 0 };

SDL_Surface* SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int width, int height, int depth,
                                            Uint32 format);
void SDL_FreeSurface(SDL_Surface* surface);
int SDL_LockSurface(SDL_Surface* surface);
void SDL_UnlockSurface(SDL_Surface* surface);
int SDL_SetSurfaceRLE(SDL_Surface* surface, int flag);
int SDL_SetColorKey(SDL_Surface* surface, int flag, Uint32 key);
int SDL_SetSurfaceBlendMode(SDL_Surface* surface, SDL_BlendMode mode);
int SDL_FillRect(SDL_Surface* surface, const SDL_Rect* rect, Uint32 color);
// Copies between 16-bit surfaces of one layout (keyed when the source has a
// key), or from RGB888 into a 16-bit surface; clipped to both surfaces.
int SDL_BlitSurface(SDL_Surface* source, const SDL_Rect* sourceRect, SDL_Surface* destination,
                    SDL_Rect* destinationRect);
// Nearest-neighbour stretch between surfaces of one format.
int SDL_SoftStretch(SDL_Surface* source, const SDL_Rect* sourceRect, SDL_Surface* destination,
                    const SDL_Rect* destinationRect);
SDL_Surface* SDL_ConvertSurfaceFormat(SDL_Surface* surface, Uint32 format, Uint32 flags);

#include "SDL_audio.h"
