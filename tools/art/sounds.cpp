/*
 * Synthesises the game's three sound effects from seeded noise and decaying sine waves. Each
 * starts as silence of a fixed length; the shot then computes every sample itself, while the click
 * and the reload mix metallic ticks into the silence. Filters and generators carry state from
 * sample to sample, so the order of the draws is part of the sound.
 */
#include "sounds.h"

#include <cmath>
#include <numbers>

#include "random.h"
#include "wav_file.h"

namespace art {
namespace {

constexpr double kShotSeconds = 0.32;
constexpr double kClickSeconds = 0.1;
constexpr double kReloadSeconds = 0.5;

std::vector<double> Silence(double seconds) {
  return std::vector<double>(static_cast<std::size_t>(seconds * kSampleRate), 0.0);
}

double TimeOf(std::size_t index) { return static_cast<double>(index) / kSampleRate; }

// A one-pole low-pass: smaller weights give darker sound.
class LowPass {
 public:
  explicit LowPass(double weight) : weight_(weight) {}
  // Each call moves the state a fraction of the way to the input: with weight 0.45, a steady input
  // of 1 gives 0.45, then 0.6975. Use one filter per noise stream, fed in time order.
  double operator()(double input) { return state_ += weight_ * (input - state_); }

 private:
  double weight_;
  double state_ = 0;
};

// A short metallic tick at `start` seconds: a noise click plus a ringing partial.
void AddClack(std::vector<double>& samples, Random& random, double start, double pitch,
              double loudness) {
  LowPass tone(0.45);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = TimeOf(i) - start;
    // Skipped samples draw no random numbers. By 0.06 s the ring has decayed to under 1 % of its
    // start, so the cut is not heard as a click.
    if (t < 0 || t > 0.06) continue;
    const double noise = tone(random.Range(-1, 1)) * std::exp(-t / 0.004);
    const double ring = std::sin(2 * std::numbers::pi * pitch * t) * std::exp(-t / 0.012) * 0.5;
    // Added, not assigned, so overlapping ticks mix.
    samples[i] += loudness * (noise + ring);
  }
}

}  // namespace

std::vector<double> ShotSound() {
  std::vector<double> samples = Silence(kShotSeconds);
  Random random(101);
  LowPass body(0.18);
  LowPass crack(0.7);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = TimeOf(i);
    const double noise = random.Range(-1, 1);
    // The pitch falls: the phase (90 - 120t)t gives a momentary frequency of 90 - 240t, which is
    // 90 Hz at the start and about 76 Hz after 0.06 s.
    const double boom = std::sin(2 * std::numbers::pi * (90 - 120 * t) * t) * std::exp(-t / 0.06);
    // Fades in over 1.5 ms, so the sound starts from zero instead of with a jump.
    const double attack = std::min(1.0, t / 0.0015);
    samples[i] = attack * (0.9 * crack(noise) * std::exp(-t / 0.012) +
                           1.6 * body(noise) * std::exp(-t / 0.07) + 0.45 * boom);
  }
  return samples;
}

std::vector<double> EmptySound() {
  std::vector<double> samples = Silence(kClickSeconds);
  Random random(103);
  AddClack(samples, random, 0.004, 2400, 0.7);
  return samples;
}

std::vector<double> ReloadSound() {
  std::vector<double> samples = Silence(kReloadSeconds);
  Random random(107);
  AddClack(samples, random, 0.03, 1300, 0.8);  // magazine seated
  AddClack(samples, random, 0.05, 900, 0.4);
  AddClack(samples, random, 0.30, 1700, 0.9);  // slide released
  AddClack(samples, random, 0.315, 1100, 0.5);
  return samples;
}

}  // namespace art
