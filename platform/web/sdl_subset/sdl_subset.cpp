// SDL2's software surface, BMP and WAV calls that the common part of the
// platform makes, for the browser build (see SDL.h beside this file).
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "SDL.h"

namespace {

const char* lastError = "";

// Every failing call says why, as SDL does; returns `failed` for brevity.
template <typename T>
T Fail(const char* reason, T failed) {
  lastError = reason;
  return failed;
}

SDL_PixelFormat kRgb555{SDL_PIXELFORMAT_RGB555, 16, 2, 0x7C00, 0x03E0, 0x001F, 0};
SDL_PixelFormat kRgb565{SDL_PIXELFORMAT_RGB565, 16, 2, 0xF800, 0x07E0, 0x001F, 0};
SDL_PixelFormat kRgb888{SDL_PIXELFORMAT_RGB888, 32, 4, 0xFF0000, 0x00FF00, 0x0000FF, 0};

SDL_PixelFormat* FormatOf(Uint32 format) {
  switch (format) {
    case SDL_PIXELFORMAT_RGB555: return &kRgb555;
    case SDL_PIXELFORMAT_RGB565: return &kRgb565;
    case SDL_PIXELFORMAT_RGB888: return &kRgb888;
    default: return nullptr;
  }
}

Uint8* Row(SDL_Surface* surface, int y) {
  return static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
}

SDL_Rect WholeOf(const SDL_Surface* surface) { return SDL_Rect{0, 0, surface->w, surface->h}; }

// Cuts `rect` to the surface; false when nothing is left.
bool ClipTo(SDL_Rect& rect, const SDL_Surface* surface) {
  const int left = std::max(rect.x, 0), top = std::max(rect.y, 0);
  const int right = std::min(rect.x + rect.w, surface->w);
  const int bottom = std::min(rect.y + rect.h, surface->h);
  rect = SDL_Rect{left, top, right - left, bottom - top};
  return rect.w > 0 && rect.h > 0;
}

// SDL's blit clipping: the source rectangle is cut to the source, placed at
// the destination's corner, and both are cut to the destination.
bool ClipBlit(const SDL_Surface* source, SDL_Rect& from, const SDL_Surface* destination,
              SDL_Rect& to) {
  const int shiftX = std::max(0, -from.x), shiftY = std::max(0, -from.y);
  if (!ClipTo(from, source)) return false;
  to = SDL_Rect{to.x + shiftX, to.y + shiftY, from.w, from.h};
  const SDL_Rect placed = to;
  if (!ClipTo(to, destination)) return false;
  from = SDL_Rect{from.x + (to.x - placed.x), from.y + (to.y - placed.y), to.w, to.h};
  return true;
}

void CopyRows16(SDL_Surface* source, const SDL_Rect& from, SDL_Surface* destination,
                const SDL_Rect& to) {
  for (int row = 0; row < from.h; ++row) {
    const auto* in = reinterpret_cast<const Uint16*>(Row(source, from.y + row)) + from.x;
    auto* out = reinterpret_cast<Uint16*>(Row(destination, to.y + row)) + to.x;
    if (!source->keyed) {
      std::memcpy(out, in, size_t(from.w) * sizeof(Uint16));
      continue;
    }
    // A select rather than a branch: the compiler turns it into vector code.
    const Uint16 key = static_cast<Uint16>(source->key);
    for (int x = 0; x < from.w; ++x) out[x] = in[x] == key ? out[x] : in[x];
  }
}

// 8-bit channels to 16 bits, dropping the low bits as SDL's blitters do.
Uint16 Pack(Uint32 rgb, const SDL_PixelFormat& format) {
  const Uint32 red = (rgb >> 16) & 0xFF, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
  if (format.format == SDL_PIXELFORMAT_RGB565) {
    return static_cast<Uint16>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
  }
  return static_cast<Uint16>(((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
}

void ConvertRows(SDL_Surface* source, const SDL_Rect& from, SDL_Surface* destination,
                 const SDL_Rect& to) {
  for (int row = 0; row < from.h; ++row) {
    const auto* in = reinterpret_cast<const Uint32*>(Row(source, from.y + row)) + from.x;
    auto* out = reinterpret_cast<Uint16*>(Row(destination, to.y + row)) + to.x;
    for (int x = 0; x < from.w; ++x) out[x] = Pack(in[x], *destination->format);
  }
}

// SDL's nearest-neighbour stepping: 16.16 fixed point starting half a step in.
template <typename Pixel>
void StretchRows(SDL_Surface* source, const SDL_Rect& from, SDL_Surface* destination,
                 const SDL_Rect& to) {
  const Uint32 stepY = (Uint32(from.h) << 16) / Uint32(to.h);
  const Uint32 stepX = (Uint32(from.w) << 16) / Uint32(to.w);
  Uint32 posY = stepY / 2;
  for (int row = 0; row < to.h; ++row, posY += stepY) {
    const auto* in = reinterpret_cast<const Pixel*>(Row(source, from.y + int(posY >> 16))) + from.x;
    auto* out = reinterpret_cast<Pixel*>(Row(destination, to.y + row)) + to.x;
    Uint32 posX = stepX / 2;
    for (int x = 0; x < to.w; ++x, posX += stepX) out[x] = in[posX >> 16];
  }
}

bool Inside(const SDL_Rect& rect, const SDL_Surface* surface) {
  return rect.x >= 0 && rect.y >= 0 && rect.w > 0 && rect.h > 0 && rect.x + rect.w <= surface->w &&
         rect.y + rect.h <= surface->h;
}

}  // namespace

SDL_Surface* SDL_CreateRGBSurfaceWithFormat(Uint32 /*flags*/, int width, int height, int depth,
                                            Uint32 format) {
  SDL_PixelFormat* layout = FormatOf(format);
  if (layout == nullptr || depth != layout->BitsPerPixel || width <= 0 || height <= 0) {
    return Fail("surface size or format not in the subset", nullptr);
  }
  const int pitch = (width * layout->BytesPerPixel + 3) & ~3;
  auto* pixels = new (std::nothrow) Uint8[size_t(pitch) * size_t(height)]();
  if (pixels == nullptr) return Fail("out of memory", nullptr);
  auto* surface = new SDL_Surface{};
  surface->format = layout;
  surface->w = width;
  surface->h = height;
  surface->pitch = pitch;
  surface->pixels = pixels;
  return surface;
}

void SDL_FreeSurface(SDL_Surface* surface) {
  if (surface == nullptr) return;
  delete[] static_cast<Uint8*>(surface->pixels);
  delete surface;
}

int SDL_LockSurface(SDL_Surface*) { return 0; }
void SDL_UnlockSurface(SDL_Surface*) {}
int SDL_SetSurfaceRLE(SDL_Surface*, int) { return 0; }
int SDL_SetSurfaceBlendMode(SDL_Surface*, SDL_BlendMode) { return 0; }

int SDL_SetColorKey(SDL_Surface* surface, int flag, Uint32 key) {
  if (surface == nullptr) return Fail("no surface", -1);
  surface->keyed = flag != 0;
  surface->key = key;
  return 0;
}

int SDL_FillRect(SDL_Surface* surface, const SDL_Rect* rect, Uint32 color) {
  if (surface == nullptr) return Fail("no surface", -1);
  SDL_Rect area = rect ? *rect : WholeOf(surface);
  if (!ClipTo(area, surface)) return 0;
  for (int row = 0; row < area.h; ++row) {
    if (surface->format->BytesPerPixel == 2) {
      auto* out = reinterpret_cast<Uint16*>(Row(surface, area.y + row)) + area.x;
      std::fill_n(out, area.w, static_cast<Uint16>(color));
    } else {
      auto* out = reinterpret_cast<Uint32*>(Row(surface, area.y + row)) + area.x;
      std::fill_n(out, area.w, color);
    }
  }
  return 0;
}

int SDL_BlitSurface(SDL_Surface* source, const SDL_Rect* sourceRect, SDL_Surface* destination,
                    SDL_Rect* destinationRect) {
  if (source == nullptr || destination == nullptr) return Fail("no surface", -1);
  SDL_Rect from = sourceRect ? *sourceRect : WholeOf(source);
  SDL_Rect to{destinationRect ? destinationRect->x : 0, destinationRect ? destinationRect->y : 0, 0,
              0};
  const bool sameLayout = source->format == destination->format;
  const bool fromBitmap = source->format == &kRgb888 && destination->format->BytesPerPixel == 2;
  if (!sameLayout && !fromBitmap) return Fail("blit between formats not in the subset", -1);
  if (ClipBlit(source, from, destination, to)) {
    if (sameLayout && source->format->BytesPerPixel == 2) {
      CopyRows16(source, from, destination, to);
    } else if (fromBitmap) {
      ConvertRows(source, from, destination, to);
    } else {
      return Fail("blit between formats not in the subset", -1);
    }
  } else {
    to.w = to.h = 0;
  }
  if (destinationRect) *destinationRect = to;
  return 0;
}

int SDL_SoftStretch(SDL_Surface* source, const SDL_Rect* sourceRect, SDL_Surface* destination,
                    const SDL_Rect* destinationRect) {
  if (source == nullptr || destination == nullptr || source->format != destination->format) {
    return Fail("stretch between different formats", -1);
  }
  const SDL_Rect from = sourceRect ? *sourceRect : WholeOf(source);
  const SDL_Rect to = destinationRect ? *destinationRect : WholeOf(destination);
  if (!Inside(from, source) || !Inside(to, destination)) {
    return Fail("stretch rectangle outside its surface", -1);
  }
  if (source->format->BytesPerPixel == 2) {
    StretchRows<Uint16>(source, from, destination, to);
  } else {
    StretchRows<Uint32>(source, from, destination, to);
  }
  return 0;
}

SDL_Surface* SDL_ConvertSurfaceFormat(SDL_Surface* surface, Uint32 format, Uint32 /*flags*/) {
  if (surface == nullptr || surface->format->format != format) {
    return Fail("conversion between formats not in the subset", nullptr);
  }
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h,
                                                     surface->format->BitsPerPixel, format);
  if (copy != nullptr) {
    std::memcpy(copy->pixels, surface->pixels, size_t(surface->pitch) * size_t(surface->h));
  }
  return copy;
}

SDL_RWops* SDL_RWFromConstMem(const void* memory, int size) {
  if (memory == nullptr || size < 0) return Fail("no memory to read", nullptr);
  return new SDL_RWops{static_cast<const Uint8*>(memory), size_t(size)};
}

// ---- BMP and WAV decoding ----

namespace {

using Stream = std::unique_ptr<SDL_RWops>;

std::optional<Uint32> U32(const SDL_RWops& stream, size_t at) {
  if (at + 4 > stream.size) return std::nullopt;
  const Uint8* p = stream.data + at;
  return Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16 | Uint32(p[3]) << 24;
}

std::optional<Uint16> U16(const SDL_RWops& stream, size_t at) {
  if (at + 2 > stream.size) return std::nullopt;
  return static_cast<Uint16>(stream.data[at] | stream.data[at + 1] << 8);
}

struct BmpLayout {
  int width = 0;
  int height = 0;  // rows, always positive
  bool bottomUp = true;
  Uint32 bits = 0;
  size_t pixelsAt = 0;
  size_t paletteAt = 0;
  Uint32 paletteColors = 0;
  size_t rowBytes = 0;
};

std::optional<BmpLayout> ReadBmpLayout(const SDL_RWops& stream) {
  constexpr Uint32 kUncompressed = 0;
  const auto offset = U32(stream, 10), infoSize = U32(stream, 14), width = U32(stream, 18);
  const auto height = U32(stream, 22), compression = U32(stream, 30), colors = U32(stream, 46);
  const auto bits = U16(stream, 28);
  if (stream.size < 2 || stream.data[0] != 'B' || stream.data[1] != 'M') return std::nullopt;
  if (!offset || !infoSize || !width || !height || !bits || !compression || !colors) {
    return std::nullopt;
  }
  const bool knownDepth = *bits == 1 || *bits == 4 || *bits == 8 || *bits == 24 || *bits == 32;
  if (*compression != kUncompressed || !knownDepth) return std::nullopt;
  BmpLayout layout;
  layout.width = static_cast<int32_t>(*width);
  const int32_t signedHeight = static_cast<int32_t>(*height);
  layout.height = signedHeight < 0 ? -signedHeight : signedHeight;
  layout.bottomUp = signedHeight > 0;
  layout.bits = *bits;
  layout.pixelsAt = *offset;
  layout.paletteAt = 14 + size_t(*infoSize);
  layout.paletteColors = *colors ? *colors : (*bits <= 8 ? 1u << *bits : 0u);
  layout.rowBytes = ((size_t(layout.width) * layout.bits + 31) / 32) * 4;
  if (layout.width <= 0 || layout.height <= 0 || layout.paletteColors > 256) return std::nullopt;
  if (layout.pixelsAt + layout.rowBytes * size_t(layout.height) > stream.size) return std::nullopt;
  if (layout.paletteAt + size_t(layout.paletteColors) * 4 > stream.size) return std::nullopt;
  return layout;
}

Uint32 BmpPixel(const SDL_RWops& stream, const BmpLayout& layout, const Uint8* row, int x) {
  if (layout.bits == 24)
    return Uint32(row[3 * x + 2]) << 16 | Uint32(row[3 * x + 1]) << 8 | row[3 * x];
  if (layout.bits == 32)
    return Uint32(row[4 * x + 2]) << 16 | Uint32(row[4 * x + 1]) << 8 | row[4 * x];
  const int perByte = 8 / int(layout.bits);
  const int shift = 8 - int(layout.bits) * (x % perByte + 1);
  const Uint32 index = (row[x / perByte] >> shift) & ((1u << layout.bits) - 1);
  if (index >= layout.paletteColors) return 0;
  const Uint8* entry = stream.data + layout.paletteAt + 4 * index;
  return Uint32(entry[2]) << 16 | Uint32(entry[1]) << 8 | entry[0];
}

SDL_Surface* DecodeBmp(const SDL_RWops& stream) {
  const auto layout = ReadBmpLayout(stream);
  if (!layout) return Fail("not an uncompressed BMP file of 1, 4, 8, 24 or 32 bits", nullptr);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, layout->width, layout->height, 32, SDL_PIXELFORMAT_RGB888);
  if (surface == nullptr) return nullptr;
  for (int y = 0; y < layout->height; ++y) {
    const int fileRow = layout->bottomUp ? layout->height - 1 - y : y;
    const Uint8* in = stream.data + layout->pixelsAt + size_t(fileRow) * layout->rowBytes;
    auto* out = reinterpret_cast<Uint32*>(Row(surface, y));
    for (int x = 0; x < layout->width; ++x) out[x] = BmpPixel(stream, *layout, in, x);
  }
  return surface;
}

struct WavChunks {
  size_t formatAt = 0;
  size_t dataAt = 0;
  Uint32 dataBytes = 0;
};

std::optional<WavChunks> FindWavChunks(const SDL_RWops& stream) {
  if (stream.size < 12 || std::memcmp(stream.data, "RIFF", 4) != 0 ||
      std::memcmp(stream.data + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  WavChunks chunks;
  for (size_t at = 12; at + 8 <= stream.size;) {
    const Uint32 bytes = *U32(stream, at + 4);
    if (bytes > stream.size - at - 8) return std::nullopt;
    if (std::memcmp(stream.data + at, "fmt ", 4) == 0 && bytes >= 16) chunks.formatAt = at + 8;
    if (std::memcmp(stream.data + at, "data", 4) == 0) {
      chunks.dataAt = at + 8;
      chunks.dataBytes = bytes;
    }
    at += 8 + size_t(bytes) + (bytes & 1);
  }
  if (chunks.formatAt == 0 || chunks.dataAt == 0) return std::nullopt;
  return chunks;
}

}  // namespace

SDL_Surface* SDL_LoadBMP_RW(SDL_RWops* stream, int freeStream) {
  Stream owned(freeStream ? stream : nullptr);
  return stream ? DecodeBmp(*stream) : Fail("no stream to read", nullptr);
}

SDL_AudioSpec* SDL_LoadWAV_RW(SDL_RWops* stream, int freeStream, SDL_AudioSpec* spec,
                              Uint8** buffer, Uint32* length) {
  constexpr Uint16 kPcm = 1;
  Stream owned(freeStream ? stream : nullptr);
  if (stream == nullptr || spec == nullptr || buffer == nullptr || length == nullptr) {
    return Fail("no stream or result to fill", nullptr);
  }
  constexpr const char* kNotPcm = "not a PCM WAV file of 8 or 16 bits";
  const auto chunks = FindWavChunks(*stream);
  if (!chunks) return Fail(kNotPcm, nullptr);
  const Uint16 type = *U16(*stream, chunks->formatAt);
  const Uint16 channels = *U16(*stream, chunks->formatAt + 2);
  const Uint32 rate = *U32(*stream, chunks->formatAt + 4);
  const Uint16 bits = *U16(*stream, chunks->formatAt + 14);
  if (type != kPcm || (bits != 8 && bits != 16) || channels == 0 || channels > 255) {
    return Fail(kNotPcm, nullptr);
  }
  const size_t frameBytes = size_t(channels) * (bits / 8);
  const Uint32 usable = static_cast<Uint32>(chunks->dataBytes / frameBytes * frameBytes);
  *buffer = new Uint8[usable ? usable : 1];
  std::memcpy(*buffer, stream->data + chunks->dataAt, usable);
  *length = usable;
  *spec = SDL_AudioSpec{static_cast<int>(rate), bits == 8 ? AUDIO_U8 : AUDIO_S16LSB,
                        static_cast<Uint8>(channels)};
  return spec;
}

void SDL_FreeWAV(Uint8* buffer) { delete[] buffer; }

// ---- Sample conversion: none (see SDL_audio.h) ----

int SDL_BuildAudioCVT(SDL_AudioCVT* cvt, SDL_AudioFormat sourceFormat, Uint8 sourceChannels,
                      int sourceRate, SDL_AudioFormat targetFormat, Uint8 targetChannels,
                      int targetRate) {
  if (cvt == nullptr) return Fail("no conversion to build", -1);
  *cvt = SDL_AudioCVT{};
  const bool same =
      sourceFormat == targetFormat && sourceChannels == targetChannels && sourceRate == targetRate;
  return same ? 0 : Fail("sample conversion is not part of the browser build", -1);
}

int SDL_ConvertAudio(SDL_AudioCVT* cvt) {
  if (cvt == nullptr || cvt->needed)
    return Fail("sample conversion is not part of the browser build", -1);
  cvt->len_cvt = cvt->len;
  return 0;
}

const char* SDL_GetError() { return lastError; }
