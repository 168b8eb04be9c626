// Random: the game's one source of random numbers, seedable so that tests and headless
// runs repeat exactly. The same seed gives the same numbers on every platform.
#pragma once

#include <cstdint>

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed5eedULL) { Seed(seed); }

  void Seed(std::uint64_t seed);

  // Uniform in [a, b], both ends included (a chance test draws Range(0, 100)).
  float Range(float a, float b);
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int RangeInt(int minInclusive, int maxExclusive);
  // Uniform in [0, 1], both ends included.
  float Value();

  std::uint32_t NextUInt32();

 private:
  std::uint32_t s_[4];
};
