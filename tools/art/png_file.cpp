/*
 * Converts canvases and RGBA images to PNG bytes in memory and back, using libpng's simplified
 * interface. Both encoders flatten their pixels into packed 8-bit samples and hand them, with a
 * matching image description, to one shared routine. Decoding asks libpng for RGBA whatever the
 * file holds, so callers get a single pixel layout. Failure shows as an empty byte vector when
 * writing and as an empty optional when reading.
 */
#include "png_file.h"

#include <png.h>

#include <iostream>

namespace art {
namespace {

constexpr int kRgbChannels = 3;
constexpr int kRgbaChannels = 4;

Bytes RgbSamples(const Canvas& canvas) {
  Bytes samples;
  samples.reserve(canvas.Pixels().size() * kRgbChannels);
  for (const Color& c : canvas.Pixels()) samples.insert(samples.end(), {c.r, c.g, c.b});
  return samples;
}

Bytes RgbaSamples(const RgbaImage& image) {
  Bytes samples;
  samples.reserve(image.pixels.size() * kRgbaChannels);
  for (const RgbaPixel& p : image.pixels)
    samples.insert(samples.end(), {p.color.r, p.color.g, p.color.b, p.alpha});
  return samples;
}

// The format must match the sample layout, three or four bytes per pixel, since libpng derives the
// row length from it. Zero-initialising also leaves the library's internal pointer null, as it
// requires.
png_image Described(int width, int height, png_uint_32 format) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  return image;
}

// libpng's simplified writer: the first call measures, the second writes.
Bytes Encode(png_image image, const Bytes& samples) {
  png_alloc_size_t size = 0;
  Bytes file;
  if (png_image_write_get_memory_size(image, size, 0, samples.data(), 0, nullptr)) {
    file.resize(size);
    // A row stride of 0 means tightly packed rows. The call updates size to the bytes really
    // written, and the resize below trims the file to that.
    if (!png_image_write_to_memory(&image, file.data(), &size, 0, samples.data(), 0, nullptr))
      file.clear();
    file.resize(file.empty() ? 0 : size);
  }
  if (file.empty()) std::cerr << "png: cannot encode the picture: " << image.message << "\n";
  png_image_free(&image);
  return file;
}

RgbaImage FromSamples(const png_image& image, const Bytes& samples) {
  RgbaImage picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  picture.pixels.reserve(samples.size() / kRgbaChannels);
  for (std::size_t i = 0; i + kRgbaChannels <= samples.size(); i += kRgbaChannels)
    picture.pixels.push_back({{samples[i], samples[i + 1], samples[i + 2]}, samples[i + 3]});
  return picture;
}

}  // namespace

Bytes EncodePng(const Canvas& canvas) {
  return Encode(Described(canvas.Width(), canvas.Height(), PNG_FORMAT_RGB), RgbSamples(canvas));
}

Bytes EncodePng(const RgbaImage& image) {
  return Encode(Described(image.width, image.height, PNG_FORMAT_RGBA), RgbaSamples(image));
}

std::optional<RgbaImage> DecodePng(const Bytes& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return std::nullopt;
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which would otherwise size the buffer for that format.
  image.format = PNG_FORMAT_RGBA;
  Bytes samples(PNG_IMAGE_SIZE(image));
  const bool read = png_image_finish_read(&image, nullptr, samples.data(), 0, nullptr);
  png_image_free(&image);
  if (!read) return std::nullopt;
  // Freeing releases only libpng's internal state; width and height in the struct remain readable.
  return FromSamples(image, samples);
}

}  // namespace art
