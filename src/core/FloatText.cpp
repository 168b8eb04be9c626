#include "core/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string ShortestFloatText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  int precision = 1;
  for (; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  // %g writes 100 as "1e+02"; within ordinary magnitudes write the same digits plainly.
  const double magnitude = std::fabs(static_cast<double>(value));
  if (std::strchr(buf, 'e') && magnitude >= 1e-5 && magnitude < 1e15) {
    const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    const int decimals = precision - 1 - exponent > 0 ? precision - 1 - exponent : 0;
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(value));
  }
  // snprintf follows the C numeric locale; the text is for machines and logs.
  for (char* p = buf; *p; ++p)
    if (*p == ',') *p = '.';
  return buf;
}
