// The audio calls that every backend shares.
#include "platform/audio.h"

#include <cstring>
#include <string>
#include <utility>

#include "platform/internal/backend.h"
#include "platform/internal/failure_switches.h"
#include "platform/internal/files.h"
#include "platform/internal/text_encoding.h"
#include "platform/internal/wav_file.h"

namespace platform {
namespace {

std::string Windows1252FromWide(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char16_t c : text) out += Utf16ToWindows1252(c);
  return out;
}

// An empty directory gets no separator, which leaves the bare file name, relative to the working
// directory. "snd" and "a.wav" are joined as "snd\a.wav" before NativePath converts the whole.
std::string JoinPath(const std::u16string& directory, const std::u16string& fileName) {
  std::string path = Utf16ToUtf8(directory);
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  return NativePath((path + Utf16ToUtf8(fileName)).c_str());
}

// Finds `fileName` in the search directory and decodes it. Nothing when the
// loader or name is null, the file fails to load, or the switch
// kFailAudioLoad refuses it.
std::optional<LoadedWav> LoadFromSearchDirectory(const AudioLoaderObject* loader,
                                                 const WideChar* fileName) {
  // Must come before the string is built, since constructing one from a null pointer is undefined.
  if (loader == nullptr || fileName == nullptr) return std::nullopt;
  const std::u16string wideName = fileName;
  // The byte form serves the failure switch and the name kept in LoadedWav; the path is made from
  // the wide text instead.
  std::string name = Windows1252FromWide(wideName);
  const std::string path = JoinPath(loader->directory, wideName);
  if (Refuses(failures::kFailAudioLoad, name.c_str())) {
    ReportLoadFailure(path, "refused by the audio.load failure switch");
    return std::nullopt;
  }
  auto sound = LoadWavFile(path);
  if (!sound) return std::nullopt;
  return LoadedWav{std::move(name), std::move(*sound)};
}

}  // namespace

Result LoadSegmentFromFile(AudioLoaderObject* loader, const WideChar* fileName,
                           OwnedSegment& segment) {
  auto loaded = LoadFromSearchDirectory(loader, fileName);
  if (!loaded) return kNotFound;
  OwnedSegment created = backend::CreateSegment(std::move(*loaded));
  if (created == nullptr) return kNotFound;
  // Assigned only once everything has succeeded, so a failure leaves the caller's segment alone.
  // Any segment held before is destroyed here, which ends its playbacks.
  segment = std::move(created);
  return kOk;
}

void AudioObjectDeleter::operator()(AudioPerformanceObject* performance) const {
  if (performance != nullptr) backend::DestroyPerformance(performance);
}

// The loader is the same type for every backend, so a plain delete will do; performances and
// segments are defined by the backend and have to be destroyed there.
void AudioObjectDeleter::operator()(AudioLoaderObject* loader) const { delete loader; }

void AudioObjectDeleter::operator()(AudioSegmentObject* segment) const {
  if (segment != nullptr) backend::DestroySegment(segment);
}

// Nothing on our platform needs readying per thread.
Result InitializeAudioComponents() { return kOk; }
void UninitializeAudioComponents() {}

OwnedLoader CreateLoader() {
  if (Refuses(failures::kFailAudioLoader)) return nullptr;
  return OwnedLoader(new AudioLoaderObject{});
}

Result SetSearchDirectory(AudioLoaderObject* loader, const WideChar* directory,
                          bool /*clearCache*/) {
  // Only null is refused. A directory that does not exist is accepted here and shows up later as
  // kNotFound from LoadSegmentFromFile.
  if (loader == nullptr || directory == nullptr) return kInvalidArgument;
  loader->directory = directory;
  return kOk;
}

Result MultiByteToWideChar(const char* text, WideChar* buffer, int capacity) {
  if (text == nullptr || buffer == nullptr) return kInvalidArgument;
  // Counts the terminator: "ab" needs 3, so a capacity of 2 is refused and a capacity of 3 returns
  // 3.
  const size_t needed = std::strlen(text) + 1;
  // The sign is tested first, because a negative capacity cast to size_t would become huge and
  // pass as enough room.
  if (capacity <= 0 || needed > static_cast<size_t>(capacity)) return kBufferTooSmall;
  // The cast to uint8_t keeps bytes above 127 from turning negative where char is signed. The loop
  // runs through the terminator, so buffer ends up terminated.
  for (size_t i = 0; i < needed; ++i) buffer[i] = Windows1252ToUtf16(static_cast<uint8_t>(text[i]));
  return static_cast<Result>(needed);
}

}  // namespace platform
