// The BMP and WAV decoders, file by file: the pixels and samples each file
// gives, or the reason it is refused. This file is built twice, on SDL (the
// desktop) and on the browser build's SDL subset, and must pass on both: the
// same files decode alike, and the same files are refused with the same
// words, wherever the game runs.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/common/bmp_decoder.h"
#include "platform/internal/native_pixels.h"
#include "platform/internal/wav_file.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/temp_dir.h"

using testsupport::BmpLayoutFields;
using testsupport::PutTag;
using testsupport::PutU16;
using testsupport::PutU32;
using testsupport::RawBmp;

namespace {

using Rows = std::vector<std::vector<uint32_t>>;  // 0x00RRGGBB, top row first

// Reads the surface's memory directly and copies it out row by row, so the tests can compare whole
// pictures with ==. The comparison covers all 32 bits of a pixel, so the spare top byte has to be
// 0 as well.
Rows PixelsOf(const platform::Bitmap& bitmap) {
  const SDL_Surface* surface = platform::NativeSurface(bitmap);
  // The cast to uint32_t further down relies on this four-byte layout. ASSERT_EQ cannot be used
  // here: it returns without a value, and this function returns Rows.
  EXPECT_EQ(surface->format->format, uint32_t{SDL_PIXELFORMAT_RGB888});
  Rows rows(size_t(surface->h));
  for (int y = 0; y < surface->h; ++y) {
    // The pitch counts bytes, not pixels, and may exceed four times the width, so the row's start
    // is found on a byte pointer before the cast.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                        y * surface->pitch);
    rows[size_t(y)].assign(row, row + surface->w);
  }
  return rows;
}

// Masks in the order red, green, blue: the top five bits, the middle six, the low five. They touch
// without overlapping.
constexpr uint32_t kRgb565[] = {0xF800, 0x07E0, 0x001F};

// Expected values follow from the file's byte order: the blue byte comes first, so {1, 2, 3} reads
// as 0x030201. Narrow channels are scaled to 0..255 and rounded down: the 16-bit pixel 0x4210
// holds 16 in each five-bit channel, and 16 * 255 / 31 gives 131, 0x83. Under 5-6-5 masks the same
// pixel holds 8, 16 and 16, giving 0x41, 0x40 and 0x83. Repeating the high bits instead would give
// 0x84 and fail.
TEST(BmpDecoder, DecodesEveryDepthAndLayoutItTakes) {
  // A case names only the layout fields it sets; the others keep the defaults of BmpLayoutFields.
  // Packed pixels are read from the high end of each byte: at 4 bits, 0x0F 0x20 holds the indices
  // 0, 15, 2, and at 1 bit, 0x40 holds 0, 1.
  const struct {
    const char* what;
    std::vector<uint8_t> file;
    // Top row first whatever the file's order. In the first case the file begins with {1, 2, 3, 4,
    // 5, 6} and two padding bytes, and that row is expected last.
    Rows pixels;
  } cases[] = {
      {"24 bits, bottom row first, rows padded to four bytes",
       RawBmp({.width = 2, .height = 2}, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}),
       {{0x090807, 0x0C0B0A}, {0x030201, 0x060504}}},
      {"24 bits, top row first",
       RawBmp({.width = 1, .height = -2}, {1, 2, 3, 0, 4, 5, 6, 0}), {{0x030201}, {0x060504}}},
      {"24 bits, masks of red, green, blue",
       RawBmp({.compression = 3, .masks = {0xFF, 0xFF00, 0xFF0000}}, {1, 2, 3, 0}), {{0x010203}}},
      {"32 bits, the fourth byte ignored",
       RawBmp({.width = 2, .bitsPerPixel = 32}, {1, 2, 3, 4, 5, 6, 7, 8}),
       {{0x030201, 0x070605}}},
      {"32 bits, masks of blue, green, red, spare",
       RawBmp({.bitsPerPixel = 32, .compression = 3, .masks = {0xFF00, 0xFF0000, 0xFF000000}},
              {1, 2, 3, 4}),
       {{0x020304}}},
      {"16 bits, five bits a channel, 31 standing for 255",
       RawBmp({.width = 4, .bitsPerPixel = 16}, {0x01, 0x00, 0x21, 0x04, 0xFF, 0x7F, 0x10, 0x42}),
       {{0x000008, 0x080808, 0xFFFFFF, 0x838383}}},
      {"16 bits, 5-6-5 masks",
       RawBmp({.width = 4,
               .bitsPerPixel = 16,
               .compression = 3,
               .masks = {kRgb565[0], kRgb565[1], kRgb565[2]}},
              {0x01, 0x00, 0x21, 0x04, 0x10, 0x42, 0xFF, 0xFF}),
       {{0x000008, 0x008508, 0x414083, 0xFFFFFF}}},
      {"16 bits, 4-4-4 masks",
       RawBmp({.bitsPerPixel = 16, .compression = 3, .masks = {0x0F00, 0x00F0, 0x000F}},
              {0x21, 0x03, 0, 0}),
       {{0x332211}}},
      {"8 bits, a palette of two",
       RawBmp({.width = 2, .bitsPerPixel = 8, .paletteColors = 2, .palette = {0x112233, 0x445566}},
              {1, 0, 0, 0}),
       {{0x445566, 0x112233}}},
      {"4 bits, the full palette",
       RawBmp({.width = 3, .bitsPerPixel = 4, .palette = std::vector<uint32_t>(16, 0x010203)},
              {0x0F, 0x20, 0, 0}),
       {{0x010203, 0x010203, 0x010203}}},
      {"1 bit, high bit first, a palette of four",
       RawBmp({.width = 2,
               .bitsPerPixel = 1,
               .paletteColors = 4,
               .palette = {0x112233, 0x445566, 0, 0}},
              {0x40, 0, 0, 0}),
       {{0x112233, 0x445566}}},
      {"24 bits, the 124-byte header image editors write",
       RawBmp({.width = 2, .infoSize = 124}, {1, 2, 3, 4, 5, 6, 0, 0}), {{0x030201, 0x060504}}},
      {"16 bits, 5-6-5 masks inside a 108-byte header",
       RawBmp({.bitsPerPixel = 16,
               .compression = 3,
               .masks = {kRgb565[0], kRgb565[1], kRgb565[2]},
               .infoSize = 108},
              {0xFF, 0xFF, 0, 0}),
       {{0xFFFFFF}}},
      {"8 bits, the palette after a 124-byte header",
       RawBmp({.width = 2,
               .bitsPerPixel = 8,
               .paletteColors = 2,
               .palette = {0x112233, 0x445566},
               .infoSize = 124},
              {1, 0, 0, 0}),
       {{0x445566, 0x112233}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string failure;
    const platform::OwnedBitmap bitmap = platform::DecodeBitmapFile(c.file, failure);
    // Ends the test at the first file refused, because the next line dereferences the bitmap.
    ASSERT_NE(bitmap, nullptr) << failure;
    EXPECT_EQ(PixelsOf(*bitmap), c.pixels);
  }
}

// Each file is meant to break one rule, so that the reason given can only be that rule's. Among
// the masks, 0xF800 and 0x0FE0 share the bit 0x0800, 0x0015 is 10101 in binary and so not one
// unbroken run, and 0x1F0000 lies above a 16-bit pixel. Where no palette size is given, 8 bits a
// pixel calls for 256 colours, which the file is too short to hold.
TEST(BmpDecoder, RefusesFilesWithTheReason) {
  // A good file to cut short. A row is three bytes of pixel and one of padding, so dropping the
  // last four bytes removes exactly one row, while keeping only the first 40 bytes ends within the
  // 54 bytes of headers.
  const std::vector<uint8_t> twoRows =
      RawBmp({.width = 1, .height = 2}, {1, 2, 3, 0, 4, 5, 6, 0});
  const struct {
    const char* what;
    std::vector<uint8_t> file;
    const char* failure;
  } cases[] = {
      {"nothing", {}, "not a BMP file"},
      {"cut inside the header", std::vector<uint8_t>(twoRows.begin(), twoRows.begin() + 40),
       "not a BMP file"},
      {"run-length encoded", RawBmp({.bitsPerPixel = 8, .compression = 1}, {0, 0, 0, 0}),
       "unsupported BMP layout"},
      {"12 bits a pixel", RawBmp({.bitsPerPixel = 12}, {0, 0, 0, 0}), "unsupported BMP layout"},
      {"a header longer than any BMP's",
       RawBmp({.infoSize = 128}, {0, 0, 0, 0}), "unsupported BMP layout"},
      {"a header shorter than 40 bytes",
       RawBmp({.infoSize = 12}, {0, 0, 0, 0}), "unsupported BMP layout"},
      {"no pixels across", RawBmp({.width = 0}, {}), "picture side out of range"},
      {"one row missing", std::vector<uint8_t>(twoRows.begin(), twoRows.end() - 4),
       "pixels run past the end of the file"},
      {"8 bits, no room for the 256 colours it needs",
       RawBmp({.bitsPerPixel = 8}, {0, 0, 0, 0}), "headers run past the end of the file"},
      {"more than 256 colours", RawBmp({.bitsPerPixel = 8, .paletteColors = 257}, {0, 0, 0, 0}),
       "headers run past the end of the file"},
      {"8 bits, an index past the palette",
       RawBmp({.width = 2, .bitsPerPixel = 8, .paletteColors = 1, .palette = {0x112233}},
              {0, 1, 0, 0}),
       "a pixel's colour index lies outside the palette"},
      {"16 bits, masks cut off by the end of the file",
       RawBmp({.bitsPerPixel = 16, .compression = 3}, {0, 0, 0, 0}),
       "headers run past the end of the file"},
      {"16 bits, masks that overlap",
       RawBmp({.bitsPerPixel = 16, .compression = 3, .masks = {0xF800, 0x0FE0, 0x001F}},
              {0, 0, 0, 0}),
       "unsupported BMP colour masks"},
      {"16 bits, a mask in two runs",
       RawBmp({.bitsPerPixel = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x0015}},
              {0, 0, 0, 0}),
       "unsupported BMP colour masks"},
      {"16 bits, a mask beyond the pixel",
       RawBmp({.bitsPerPixel = 16, .compression = 3, .masks = {0x1F0000, 0x07E0, 0x001F}},
              {0, 0, 0, 0}),
       "unsupported BMP colour masks"},
      {"32 bits, ten bits a channel",
       RawBmp({.bitsPerPixel = 32, .compression = 3, .masks = {0x3FF00000, 0xFFC00, 0x3FF}},
              {0, 0, 0, 0}),
       "unsupported BMP colour masks"},
      {"32 bits, no blue",
       RawBmp({.bitsPerPixel = 32, .compression = 3, .masks = {0xFF0000, 0xFF00, 0}},
              {0, 0, 0, 0}),
       "unsupported BMP colour masks"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared inside the loop so that a reason left by one case cannot satisfy the next.
    std::string failure;
    // Has to run before the check below, since this call fills in the reason. Neither check stops
    // the loop, so one run reports each case that fails.
    EXPECT_EQ(platform::DecodeBitmapFile(c.file, failure), nullptr);
    EXPECT_EQ(failure, c.failure);
  }
}

// Nearest neighbour, 16.16 steps from half a step in: 3 columns become
// 0, 0, 1, 2, 2 of 5, 1 row becomes 2.
TEST(BmpDecoder, ScalesOnLoadByNearestNeighbour) {
  // Declared first so that it outlives both the write and the load, which name the file by the
  // same relative path.
  const testsupport::TempWorkingDir folder;
  // Three pixels take nine bytes; the last three zeros pad the row to twelve.
  testsupport::WriteBytes("Pic.bmp", RawBmp({.width = 3}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0}));
  const platform::OwnedBitmap bitmap = platform::LoadBitmapFile("Pic.bmp", 5, 2);
  ASSERT_NE(bitmap, nullptr);
  // The step is 3 * 65536 / 5 = 39321 and the start half of that, 19660. The positions 19660,
  // 58981, 98302, 137623 and 176944, shifted right by 16, give the columns 0, 0, 1, 2, 2.
  const std::vector<uint32_t> row = {0x030201, 0x030201, 0x060504, 0x090807, 0x090807};
  // The round brackets keep the comma between the rows from splitting the macro's arguments.
  EXPECT_EQ(PixelsOf(*bitmap), Rows({row, row}));
}

// ---- WAV ----

struct Chunk {
  // Four characters, a trailing space included where the name is shorter, as in "fmt ".
  const char* tag;
  // The contents alone; Riff adds the length and the pad byte.
  std::vector<uint8_t> bytes;
};

// Builds the body first, because the length in the RIFF header comes before it and must count the
// "WAVE" tag, the chunk headers and the pad bytes.
std::vector<uint8_t> Riff(const std::vector<Chunk>& chunks) {
  std::vector<uint8_t> body;
  PutTag(body, "WAVE");
  for (const Chunk& chunk : chunks) {
    PutTag(body, chunk.tag);
    PutU32(body, uint32_t(chunk.bytes.size()));
    body.insert(body.end(), chunk.bytes.begin(), chunk.bytes.end());
    // Chunks start at even offsets. The pad byte is not counted in the chunk's own length: a LIST
    // of three bytes says 3 but takes up four, and a reader that trusts the 3 alone would look for
    // the next tag one byte early.
    if (chunk.bytes.size() % 2) body.push_back(0);
  }
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  PutU32(out, uint32_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// A format chunk; the extensible one carries the sub-format's 16 bytes.
Chunk Format(uint16_t coding, uint16_t channels, uint32_t rate, uint16_t bits,
             const std::vector<uint8_t>& subFormat = {}) {
  // The fields below go out in the fixed order of a WAV format chunk, 16 bytes in the plain form
  // and 40 with a sub-format.
  Chunk chunk{"fmt ", {}};
  PutU16(chunk.bytes, coding);
  PutU16(chunk.bytes, channels);
  PutU32(chunk.bytes, rate);
  // Bytes per second: 44100 * 2 * 16 / 8 = 176400 for 16-bit stereo at 44100.
  PutU32(chunk.bytes, rate * channels * bits / 8);
  // Bytes per frame, 4 for 16-bit stereo. The division rounds down, so the refused 12-bit mono
  // case carries 1 here and the 4-bit one 0.
  PutU16(chunk.bytes, uint32_t(channels * bits / 8));
  PutU16(chunk.bytes, bits);
  if (!subFormat.empty()) {
    // The length of what follows: two bytes of valid bits, four of speaker mask and sixteen of
    // sub-format.
    PutU16(chunk.bytes, 22);
    PutU16(chunk.bytes, bits);
    // A speaker mask of 0 assigns the channels to no particular speakers.
    PutU32(chunk.bytes, 0);
    chunk.bytes.insert(chunk.bytes.end(), subFormat.begin(), subFormat.end());
  }
  return chunk;
}

const std::vector<uint8_t> kPcmSubFormat = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                            0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
// Differs from kPcmSubFormat in the first byte alone, 3 in place of 1, the same numbers as kFloat
// and kPcm.
const std::vector<uint8_t> kFloatSubFormat = {0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                              0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
// Matches kPcmSubFormat up to the last byte, 0x72 in place of 0x71. Its refusal shows that the
// leading bytes alone do not decide the coding.
const std::vector<uint8_t> kUnknownSubFormat = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x72};
// The coding numbers of the format chunk. kExtensible says that the real coding stands in the
// sub-format; kAdpcm appears only among the refused files.
constexpr uint16_t kPcm = 1, kAdpcm = 2, kFloat = 3, kALaw = 6, kMuLaw = 7, kExtensible = 0xFFFE;

// Samples come out as 8-bit unsigned or 16-bit signed, low byte first, so the top two bytes of a
// wider sample are its last two. Floating point is scaled by 32767 and cut toward zero: 0.5 gives
// 16383, 0x3FFF, while -1.5 is held at -32768 and 2 at 32767. The A-law byte 0x2A becomes 0x8200,
// -32256, and the mu-law byte 0x00 becomes 0x8284, -32124.
TEST(WavDecoder, DecodesEachCodingItTakesFromTheFirstDataChunk) {
  const struct {
    const char* what;
    std::vector<uint8_t> file;
    uint16_t format;
    int channels, rate;
    // Raw bytes, not sample values, and whole frames only: six bytes of 16-bit stereo hold one
    // frame of four, and the other two are dropped.
    std::vector<uint8_t> samples;
  } cases[] = {
      {"8 bits mono", Riff({Format(kPcm, 1, 8000, 8), {"data", {0x80, 0xFF, 0x00}}}), AUDIO_U8, 1,
       8000, {0x80, 0xFF, 0x00}},
      {"16 bits stereo, half a frame left over",
       Riff({Format(kPcm, 2, 44100, 16), {"data", {1, 2, 3, 4, 5, 6}}}), AUDIO_S16LSB, 2, 44100,
       {1, 2, 3, 4}},
      {"extensible, plain samples",
       Riff({Format(kExtensible, 1, 22050, 16, kPcmSubFormat), {"data", {1, 2}}}), AUDIO_S16LSB, 1,
       22050, {1, 2}},
      {"24 bits, the top two bytes kept",
       Riff({Format(kPcm, 1, 8000, 24), {"data", {0x11, 0x22, 0x33, 0x44, 0x55, 0x66}}}),
       AUDIO_S16LSB, 1, 8000, {0x22, 0x33, 0x55, 0x66}},
      {"32 bits, the top two bytes kept",
       Riff({Format(kPcm, 1, 8000, 32), {"data", {1, 2, 3, 4}}}), AUDIO_S16LSB, 1, 8000, {3, 4}},
      {"floating point: 0.5, -1 and beyond, 2 held at the top",
       Riff({Format(kFloat, 1, 8000, 32),
             {"data", {0, 0, 0, 0x3F, 0, 0, 0xC0, 0xBF, 0, 0, 0, 0x40}}}),
       AUDIO_S16LSB, 1, 8000, {0xFF, 0x3F, 0x00, 0x80, 0xFF, 0x7F}},
      {"extensible floating point, NaN as silence",
       Riff({Format(kExtensible, 1, 8000, 32, kFloatSubFormat), {"data", {0, 0, 0xC0, 0x7F}}}),
       AUDIO_S16LSB, 1, 8000, {0, 0}},
      // G.711: A-law 0xD5 and mu-law 0xFF are the smallest positive steps,
      // 0x2A and 0x00 the largest negative ones.
      {"A-law", Riff({Format(kALaw, 1, 8000, 8), {"data", {0xD5, 0x2A}}}), AUDIO_S16LSB, 1, 8000,
       {0x08, 0x00, 0x00, 0x82}},
      {"mu-law", Riff({Format(kMuLaw, 1, 8000, 8), {"data", {0xFF, 0x00}}}), AUDIO_S16LSB, 1,
       8000, {0x00, 0x00, 0x84, 0x82}},
      {"an odd chunk and its pad byte before the data",
       Riff({Format(kPcm, 1, 11025, 8), {"LIST", {9, 9, 9}}, {"data", {7}}, {"data", {8, 8}}}),
       AUDIO_U8, 1, 11025, {7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string failure;
    const auto sound = platform::DecodeWavFile(c.file, failure);
    // Stops here on a refusal, as the checks below dereference the result.
    ASSERT_TRUE(sound.has_value()) << failure;
    EXPECT_EQ(sound->format, c.format);
    EXPECT_EQ(sound->channels, c.channels);
    EXPECT_EQ(sound->rate, c.rate);
    EXPECT_EQ(sound->samples, c.samples);
  }
}

// The hand-written file has a correct RIFF length of 12, so only its data chunk is wrong: it
// claims nine bytes and none follow. The longest file holds 10001 one-byte frames at 1000 a
// second, a single frame over ten seconds.
TEST(WavDecoder, RefusesFilesWithTheReason) {
  // Two bytes make whole frames in the 8-bit and 16-bit mono cases, so the data gives no reason of
  // its own for a refusal there.
  const Chunk someData{"data", {0, 0}};
  const struct {
    const char* what;
    std::vector<uint8_t> file;
    const char* failure;
  } cases[] = {
      {"nothing", {}, "not a WAV file, or a chunk runs past its end"},
      {"a chunk past the end",
       {'R', 'I', 'F', 'F', 12, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 9, 0, 0, 0},
       "not a WAV file, or a chunk runs past its end"},
      {"12 bits", Riff({Format(kPcm, 1, 8000, 12), someData}), "unsupported WAV format"},
      {"ADPCM", Riff({Format(kAdpcm, 1, 8000, 4), someData}), "unsupported WAV format"},
      {"64-bit floating point", Riff({Format(kFloat, 1, 8000, 64), {"data", std::vector<uint8_t>(8)}}),
       "unsupported WAV format"},
      {"extensible, an unknown sub-format",
       Riff({Format(kExtensible, 1, 8000, 16, kUnknownSubFormat), someData}),
       "unsupported WAV format"},
      {"no data chunk", Riff({Format(kPcm, 1, 8000, 8)}), "unsupported WAV format"},
      {"no format chunk", Riff({someData}), "unsupported WAV format"},
      {"nine channels", Riff({Format(kPcm, 9, 8000, 8), someData}), "unsupported WAV format"},
      {"ten seconds and a frame",
       Riff({Format(kPcm, 1, 1000, 8), {"data", std::vector<uint8_t>(10001, 0x80)}}),
       "sound longer than the most we play"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string failure;
    EXPECT_FALSE(platform::DecodeWavFile(c.file, failure).has_value());
    // The exact words are compared, so rewording a reason in the decoder means changing it here
    // too.
    EXPECT_EQ(failure, c.failure);
  }
}

}  // namespace
