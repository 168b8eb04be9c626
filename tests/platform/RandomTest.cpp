// The seeded random source: repeatable, and its ranges closed at both ends.
#include "platform/Random.h"

#include <gtest/gtest.h>

// Draws long runs from seeded generators and checks their repeatability, their bounds and their
// spread; fixed seeds make a run give the same result each time.
TEST(Random, SameSeedSameNumbers) {
  Random a(99), b(99), c(100);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const float x = a.Range(0, 100);
    EXPECT_EQ(x, b.Range(0, 100));
    if (x != c.Range(0, 100)) differs = true;
  }
  EXPECT_TRUE(differs);
}

TEST(Random, RangeStaysInsideBothEndsAndReachesThem) {
  Random r(1);
  float lo = 1, hi = 0;
  for (int i = 0; i < 2000000; ++i) {
    const float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // Two million even draws put about twenty within 1e-5 of either end.
  EXPECT_LT(lo, 1e-5f);
  EXPECT_GT(hi, 1 - 1e-5f);
  for (int i = 0; i < 1000; ++i) {
    const float v = r.Range(-0.5f, 0.5f);
    ASSERT_GE(v, -0.5f);
    ASSERT_LE(v, 0.5f);
  }
  EXPECT_EQ(r.Range(3, 3), 3.0f);
}

TEST(Random, RangeIntExcludesItsUpperEnd) {
  Random r(5);
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 3000; ++i) {
    const int v = r.RangeInt(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    ++seen[v];
  }
  // An even spread gives about 1000 each, so 800 leaves room for chance.
  for (int n : seen) EXPECT_GT(n, 800);
  // An empty range gives its lower end.
  EXPECT_EQ(r.RangeInt(4, 4), 4);
}
