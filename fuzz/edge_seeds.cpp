// Writes small edge files into <dir>/bmp, <dir>/wav and <dir>/cur: every
// depth and coding the readers accept, the codings they refuse (ADPCM
// sounds), and the corner cases they must turn away, as a start for the
// fuzzers beside the game's own data.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Keeps the low 16 bits and writes the low byte first whatever the host's byte order: 0x1234
// becomes 34 12.
void PutU16(Bytes& out, uint32_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}

// Low half first, so the four bytes come out little-endian; a negative number cast by the caller
// is stored in two's complement.
void PutU32(Bytes& out, uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

// Copies exactly four characters without the terminator, so a tag must have at least four.
void PutTag(Bytes& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

void Write(const std::filesystem::path& path, const Bytes& bytes) {
  // The output stream does not create folders, so the parent must exist before it opens.
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps 0x0A bytes from being expanded to line ends on Windows.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// ---- BMP ----

struct BmpShape {
  int32_t width;
  int32_t height;  // negative: rows top down
  uint16_t bits;
  uint32_t compression = 0;
  uint32_t colours = 0;
};

Bytes Bmp(const BmpShape& shape) {
  // Widened to 64 bits before the sign is turned, since the lowest 32-bit height has no positive
  // counterpart; -2 gives 2 rows.
  const uint32_t rows = uint32_t(shape.height < 0 ? -int64_t{shape.height} : shape.height);
  // BMP rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, rounded up to 3
  // words or 12 bytes.
  const uint32_t rowBytes = (uint32_t(shape.width) * shape.bits + 31) / 32 * 4;
  // Compression 3 puts three 32-bit channel masks behind the header, which pushes the pixels back
  // by 12 bytes.
  const uint32_t masks = shape.compression == 3 ? 12 : 0;
  // 54 is the 14-byte file header plus the 40-byte info header; with a two-colour palette the
  // pixels start at 62.
  const uint32_t offset = 54 + masks + shape.colours * 4;
  Bytes out = {'B', 'M'};
  PutU32(out, offset + rowBytes * rows);
  PutU32(out, 0);
  PutU32(out, offset);
  PutU32(out, 40);
  PutU32(out, uint32_t(shape.width));
  PutU32(out, uint32_t(shape.height));
  PutU16(out, 1);
  PutU16(out, shape.bits);
  PutU32(out, shape.compression);
  PutU32(out, rowBytes * rows);
  PutU32(out, 2835);
  PutU32(out, 2835);
  PutU32(out, shape.colours);
  PutU32(out, 0);
  if (masks) {
    // Red, green and blue masks of a 5-6-5 pixel.
    PutU32(out, 0xF800);
    PutU32(out, 0x07E0);
    PutU32(out, 0x001F);
  }
  for (uint32_t i = 0; i < shape.colours; ++i) PutU32(out, i * 0x010305u);
  for (uint32_t i = 0; i < rowBytes * rows; ++i) out.push_back(uint8_t(i * 37));
  return out;
}

void WriteBmps(const std::filesystem::path& dir) {
  Write(dir / "1bit.bmp", Bmp({8, 8, 1, 0, 2}));
  Write(dir / "4bit.bmp", Bmp({5, 3, 4, 0, 16}));
  Write(dir / "8bit.bmp", Bmp({3, 3, 8, 0, 256}));
  Write(dir / "16bit_bitfields.bmp", Bmp({4, 4, 16, 3}));
  Write(dir / "24bit_top_down.bmp", Bmp({3, -2, 24}));
  Write(dir / "32bit.bmp", Bmp({2, 2, 32}));
  Bytes lowestHeight = Bmp({2, 1, 24});
  // Bytes 22 to 25 hold the height, low byte first, so this stores the lowest 32-bit integer. It
  // is patched in afterwards because Bmp sizes the pixels from the height: 8 bytes times 2^31 rows
  // would wrap to 0 and leave none.
  for (int i = 0; i < 4; ++i) lowestHeight[22 + i] = i == 3 ? 0x80 : 0;
  Write(dir / "height_int_min.bmp", lowestHeight);
  Bytes offsetInHeaders = Bmp({2, 2, 24});
  // Low byte of the pixel offset: 54 becomes 20, inside the info header that starts at byte 14.
  offsetInHeaders[10] = 20;
  Write(dir / "offset_in_headers.bmp", offsetInHeaders);
}

// ---- WAV ----

struct WavShape {
  uint16_t tag;
  uint16_t channels;
  uint32_t rate;
  uint16_t bits;
  // Bytes per sample frame, or per compressed block for ADPCM; must not be 0 for tag 2, where Wav
  // divides by it.
  uint16_t blockAlign;
  Bytes extension;  // after cbSize
  uint32_t dataBytes;
};

Bytes Wav(const WavShape& shape) {
  Bytes format;
  PutU16(format, shape.tag);
  PutU16(format, shape.channels);
  PutU32(format, shape.rate);
  PutU32(format, shape.rate * shape.blockAlign);
  PutU16(format, shape.blockAlign);
  PutU16(format, shape.bits);
  // Plain PCM ends after 16 bytes; the other tags add a 2-byte extension size and the extension,
  // so the MS ADPCM chunk is 18 + 32 = 50 bytes.
  if (shape.tag != 1) {
    PutU16(format, uint32_t(shape.extension.size()));
    format.insert(format.end(), shape.extension.begin(), shape.extension.end());
  }
  Bytes out;
  PutTag(out, "RIFF");
  // Counts all that follows this field: the WAVE tag, two 8-byte chunk headers, their contents and
  // the pad byte. 500 bytes of PCM give 4 + 8 + 16 + 8 + 500 = 536.
  PutU32(out, uint32_t(4 + 8 + format.size() + 8 + shape.dataBytes + (shape.dataBytes & 1)));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, uint32_t(format.size()));
  out.insert(out.end(), format.begin(), format.end());
  PutTag(out, "data");
  PutU32(out, shape.dataBytes);
  constexpr uint16_t kMsAdpcm = 2;
  for (uint32_t i = 0; i < shape.dataBytes; ++i) {
    // An MS ADPCM block starts with its predictor's index, 0 to 6.
    const bool predictor = shape.tag == kMsAdpcm && i % shape.blockAlign == 0;
    // The i / 7 term keeps the pattern from simply repeating every 256 bytes.
    out.push_back(predictor ? 0 : uint8_t(i * 29 + i / 7));
  }
  // RIFF chunks start on even offsets; the pad byte counts in the RIFF size but not in the chunk's
  // own.
  if (shape.dataBytes & 1) out.push_back(0);
  return out;
}

Bytes ImaExtension() {
  Bytes out;
  // One sample sits in the 4-byte block header and two in each remaining byte: 1 + 252 * 2 = 505.
  // It holds for mono blocks of 256 bytes only.
  PutU16(out, 505);  // samples per 256-byte block
  return out;
}

Bytes MsAdpcmExtension() {
  static const int16_t kCoefficients[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                              {240, 0}, {460, -208}, {392, -232}};
  Bytes out;
  // The 7-byte mono header carries two samples: 2 + 249 * 2 = 500.
  PutU16(out, 500);  // samples per 256-byte block
  PutU16(out, 7);
  for (const auto& pair : kCoefficients) {
    // Negative coefficients keep their two's complement bits: -256 is written as 0xFF00.
    PutU16(out, uint16_t(pair[0]));
    PutU16(out, uint16_t(pair[1]));
  }
  return out;
}

Bytes ExtensiblePcmExtension() {
  // The PCM sub-format: GUID 00000001-0000-0010-8000-00AA00389B71.
  const uint8_t kPcmGuid[] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                              0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  Bytes out;
  PutU16(out, 16);  // valid bits
  PutU32(out, 3);   // front left and right
  out.insert(out.end(), std::begin(kPcmGuid), std::end(kPcmGuid));
  return out;
}

void WriteWavs(const std::filesystem::path& dir) {
  Write(dir / "u8_mono_1000hz.wav", Wav({1, 1, 1000, 8, 1, {}, 500}));
  Write(dir / "s16_stereo_48k.wav", Wav({1, 2, 48000, 16, 4, {}, 960}));
  Write(dir / "s24_mono.wav", Wav({1, 1, 22050, 24, 3, {}, 300}));
  Write(dir / "float_mono.wav", Wav({3, 1, 8000, 32, 4, {}, 400}));
  Write(dir / "alaw.wav", Wav({6, 1, 8000, 8, 1, {}, 400}));
  Write(dir / "mulaw.wav", Wav({7, 2, 8000, 8, 2, {}, 400}));
  Write(dir / "ima_adpcm.wav", Wav({0x11, 1, 22050, 4, 256, ImaExtension(), 512}));
  Write(dir / "ms_adpcm.wav", Wav({2, 1, 22050, 4, 256, MsAdpcmExtension(), 512}));
  Write(dir / "extensible_s16.wav", Wav({0xFFFE, 2, 44100, 16, 4, ExtensiblePcmExtension(), 400}));
}

// ---- CUR ----

Bytes Cursor(uint8_t side, uint16_t bits) {
  const uint32_t colours = bits <= 8 ? (1u << bits) : 0;
  const uint32_t stride = (uint32_t(side) * bits + 31) / 32 * 4;
  // The 1-bit mask has its own padded rows: 16 pixels take 2 bytes, stored as 4.
  const uint32_t maskStride = (uint32_t(side) + 31) / 32 * 4;
  const uint32_t pictureBytes = 40 + colours * 4 + (stride + maskStride) * side;
  Bytes out;
  PutU16(out, 0);
  PutU16(out, 2);
  PutU16(out, 1);
  // 256 colours do not fit the byte and become 0.
  out.insert(out.end(), {side, side, uint8_t(colours), 0});
  // The hotspot is the middle of the picture, 8, 8 for side 16.
  PutU16(out, side / 2);
  PutU16(out, side / 2);
  PutU32(out, pictureBytes);
  // The picture follows the 6-byte file header and a single 16-byte directory entry.
  PutU32(out, 22);
  PutU32(out, 40);
  PutU32(out, side);
  // The height in a cursor's info header covers the colour rows and the mask rows together, hence
  // twice the side.
  PutU32(out, uint32_t(side) * 2);
  PutU16(out, 1);
  PutU16(out, bits);
  // The last 24 bytes of the 40-byte info header, from compression to important colours.
  for (int i = 0; i < 6; ++i) PutU32(out, 0);
  for (uint32_t i = 0; i < colours; ++i) PutU32(out, i * 0x030507u);
  for (uint32_t i = 0; i < stride * side; ++i) out.push_back(uint8_t(i * 13));
  for (uint32_t i = 0; i < maskStride * side; ++i) out.push_back(uint8_t(i % 3 ? 0x0F : 0xF0));
  return out;
}

void WriteCursors(const std::filesystem::path& dir) {
  for (const uint16_t bits : {1, 4, 8, 24, 32}) {
    Write(dir / (std::to_string(bits) + "bit.cur"), Cursor(16, bits));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " <corpus folder>\n";
    return 2;
  }
  const std::filesystem::path root = argv[1];
  WriteBmps(root / "bmp");
  WriteWavs(root / "wav");
  WriteCursors(root / "cur");
  return 0;
}
