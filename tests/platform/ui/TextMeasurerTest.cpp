// The default measurer: one advance per UTF-8 code point, wider when bold.
#include "platform/ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace {

TEST(TextMeasurer, DefaultGivesEveryCodePointTheSameAdvance) {
  const UniformTextMeasurer m;
  EXPECT_FLOAT_EQ(m.Measure("Нагрев", 20, false), 6 * 20 * 0.55f);
  EXPECT_FLOAT_EQ(m.Measure("abc", 20, true), 3 * 20 * 0.6f);
  EXPECT_EQ(CountCodePoints("°C/ ж"), 5u);
  EXPECT_EQ(CodePointLength("жa", 0), 2u);
  EXPECT_EQ(CodePointLength("\xD0", 0), 1u);  // a sequence cut short ends at the text's end
}

}  // namespace
