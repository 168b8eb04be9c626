// TextFormat: a small brace-pattern formatter and the fixed-decimal number text, rounding
// as the game's original runtime did (15 significant digits first, then halves up).
#include "localisation/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>

#include "platform/NumberFormat.h"

namespace {
constexpr int kMaxDecimals = 99;
constexpr std::size_t kMaxIndexDigits = 6;

struct Placeholder {
  std::size_t index;
  std::string_view format;  // after ':', empty when none
  std::size_t length;       // of the whole "{...}"
};

// A placeholder at pattern[at] == '{': digits, an optional ":format" without braces, '}'.
std::optional<Placeholder> ParsePlaceholder(std::string_view pattern, std::size_t at) {
  std::size_t i = at + 1;
  std::size_t index = 0;
  const std::size_t digitsStart = i;
  while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') {
    if (i - digitsStart >= kMaxIndexDigits) return std::nullopt;
    index = index * 10 + static_cast<std::size_t>(pattern[i] - '0');
    ++i;
  }
  if (i == digitsStart || i >= pattern.size()) return std::nullopt;
  std::string_view format;
  if (pattern[i] == ':') {
    const std::size_t formatStart = ++i;
    while (i < pattern.size() && pattern[i] != '}' && pattern[i] != '{') ++i;
    if (i >= pattern.size() || pattern[i] != '}') return std::nullopt;
    format = pattern.substr(formatStart, i - formatStart);
  }
  if (pattern[i] != '}') return std::nullopt;
  return Placeholder{index, format, i + 1 - at};
}

// The shared scan; `fill` writes a placeholder's text and returns false to leave it as written.
void FormatInto(std::string& out, std::string_view pattern,
                const std::function<bool(const Placeholder&, std::string&)>& fill) {
  out.clear();
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out.push_back(c);
      i += 2;
      continue;
    }
    if (c == '{') {
      if (const auto p = ParsePlaceholder(pattern, i)) {
        const std::size_t before = out.size();
        if (fill(*p, out)) {
          i += p->length;
          continue;
        }
        out.resize(before);
        out.append(pattern.substr(i, p->length));
        i += p->length;
        continue;
      }
    }
    out.push_back(c);
    ++i;
  }
}

std::string Format(std::string_view pattern, const std::function<bool(const Placeholder&, std::string&)>& fill) {
  std::string out;
  out.reserve(pattern.size() + 16);
  FormatInto(out, pattern, fill);
  return out;
}

// The 15 significant digits printf's "%.14e" gives for a finite v >= 0 (rounded to nearest
// on the exact binary value, ties to even) and the power of ten of the first, in integer
// arithmetic: printf's multi-precision path cost an eighth of a fresh frame, which formats
// the cannon's temperature every frame it cools. False outside the values it covers
// exactly (below 1e-8, from 1e15 up), where printf does it.
bool SignificantDigits(double v, std::string& digits, int& exponent) {
  using Wide = unsigned __int128;
  if (!(v >= 1e-8 && v < 1e15)) return false;
  int binary = 0;
  const double fraction = std::frexp(v, &binary);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));  // v = mantissa * 2^(binary - 53)
  const int shift = 53 - binary;                                                // v = mantissa / 2^shift
  if (shift < 0 || shift > 120) return false;
  // v * 10^scale rounded to a whole number, ties to even.
  const auto scaled = [&](int scale) -> Wide {
    Wide n = mantissa;
    for (int i = 0; i < scale; ++i) n *= 10;
    if (shift == 0) return n;
    const Wide whole = n >> shift;
    const Wide rest = n - (whole << shift), half = Wide{1} << (shift - 1);
    return whole + ((rest > half || (rest == half && (whole & 1))) ? 1 : 0);
  };
  constexpr std::uint64_t kLow = 100000000000000ull, kHigh = 10 * kLow;  // 10^14, 10^15
  int power = static_cast<int>(std::floor(std::log10(v)));
  if (14 - power > 22 || 14 - power < 0) return false;  // 2^53 * 10^22 stays below 2^127
  Wide n = scaled(14 - power);
  if (n >= kHigh && 14 - power > 0) {
    n = scaled(14 - ++power);  // log10 a little low
  } else if (n <= kLow && 14 - power < 22) {
    // A little high, or v just under a power of ten that rounded up to it: one power
    // down is right unless the digits there round up to ten again.
    if (const Wide down = scaled(15 - power); down < kHigh) {
      n = down;
      --power;
    }
  }
  if (n == kHigh) {  // 9.99...95 rounds up to the next power of ten
    n = kLow;
    ++power;
  }
  if (n < kLow || n >= kHigh) return false;
  char text[16];
  auto left = static_cast<std::uint64_t>(n);
  for (int i = 14; i >= 0; --i, left /= 10) text[i] = static_cast<char>('0' + left % 10);
  digits.assign(text, 15);
  exponent = power;
  return true;
}

// Adds one unit in the last place of a string of decimal digits.
void IncrementDigits(std::string& digits) {
  for (std::size_t k = digits.size(); k-- > 0;) {
    if (digits[k] != '9') {
      ++digits[k];
      return;
    }
    digits[k] = '0';
  }
  digits.insert(digits.begin(), '1');
}
}  // namespace

std::string FormatText(std::string_view pattern, const std::vector<std::string>& args) {
  return Format(pattern, [&args](const Placeholder& p, std::string& out) {
    if (p.index >= args.size()) return false;
    out += args[p.index];  // a text takes no number format
    return true;
  });
}

void FormatTextInto(std::string& out, std::string_view pattern, std::initializer_list<std::string_view> args) {
  FormatInto(out, pattern, [&args](const Placeholder& p, std::string& to) {
    if (p.index >= args.size()) return false;
    to += args.begin()[p.index];
    return true;
  });
}

std::string FormatText(std::string_view pattern, const std::vector<double>& args) {
  return Format(pattern, [&args](const Placeholder& p, std::string& out) {
    if (p.index >= args.size()) return false;
    const double v = args[p.index];
    // Filled texts are shown to the player: their numbers use the device's separator.
    if (p.format.empty()) {
      out += NumberFormat::Shown(FormatGeneral(v));
      return true;
    }
    if (p.format[0] != 'F' && p.format[0] != 'f') return false;
    int decimals = 2;
    if (p.format.size() > 1) {
      const std::string_view digits = p.format.substr(1);
      if (digits.size() > 2) return false;
      decimals = 0;
      for (char d : digits) {
        if (d < '0' || d > '9') return false;
        decimals = decimals * 10 + (d - '0');
      }
    }
    out += NumberFormat::Shown(FormatFixed(v, decimals));
    return true;
  });
}

std::string FormatFixed(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;

  // 15 significant digits d.dddddddddddddd and the power of ten of the first one.
  std::string significant;
  int exponent = 0;
  if (!SignificantDigits(std::fabs(value), significant, exponent)) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
      if (*p >= '0' && *p <= '9') significant.push_back(*p);
    exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  }

  // The digits of |value| × 10^decimals up to the units place, rounded half up.
  const long long keep = static_cast<long long>(exponent) + 1 + decimals;
  std::string scaled;
  if (keep >= static_cast<long long>(significant.size())) {
    scaled = significant + std::string(static_cast<std::size_t>(keep) - significant.size(), '0');
  } else if (keep >= 0) {
    scaled = significant.substr(0, static_cast<std::size_t>(keep));
    if (scaled.empty()) scaled = "0";
    if (significant[static_cast<std::size_t>(keep)] >= '5') IncrementDigits(scaled);
  } else {
    scaled = "0";
  }

  // At least one digit before the point, no zeros in front of it.
  const std::size_t width = static_cast<std::size_t>(decimals) + 1;
  if (scaled.size() < width) scaled.insert(0, width - scaled.size(), '0');
  const std::size_t leading = std::min(scaled.find_first_not_of('0'), scaled.size() - width);
  scaled.erase(0, leading);
  const bool isZero = scaled.find_first_not_of('0') == std::string::npos;

  std::string out;
  if (value < 0 && !isZero) out.push_back('-');
  const std::size_t units = scaled.size() - static_cast<std::size_t>(decimals);
  out.append(scaled, 0, units);
  if (decimals > 0) {
    out.push_back('.');
    out.append(scaled, units, std::string::npos);
  }
  return out;
}

std::string FormatGeneral(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  std::string out = buf;
  for (char& c : out)
    if (c == 'e') c = 'E';
  if (out == "-0") out = "0";
  return out;
}
