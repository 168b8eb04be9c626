// OptionValues: the numbers the designer tools read from their options, strictly: plain
// decimal digits (a decimal point for fractions), nothing before or after, within a range.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

// A whole number from `min` to `max`.
inline bool ParseWholeOption(const std::string& text, std::uint64_t min, std::uint64_t max, std::uint64_t& out) {
  if (text.empty() || text.size() > 20) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  errno = 0;
  const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
  if (errno == ERANGE || v < min || v > max) return false;
  out = v;
  return true;
}

// A decimal number from `min` to `max` ("2", "0.5", "12.25").
inline bool ParseDecimalOption(const std::string& text, double min, double max, double& out) {
  if (text.empty() || text.size() > 32) return false;
  int points = 0, digits = 0;
  for (char c : text) {
    if (c == '.') {
      ++points;
    } else if (c >= '0' && c <= '9') {
      ++digits;
    } else {
      return false;
    }
  }
  if (points > 1 || digits == 0) return false;
  const double v = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(v) || v < min || v > max) return false;
  out = v;
  return true;
}
