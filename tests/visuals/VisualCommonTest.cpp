// The effect fade both faces share and the digits of a hit's damage.
#include "visuals/VisualCommon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(VisualCommon, EffectIsFullWhileItRunsAndFadesOverTheSecondAfter) {
  struct Case {
    float remaining, strength;
  };
  const Case cases[] = {{5, 1}, {0.01f, 1}, {0, 1}, {-0.25f, 0.75f}, {-0.5f, 0.5f},
                        {-0.999f, 0.001f}, {-1, 0}, {-30, 0}, {std::nanf(""), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remaining);
    EXPECT_NEAR(EffectStrength(c.remaining), c.strength, 1e-6);
  }
}

// Truncation never shows more damage than was dealt: 99.9 reads "99".
TEST(VisualCommon, DamageIsTruncatedTowardZeroInDecimal) {
  struct Case {
    float damage;
    const char* text;
  };
  const Case cases[] = {
      {57.8f, "57"},
      {99.9f, "99"},
      {0.6f, "0"},
      {0, "0"},
      {-0.4f, "0"},  // never "-0"
      {99999.9f, "99999"},
      {100000, "100K"},  // from here the short form
      {16777216.0f, "16.8M"},
      {1e20f, "100ab"},
      {std::numeric_limits<float>::quiet_NaN(), "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DamageText(c.damage), c.text);
  }
}

}  // namespace
