// FloatBits: a float's 32 bits and back, for stores that must keep every float exactly
// (-0.0 and NaN payloads included). memcpy, because the web toolchain's library has no
// std::bit_cast.
#pragma once

#include <cstdint>
#include <cstring>

inline std::uint32_t BitsOf(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

inline float FloatOfBits(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
