// HelperStringConverter: magnitude suffixes and fixed-point text, rounded on the float's
// exact binary value (printf would round halves to even, and is slower besides).
#include "core/HelperStringConverter.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/NumberFormat.h"

namespace {

const char* const kSuffixes[] = {"", "K", "M", "B", "T", "aa", "ab", "ac", "ad", "ae", "af", "ag"};
constexpr int kLastSuffix = 11;

// 0.001f to the power of each suffix index, in double and then rounded to float. Built on
// first use, so labels formatted during static initialisation see it too.
const std::array<float, kLastSuffix + 1>& Scales() {
  static const std::array<float, kLastSuffix + 1> scales = [] {
    std::array<float, kLastSuffix + 1> s{};
    for (int i = 0; i <= kLastSuffix; ++i) s[i] = static_cast<float>(std::pow(static_cast<double>(0.001f), i));
    return s;
  }();
  return scales;
}

// The device's, which is the player's locale's (a comma in Russian), not the C library's.
char DecimalPoint() { return NumberFormat::DecimalSeparator(); }

// Appends a finite, non-negative value with `decimals` (0 to 2) decimals. The float is
// m * 2^-shift exactly, with m below 2^24, so m * 10^decimals fits 64 bits and the
// remainder of the shift decides the rounding: halves (and above) go up, away from zero.
void AppendFixed(std::string& out, float value, int decimals) {
  static const std::uint64_t kPowers[] = {1, 10, 100};
  int exponent = 0;
  const float fraction = std::frexp(value, &exponent);  // value = fraction * 2^exponent
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 24));
  const int shift = 24 - exponent;

  if (shift <= 0) {
    // A whole number of 2^24 or more: printf writes it exactly, and there is no fraction.
    char digits[48];
    std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(value));
    out += digits;
    if (decimals > 0) {
      out += DecimalPoint();
      out.append(static_cast<std::size_t>(decimals), '0');
    }
    return;
  }

  const std::uint64_t scaled = mantissa * kPowers[decimals];
  std::uint64_t rounded = 0;
  if (shift < 64) {
    rounded = scaled >> shift;
    const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
    if (remainder >= (std::uint64_t{1} << (shift - 1))) ++rounded;
  }
  // else: below 2^-40, far under half of the last decimal kept.

  const std::uint64_t whole = rounded / kPowers[decimals];
  out += std::to_string(whole);
  if (decimals > 0) {
    const std::uint64_t part = rounded % kPowers[decimals];
    out += DecimalPoint();
    if (decimals == 2 && part < 10) out += '0';
    out += std::to_string(part);
  }
}

}  // namespace

std::string HelperStringConverter::GetStringFromFloat(float DigitValue) {
  if (DigitValue == 0.0f || std::isnan(DigitValue)) return "0";
  std::string text;
  if (DigitValue < 0.0f) text += '-';
  const float v = std::fabs(DigitValue);
  if (std::isinf(v)) return text + "\u221E";

  // Finite and non-zero: the logarithm lies within about [-45.2, 38.6], so the cast is safe.
  const int e = static_cast<int>(std::trunc(std::log10(static_cast<double>(v))));
  if (e <= -3) {
    AppendFixed(text, 0.0f, 2);
    return text;
  }
  if (e <= 2) {
    AppendFixed(text, v, 2);
    return text;
  }

  int index = e / 3;
  int decimals;
  if (index > kLastSuffix) {
    index = kLastSuffix;
    decimals = 0;
  } else {
    const int remainder = e % 3;
    decimals = remainder == 2 ? 0 : remainder == 1 ? 1 : 2;
  }
  AppendFixed(text, v * Scales()[index], decimals);
  text += kSuffixes[index];
  return text;
}
