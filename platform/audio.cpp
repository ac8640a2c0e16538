#include "platform/audio.h"

#include "platform/internal/backend.h"
#include "platform/internal/wav_file.h"

namespace platform {

void AudioObjectDeleter::operator()(AudioPerformanceObject* performance) const {
  if (performance != nullptr) backend::DestroyPerformance(performance);
}

void AudioObjectDeleter::operator()(AudioLoaderObject* loader) const { delete loader; }

void AudioObjectDeleter::operator()(AudioSegmentObject* segment) const {
  if (segment != nullptr) backend::DestroySegment(segment);
}

}  // namespace platform
