// The three sound effects, synthesised as samples in -1 … 1 at kSampleRate.
#pragma once

#include <vector>

namespace art {

std::vector<double> ShotSound();    // about 0.3 s: a noise burst with a punchy decay
std::vector<double> EmptySound();   // about 0.1 s: a dry click
std::vector<double> ReloadSound();  // about 0.5 s: two mechanical clacks

}  // namespace art
