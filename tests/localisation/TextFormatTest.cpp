// Text patterns and fixed-decimal numbers as the game's texts use them.
#include "localisation/TextFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The fixed-decimal text as it was made through printf alone ("%.14e" for the 15
// significant digits), before the digits were found in integer arithmetic: the oracle.
void IncrementDigits(std::string& digits) {
  // The carry runs leftwards from the last digit: a 9 becomes 0 and passes it on, and the first
  // smaller digit takes it and ends the loop, so "199" becomes "200".
  for (std::size_t k = digits.size(); k-- > 0;) {
    if (digits[k] != '9') {
      ++digits[k];
      return;
    }
    digits[k] = '0';
  }
  // Reached when no digit could take the carry: "99" has become "00" and now grows to "100".
  // PrintfFixed counts its decimals from the right, so the extra digit lands in the whole part.
  digits.insert(digits.begin(), '1');
}

// Rounds decimal digits, not the double itself. For 2.675 with 2 decimals printf gives
// 2.67500000000000e+00, three digits are kept ("267"), the next one is 5, so they become "268" and
// then "2.68".
std::string PrintfFixed(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Out-of-range counts are clamped, not refused: 3.14159 with -1 decimals is written as "3".
  if (decimals < 0) decimals = 0;
  if (decimals > 99) decimals = 99;

  // 15 significant digits d.dddddddddddddd and the power of ten of the first one.
  char buf[64];
  // Only the magnitude is printed. The sign comes back from value at the end, which makes halves
  // round away from zero on both sides.
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
  std::string significant;
  const char* p = buf;
  // Keeps the digits and drops the decimal separator; stopping at 'e' keeps the exponent's own
  // digits out of the significant ones.
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') significant.push_back(*p);
  const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;

  // The digits of |value| × 10^decimals up to the units place, rounded half up.
  const long long keep = static_cast<long long>(exponent) + 1 + decimals;
  std::string scaled;
  // The wanted places reach past the 15 known digits, so nothing is rounded and zeros fill the
  // rest: 1e20 with 1 decimal keeps 22 places, 15 digits and 7 zeros.
  if (keep >= static_cast<long long>(significant.size())) {
    scaled = significant + std::string(static_cast<std::size_t>(keep) - significant.size(), '0');
  } else if (keep >= 0) {
    // With keep at 0 no digit survives, yet the first one still decides the rounding: 0.05 with 1
    // decimal starts as "0", sees the 5 and becomes "1", which ends as "0.1".
    scaled = significant.substr(0, static_cast<std::size_t>(keep));
    if (scaled.empty()) scaled = "0";
    if (significant[static_cast<std::size_t>(keep)] >= '5') IncrementDigits(scaled);
  } else {
    // The first significant digit lies at least two places below the last one shown, so it cannot
    // round up: 0.004 with 1 decimal is 0.0.
    scaled = "0";
  }

  // At least one digit before the point, no zeros in front of it.
  const std::size_t width = static_cast<std::size_t>(decimals) + 1;
  // Small values lack the zeros behind the point: 0.05 with 2 decimals arrives as "5" and needs
  // "005" to become "0.05".
  if (scaled.size() < width) scaled.insert(0, width - scaled.size(), '0');
  // The padding above makes the size at least width, so the subtraction cannot wrap. For all zeros
  // the search gives npos, and the minimum then keeps a zero before the point.
  const std::size_t leading = std::min(scaled.find_first_not_of('0'), scaled.size() - width);
  scaled.erase(0, leading);
  const bool isZero = scaled.find_first_not_of('0') == std::string::npos;

  std::string out;
  // The sign depends on the rounded digits: -0.04 with 1 decimal is "0.0", without a minus.
  if (value < 0 && !isZero) out.push_back('-');
  const std::size_t units = scaled.size() - static_cast<std::size_t>(decimals);
  out.append(scaled, 0, units);
  if (decimals > 0) {
    out.push_back('.');
    out.append(scaled, units, std::string::npos);
  }
  return out;
}

// Every value the temperature label shows, and doubles across the covered magnitudes and
// past both ends: the same text as the printf route, halves and powers of ten included.
TEST(TextFormat, FixedDecimalsMatchThePrintfRouteEverywhere) {
  // 2.675 and 1.005 are stored slightly below the decimal half, so they round up only because 15
  // digits are taken first.
  std::vector<double> values = {0.0, -0.0, 0.05, 0.15, 0.25, 0.35, 2.675, 1.005, 9.95, 99.95, 0.5, 1.5, 2.5,
                                1e-8, 1e-9, 9.99999999999999e-9, 1e15, 999999999999999.9, 1e15 - 1, 1e16, 1e300, 5e-324};
  for (int k = -9; k <= 16; ++k) {  // around each power of ten
    const double p = std::pow(10.0, k);
    double below = p, above = p;
    // Four neighbouring doubles on each side, where the exponent and the number of digits change.
    for (int i = 0; i < 4; ++i) {
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, 1e308);
      values.insert(values.end(), {below, above});
    }
    values.push_back(p);
    values.push_back(p * 9.99999999999999);
    values.push_back(p * 9.999999999999995);
  }
  // Positive floats sort like their bit patterns, so equal steps through the bits visit tiny and
  // large magnitudes alike.
  for (std::uint32_t bits = 0; bits < 0x46000000u; bits += 40009) {  // floats from 0 to 8192, as T is
    float f;
    std::memcpy(&f, &bits, sizeof f);
    values.push_back(f);
  }
  for (int t = 0; t <= 20000; ++t) values.push_back(static_cast<float>(t) * 0.05f);  // tenths and halves
  // A fixed seed, so a failure can be repeated.
  std::mt19937_64 random(27);
  // The exponent is drawn, not the value; a uniform draw of values would almost never give a small
  // one.
  std::uniform_real_distribution<double> magnitude(-10, 17);
  for (int i = 0; i < 10000; ++i) values.push_back(std::pow(10.0, magnitude(random)));
  for (double v : values)
    for (int decimals : {0, 1, 2, 3, 7}) {
      for (double signedValue : {v, -v}) {
        ASSERT_EQ(FormatFixed(signedValue, decimals), PrintfFixed(signedValue, decimals))
            << "value " << signedValue << " (" << std::hexfloat << signedValue << std::defaultfloat << "), decimals "
            << decimals;
      }
    }
}
struct TextCase {
  const char* pattern;
  std::vector<std::string> args;
  const char* expected;
};

TEST(TextFormat, FillsPlaceholdersAndLeavesEverythingElseAsWritten) {
  const TextCase cases[] = {
      {"Вы получили {0} кристаллов", {"10"}, "Вы получили 10 кристаллов"},
      {"Желаете купить {0} за {1} AdsCoin?", {"Тап-тап кулер", "1000"}, "Желаете купить Тап-тап кулер за 1000 AdsCoin?"},
      {"{1}{0}{1}", {"a", "b"}, "bab"},
      {"{0}", {""}, ""},
      {"", {"a"}, ""},
      {"no placeholders", {}, "no placeholders"},
      {"{0} and {1}", {"a"}, "a and {1}"},      // no argument for {1}
      {"{2}", {"a", "b"}, "{2}"},
      {"{{0}}", {"a"}, "{0}"},                  // escaped braces
      {"{{{0}}}", {"a"}, "{a}"},
      {"}}{{", {}, "}{"},
      {"{", {"a"}, "{"},                        // malformed braces stay
      {"}", {"a"}, "}"},
      {"{0", {"a"}, "{0"},
      {"{ 0}", {"a"}, "{ 0}"},
      {"{-1}", {"a"}, "{-1}"},
      {"{x}", {"a"}, "{x}"},
      {"{}", {"a"}, "{}"},
      {"{0,5}", {"a"}, "{0,5}"},
      {"{0:F1", {"a"}, "{0:F1"},
      {"{0:{1}}", {"a", "b"}, "{0:b}"},
      {"{99999999999999999999}", {"a"}, "{99999999999999999999}"},
      {"{0:F1}", {"7.25"}, "7.25"},             // a text takes no number format
      {"<color=#22cc22>{0}</color>", {"5"}, "<color=#22cc22>5</color>"},
      {"{00}", {"a"}, "a"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(FormatText(c.pattern, c.args), c.expected);
  }
}

TEST(TextFormat, ArgumentsAreNotScannedForPlaceholders) {
  // A second pass over the result would replace the inserted "{1}" too and give "xx".
  EXPECT_EQ(FormatText("{0}{1}", std::vector<std::string>{"{1}", "x"}), "{1}x");
}

struct FixedCase {
  double value;
  int decimals;
  const char* expected;
};

TEST(TextFormat, FixedDecimalsRoundHalvesAwayFromZero) {
  // 2.5 giving 3 tells this rule from rounding to even, which gives 2. 0.049 must not go through
  // 0.05 to 0.1, and 9.96 carries into a new digit.
  const FixedCase cases[] = {
      {0.0, 1, "0.0"},        {85.0, 1, "85.0"},       {2.25, 1, "2.3"},        {-2.25, 1, "-2.3"},
      {2.5, 0, "3"},          {3.5, 0, "4"},           {-2.5, 0, "-3"},         {0.5, 0, "1"},
      {0.15, 1, "0.2"},       {2.675, 2, "2.68"},      {1.005, 2, "1.01"},      {0.049, 1, "0.0"},
      {-0.04, 1, "0.0"},      {-0.0, 2, "0.00"},       {9.96, 1, "10.0"},       {99.95, 1, "100.0"},
      {0.0005, 3, "0.001"},   {0.0004, 3, "0.000"},    {0.006, 2, "0.01"},      {0.004, 1, "0.0"},
      {1234567.891, 2, "1234567.89"}, {1e20, 1, "100000000000000000000.0"},   {0.1f, 1, "0.1"},
      {152.5, 0, "153"},      {7.0, 3, "7.000"},       {3.14159, -1, "3"},      {123.456, 5, "123.45600"},
  };
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " F" + std::to_string(c.decimals));
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected);
  }
}

TEST(TextFormat, FixedDecimalsOfNonFiniteValues) {
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 1), "NaN");
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 1), "Infinity");
  EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::infinity(), 1), "-Infinity");
}

TEST(TextFormat, NumberPlaceholdersTakeFixedAndGeneralForms) {
  struct Case {
    const char* pattern;
    std::vector<double> args;
    const char* expected;
  };
  // A bare {0} shows up to 15 significant digits without trailing zeros and turns to an exponent
  // for 1e20; F without a count means two decimals.
  const Case cases[] = {
      {"{0:F1}", {85.0}, "85.0"},
      {"{0:F2}", {2.675}, "2.68"},
      {"{0:F0}", {2.5}, "3"},
      {"{0:f1}", {1.25}, "1.3"},
      {"{0:F}", {1.0}, "1.00"},
      {"{0}°C", {152.5}, "152.5°C"},
      {"{0}", {150.0}, "150"},
      {"{0}", {0.1}, "0.1"},
      {"{0}", {-0.0}, "0"},
      {"{0}", {1e20}, "1E+20"},
      {"{0}", {1.0 / 3}, "0.333333333333333"},
      {"+{0}°C/сек", {0.5}, "+0.5°C/сек"},
      {"{0:F1} / {1}", {3.75, 4.0}, "3.8 / 4"},
      {"{0:N2}", {1.0}, "{0:N2}"},   // formats the game does not use stay as written
      {"{0:F1x}", {1.0}, "{0:F1x}"},
      {"{0:F100}", {1.0}, "{0:F100}"},
      {"{1:F1}", {1.0}, "{1:F1}"},
      {"{{{0:F1}}}", {1.0}, "{1.0}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(FormatText(c.pattern, c.args), c.expected);
  }
}
}  // namespace
