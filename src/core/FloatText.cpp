#include "core/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string ShortestFloatText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[48];
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  // snprintf follows the C numeric locale; the text is for machines and logs.
  for (char* p = buf; *p; ++p)
    if (*p == ',') *p = '.';
  return buf;
}
