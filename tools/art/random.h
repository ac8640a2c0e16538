// A small seeded generator, so textures come out the same on every run.
#pragma once

#include <cstdint>

namespace art {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed * 2862933555777941757ull + 3037000493ull) {}

  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<std::uint32_t>(state_ >> 16);
  }
  // Uniform in [0, 1).
  double Unit() { return (Next() & 0xFFFFFFu) / static_cast<double>(0x1000000u); }
  double Range(double low, double high) { return low + (high - low) * Unit(); }
  int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint32_t>(bound)); }

 private:
  std::uint64_t state_;
};

}  // namespace art
