// The audio calls that both backends share.
#include "platform/audio.h"

#include <utility>

#include "platform/internal/backend.h"
#include "platform/internal/wav_file.h"

namespace platform {

// Both failure exits come before segment is touched, so the caller keeps its old sound when
// loading fails.
Result LoadSegmentFromFile(AudioLoaderObject* loader, const WideChar* fileName,
                           OwnedSegment& segment) {
  auto loaded = LoadFromSearchDirectory(loader, fileName);
  if (!loaded) return kNotFound;
  OwnedSegment created = backend::CreateSegment(std::move(*loaded));
  if (created == nullptr) return kNotFound;
  // Move assignment destroys the segment held before through AudioObjectDeleter, which also ends
  // that segment's playbacks.
  segment = std::move(created);
  return kOk;
}

void AudioObjectDeleter::operator()(AudioPerformanceObject* performance) const {
  if (performance != nullptr) backend::DestroyPerformance(performance);
}

// Deleting a null pointer does nothing, so no test is needed here.
void AudioObjectDeleter::operator()(AudioLoaderObject* loader) const { delete loader; }

void AudioObjectDeleter::operator()(AudioSegmentObject* segment) const {
  if (segment != nullptr) backend::DestroySegment(segment);
}

}  // namespace platform
