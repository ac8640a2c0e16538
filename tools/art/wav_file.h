// RIFF WAVE files: PCM, 16 bits, mono.
#pragma once

#include <vector>

#include "byte_writer.h"

namespace art {

inline constexpr int kSampleRate = 22050;

// Samples in -1 … 1; louder values are clipped.
Bytes EncodeWav(const std::vector<double>& samples, int sampleRate = kSampleRate);

}  // namespace art
