/*
 * Loads WAV files for the game's audio loader and converts the names that lead to them. A load
 * asks the backend whether to refuse, joins the loader's directory and the file name, reads the
 * whole file, checks its chunks and format, and then lets SDL decode it. The checks come in that
 * order because each relies on the one before: the format fields are read at an offset that the
 * chunk walk has found to lie inside the file. A failure at any step gives an empty result without
 * saying which step it was.
 */
#include "platform/internal/wav_file.h"

#include <SDL.h>

#include <array>
#include <cstring>

#include "platform/internal/backend.h"
#include "platform/internal/files.h"
#include "platform/internal/text_encoding.h"

namespace platform {
namespace {

// 64 MiB; a size up to this fits the int that Decode casts it to.
constexpr size_t kMaxWavFileBytes = 64u << 20;
constexpr size_t kRiffHeaderBytes = 12;
constexpr size_t kChunkHeaderBytes = 8;
// Reaches just past the last field FormatIsSane reads, the two bytes at offset 14.
constexpr uint32_t kMinFormatBytes = 16;
constexpr uint16_t kMaxChannels = 8;
constexpr uint32_t kMinRate = 1000;
constexpr uint32_t kMaxRate = 384000;

// Converts each UTF-16 unit by itself, so a character made of a surrogate pair goes through as
// two.
std::string Windows1252FromWide(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char16_t c : text) out += Utf16ToWindows1252(c);
  return out;
}

// Adds a separator unless the directory ends in one: "snd" and "a.wav" give "snd\a.wav" before
// NativePath. An empty directory gets none, so the name stays relative.
std::string JoinPath(const std::u16string& directory, const std::u16string& fileName) {
  std::string path = Utf16ToUtf8(directory);
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  return NativePath((path + Utf16ToUtf8(fileName)).c_str());
}

}  // namespace

// ---- WAV files ----

namespace {

// The offset is that of the format chunk's contents, past its header. A formatBytes of 0 means no
// format chunk was found.
struct RiffLayout {
  size_t formatOffset = 0;
  uint32_t formatBytes = 0;
  bool hasData = false;
};

bool IsTag(const std::vector<uint8_t>& file, size_t offset, const char* tag) {
  return offset + 4 <= file.size() && std::memcmp(file.data() + offset, tag, 4) == 0;
}

// Walks the chunks inside the RIFF chunk; nothing when any chunk, the RIFF
// chunk itself included, claims more bytes than the file holds.
std::optional<RiffLayout> ReadRiffLayout(const std::vector<uint8_t>& file) {
  // The size test comes first: it keeps the read at offset 4 inside the file and the subtraction
  // below from wrapping.
  if (file.size() < kRiffHeaderBytes || !IsTag(file, 0, "RIFF") || !IsTag(file, 8, "WAVE")) {
    return std::nullopt;
  }
  const uint32_t riffBytes = *ReadU32(file, 4);
  // The RIFF size leaves out its own 8-byte header: a 44-byte file may claim up to 36. Bytes after
  // the claimed end are ignored.
  if (riffBytes > file.size() - kChunkHeaderBytes) return std::nullopt;
  const size_t end = kChunkHeaderBytes + riffBytes;
  RiffLayout layout;
  for (size_t offset = kRiffHeaderBytes; offset + kChunkHeaderBytes <= end;) {
    const uint32_t chunkBytes = *ReadU32(file, offset + 4);
    // Compared by subtraction, which the loop condition keeps from wrapping, so a huge claimed
    // size cannot overflow a sum.
    if (chunkBytes > end - offset - kChunkHeaderBytes) return std::nullopt;
    // The first format chunk with contents counts; later ones are passed over.
    if (IsTag(file, offset, "fmt ") && layout.formatBytes == 0) {
      layout.formatOffset = offset + kChunkHeaderBytes;
      layout.formatBytes = chunkBytes;
    }
    if (IsTag(file, offset, "data")) layout.hasData = true;
    // Chunks start at even offsets, so an odd one is followed by a pad byte: 5 bytes of contents
    // advance by 8 + 5 + 1 = 14. If the last chunk lacks its pad byte, the offset passes the end
    // and the loop stops.
    offset += kChunkHeaderBytes + chunkBytes + (chunkBytes & 1);
  }
  return layout;
}

bool FormatIsSane(const std::vector<uint8_t>& file, const RiffLayout& layout) {
  // Must precede the reads below, which need 16 bytes of format chunk.
  if (layout.formatBytes < kMinFormatBytes || !layout.hasData) return false;
  const uint16_t channels = *ReadU16(file, layout.formatOffset + 2);
  const uint32_t rate = *ReadU32(file, layout.formatOffset + 4);
  const uint16_t bits = *ReadU16(file, layout.formatOffset + 14);
  return channels >= 1 && channels <= kMaxChannels && rate >= kMinRate && rate <= kMaxRate &&
         bits > 0;
}

std::optional<WavSound> Decode(const std::vector<uint8_t>& file) {
  // The stream reads straight from the vector without copying it, so the file must outlive it.
  SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (stream == nullptr) return std::nullopt;
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 makes SDL close the stream, on failure as well, so no path here has to.
  if (SDL_LoadWAV_RW(stream, 1, &spec, &buffer, &length) == nullptr) return std::nullopt;
  // Copies the samples out before SDL's buffer is freed.
  WavSound sound{spec.format, spec.channels, spec.freq,
                 std::vector<uint8_t>(buffer, buffer + length)};
  SDL_FreeWAV(buffer);
  return sound;
}

}  // namespace

// Whole frames times 1000 over the rate, rounded down: 176400 bytes of 16-bit stereo at 44100 Hz
// are 44100 frames, or 1000 ms. The 64-bit product keeps long sounds from overflowing, and a sound
// without a usable format or rate has length 0.
uint32_t WavSound::LengthMs() const {
  const uint64_t frameBytes = uint64_t(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
  if (frameBytes == 0 || rate <= 0) return 0;
  return static_cast<uint32_t>(samples.size() / frameBytes * 1000 / uint64_t(rate));
}

std::optional<WavSound> LoadWavFile(const std::string& path) {
  const auto file = ReadWholeFile(path, kMaxWavFileBytes);
  if (!file) return std::nullopt;
  const auto layout = ReadRiffLayout(*file);
  if (!layout || !FormatIsSane(*file, *layout)) return std::nullopt;
  return Decode(*file);
}

// ---- Components, the loader and its names ----

// Nothing on our platform needs readying per thread.
Result InitializeAudioComponents() { return kOk; }
void UninitializeAudioComponents() {}

std::optional<LoadedWav> LoadFromSearchDirectory(const AudioLoaderObject* loader,
                                                 const WideChar* fileName) {
  if (loader == nullptr || fileName == nullptr) return std::nullopt;
  const std::u16string wideName = fileName;
  // For the backend's check and the result; the path is built from wideName, so characters
  // Windows-1252 lacks still reach it.
  std::string name = Windows1252FromWide(wideName);
  if (backend::Refuses(headless::kFailAudioLoad, name.c_str())) return std::nullopt;
  auto sound = LoadWavFile(JoinPath(loader->directory, wideName));
  if (!sound) return std::nullopt;
  return LoadedWav{std::move(name), std::move(*sound)};
}

OwnedLoader CreateLoader() {
  if (backend::Refuses(headless::kFailAudioLoader)) return nullptr;
  return OwnedLoader(new AudioLoaderObject{});
}

// The cache flag has no effect, as each load reads its file anew. The directory is not looked up
// here; a wrong one shows when a load fails.
Result SetSearchDirectory(AudioLoaderObject* loader, const WideChar* directory,
                          bool /*clearCache*/) {
  if (loader == nullptr || directory == nullptr) return kInvalidArgument;
  loader->directory = directory;
  return kOk;
}

// Success returns the number of units written, terminator included: "abc" needs a capacity of 4
// and returns 4. With 3 it is refused and the buffer stays untouched.
Result MultiByteToWideChar(const char* text, WideChar* buffer, int capacity) {
  if (text == nullptr || buffer == nullptr) return kInvalidArgument;
  const size_t needed = std::strlen(text) + 1;
  if (capacity <= 0 || needed > static_cast<size_t>(capacity)) return kBufferTooSmall;
  for (size_t i = 0; i < needed; ++i) buffer[i] = Windows1252ToUtf16(static_cast<uint8_t>(text[i]));
  return static_cast<Result>(needed);
}

}  // namespace platform
