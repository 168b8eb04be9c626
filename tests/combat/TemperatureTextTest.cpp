// The temperature fly-off label: one decimal, halves away from zero, a point, "°C".
#include "combat/TemperatureText.h"

#include <gtest/gtest.h>

namespace {

TEST(TemperatureText, OneDecimalWithHalvesAwayFromZero) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {-5, "-5.0°C"},     {-1, "-1.0°C"},         {-0.3f, "-0.3°C"},
      {0.25f, "0.3°C"},   {-0.25f, "-0.3°C"},  // exact halves
      {0.35f, "0.3°C"},                        // the float lies just below the half
      {12.04f, "12.0°C"}, {1234.56f, "1234.6°C"}, {0, "0.0°C"},
      {-0.04f, "-0.0°C"},  // a cooling too small to show keeps its sign
  };
  for (const Case& c : cases) EXPECT_EQ(TemperatureText(c.value), c.text) << c.value;
}

}  // namespace
