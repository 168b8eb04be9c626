// Saturating: additions to the player's counts and money that stop at the ends of their
// type instead of wrapping or reaching infinity. A save carries these values from one
// session to the next, so one overflow would otherwise be stored and shown for good.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// a + b within int32: a sum past either end stays at that end.
inline std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  // b may be near the int64 ends itself; clamp it first so the sum cannot overflow.
  const std::int64_t step = std::clamp(b, 2 * lo, 2 * hi);
  return static_cast<std::int32_t>(std::clamp(static_cast<std::int64_t>(a) + step, lo, hi));
}

// a + b for money: a finite sum, the largest float at most. A NaN amount adds nothing.
inline float SaturatingAdd(float a, float b) {
  const float sum = a + b;
  if (std::isnan(sum)) return std::isnan(a) ? 0.0f : a;
  constexpr float most = std::numeric_limits<float>::max();
  return std::clamp(sum, -most, most);
}
