#include "platform/wav_file.h"

#include <SDL.h>

#include <array>
#include <cstring>

#include "platform/backend.h"
#include "platform/files.h"

namespace platform {
namespace {

constexpr size_t kMaxWavFileBytes = 64u << 20;
constexpr size_t kRiffHeaderBytes = 12;
constexpr size_t kChunkHeaderBytes = 8;
constexpr uint32_t kMinFormatBytes = 16;
constexpr uint16_t kMaxChannels = 8;
constexpr uint32_t kMinRate = 1000;
constexpr uint32_t kMaxRate = 384000;
constexpr char16_t kUnmappable = u'?';
constexpr char32_t kReplacement = 0xFFFD;

// UTF-16 of the Windows-1252 bytes 0x80 to 0x9F. The five bytes the code page
// leaves undefined map to the control character of the same value.
constexpr std::array<char16_t, 32> kHighBytes = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t WideFromByte(uint8_t byte) {
  if (byte < 0x80 || byte >= 0xA0) return byte;
  return kHighBytes[byte - 0x80];
}

char ByteFromWide(char16_t wide) {
  if (wide < 0x80 || (wide >= 0xA0 && wide < 0x100)) return static_cast<char>(wide);
  for (size_t i = 0; i < kHighBytes.size(); ++i) {
    if (kHighBytes[i] == wide) return static_cast<char>(0x80 + i);
  }
  return static_cast<char>(kUnmappable);
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// The file system's names are UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8FromWide(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      AppendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[++i]) - 0xDC00));
    } else {
      AppendUtf8(out, IsHighSurrogate(c) || IsLowSurrogate(c) ? kReplacement : char32_t(c));
    }
  }
  return out;
}

std::string Windows1252FromWide(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char16_t c : text) out += ByteFromWide(c);
  return out;
}

std::string JoinPath(const std::u16string& directory, const std::u16string& fileName) {
  std::string path = Utf8FromWide(directory);
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  return NativePath((path + Utf8FromWide(fileName)).c_str());
}

}  // namespace

// ---- WAV files ----

namespace {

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
  if (file.size() < kRiffHeaderBytes || !IsTag(file, 0, "RIFF") || !IsTag(file, 8, "WAVE")) {
    return std::nullopt;
  }
  const uint32_t riffBytes = *ReadU32(file, 4);
  if (riffBytes > file.size() - kChunkHeaderBytes) return std::nullopt;
  const size_t end = kChunkHeaderBytes + riffBytes;
  RiffLayout layout;
  for (size_t offset = kRiffHeaderBytes; offset + kChunkHeaderBytes <= end;) {
    const uint32_t chunkBytes = *ReadU32(file, offset + 4);
    if (chunkBytes > end - offset - kChunkHeaderBytes) return std::nullopt;
    if (IsTag(file, offset, "fmt ") && layout.formatBytes == 0) {
      layout.formatOffset = offset + kChunkHeaderBytes;
      layout.formatBytes = chunkBytes;
    }
    if (IsTag(file, offset, "data")) layout.hasData = true;
    offset += kChunkHeaderBytes + chunkBytes + (chunkBytes & 1);
  }
  return layout;
}

bool FormatIsSane(const std::vector<uint8_t>& file, const RiffLayout& layout) {
  if (layout.formatBytes < kMinFormatBytes || !layout.hasData) return false;
  const uint16_t channels = *ReadU16(file, layout.formatOffset + 2);
  const uint32_t rate = *ReadU32(file, layout.formatOffset + 4);
  const uint16_t bits = *ReadU16(file, layout.formatOffset + 14);
  return channels >= 1 && channels <= kMaxChannels && rate >= kMinRate && rate <= kMaxRate &&
         bits > 0;
}

std::optional<WavSound> Decode(const std::vector<uint8_t>& file) {
  SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (stream == nullptr) return std::nullopt;
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(stream, 1, &spec, &buffer, &length) == nullptr) return std::nullopt;
  WavSound sound{spec.format, spec.channels, spec.freq,
                 std::vector<uint8_t>(buffer, buffer + length)};
  SDL_FreeWAV(buffer);
  return sound;
}

}  // namespace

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
  std::string name = Windows1252FromWide(wideName);
  if (backend::Refuses("audio.load", name.c_str())) return std::nullopt;
  auto sound = LoadWavFile(JoinPath(loader->directory, wideName));
  if (!sound) return std::nullopt;
  return LoadedWav{std::move(name), std::move(*sound)};
}

OwnedLoader CreateLoader() {
  if (backend::Refuses("audio.loader")) return nullptr;
  return OwnedLoader(new AudioLoaderObject{});
}

void AudioObjectDeleter::operator()(AudioLoaderObject* loader) const { delete loader; }

Result SetSearchDirectory(AudioLoaderObject* loader, const WideChar* directory,
                          bool /*clearCache*/) {
  if (loader == nullptr || directory == nullptr) return kInvalidArgument;
  loader->directory = directory;
  return kOk;
}

Result MultiByteToWideChar(const char* text, WideChar* buffer, int capacity) {
  if (text == nullptr || buffer == nullptr) return kInvalidArgument;
  const size_t needed = std::strlen(text) + 1;
  if (capacity <= 0 || needed > static_cast<size_t>(capacity)) return kBufferTooSmall;
  for (size_t i = 0; i < needed; ++i) buffer[i] = WideFromByte(static_cast<uint8_t>(text[i]));
  return static_cast<Result>(needed);
}

}  // namespace platform
