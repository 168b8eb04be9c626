// The machine-readable float text: shortest digits that read back, written plainly.
#include "core/FloatText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

// Checks ShortestFloatText against fixed texts, then parses its output with strtof to show that no
// digit needed to restore the float was dropped.
TEST(FloatText, ShortestDigitsWrittenPlainly) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{100, "100"},     {150, "150"},         {0.5f, "0.5"},       {1e-3f, "0.001"},  {0, "0"},
               {-2500, "-2500"}, {16777216, "16777216"}, {1e20f, "1e+20"}, {1e-7f, "1e-07"},  {0.1f, "0.1"},
               {123456.7f, "123456.7"}};
  for (const auto& c : cases) EXPECT_EQ(ShortestFloatText(c.value), c.text) << c.text;
}

TEST(FloatText, EveryTextReadsBackToTheSameFloat) {
  // Rounded to six digits, 999999.94 would read back as a million, so the shortest text must
  // sometimes be longer.
  const float values[] = {3.14159265f, 1e12f, 999999.94f, 0.3f, 7.0e-5f, 33333.332f, 1e-30f, 3.4e38f};
  for (float v : values) EXPECT_EQ(std::strtof(ShortestFloatText(v).c_str(), nullptr), v) << v;
  EXPECT_EQ(ShortestFloatText(std::numeric_limits<float>::infinity()), "Infinity");
}
