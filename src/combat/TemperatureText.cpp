// Fixed one-decimal formatting done by hand: printf would round exact halves to even and
// follows the C locale's separator.
#include "combat/TemperatureText.h"

#include <cmath>
#include <cstdio>

std::string TemperatureText(float degrees) {
  const double value = degrees;
  // A float times ten is exact in a double, so the rounding sees the float's true value.
  const double tenths = std::round(value * 10.0);
  char buffer[64];
  if (!std::isfinite(value) || std::fabs(tenths) > 9.0e15) {
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
  } else {
    const long long t = static_cast<long long>(std::fabs(tenths));
    // A negative value that rounds to nothing keeps its sign ("-0.0"), as the shown
    // change is still a cooling.
    std::snprintf(buffer, sizeof buffer, "%s%lld.%lld", std::signbit(value) ? "-" : "", t / 10, t % 10);
  }
  return std::string(buffer) + "°C";
}
