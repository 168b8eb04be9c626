// Text patterns and fixed-decimal numbers as the game's texts use them.
#include "localisation/TextFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {
// Runs tables of patterns and numbers through FormatText and FormatFixed and compares the exact
// text that comes out. FormatText is called with either texts or doubles as arguments, and a
// format such as F1 changes the output only for doubles. FormatFixed is tested alone first, then
// the same rounding is expected again inside number placeholders. A placeholder that cannot be
// filled is expected back as written, so bad patterns show up in the output and do not raise
// errors.
struct TextCase {
  const char* pattern;
  std::vector<std::string> args;
  const char* expected;
};

TEST(TextFormat, FillsPlaceholdersAndLeavesEverythingElseAsWritten) {
  // In "{{{0}}}" the first two braces give "{", then {0} gives "a", and the last two give "}". In
  // "{0:{1}}" the opening part is no valid placeholder and stays, while the {1} inside it is still
  // filled, which gives "{0:b}".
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
  // A second pass over the output would turn the inserted "{1}" into "x" and give "xx".
  EXPECT_EQ(FormatText("{0}{1}", std::vector<std::string>{"{1}", "x"}), "{1}x");
}

struct FixedCase {
  double value;
  int decimals;
  const char* expected;
};

TEST(TextFormat, FixedDecimalsRoundHalvesAwayFromZero) {
  // Rounding must follow the decimal digits, not the stored binary value: 2.675 is held as
  // slightly less than that, yet has to give "2.68". A result that rounds to zero loses its minus
  // sign, as -0.04 does, and a negative count of decimals works like zero.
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
  // F without a digit gives two decimals. A placeholder without a format shows up to 15
  // significant digits and drops trailing zeros, so 150.0 is "150" and a third ends after fifteen
  // threes.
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
