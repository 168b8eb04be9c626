// The engine's JSON facade: shortest number texts, key order, escapes, and texts that
// must be refused rather than half-read.
#include "platform/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

// Drives the JSON facade in both directions: values to text through FloatText, DoubleText and
// Write, and text to values through Parse. Expected texts are spelled out where the format
// matters, and random floats are sent through Write and Parse to show that nothing is lost. The
// last test feeds Parse texts it must reject with a reason.
TEST(Json, FloatTextIsShortestThatReadsBack) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.1f, "0.1"},         {10.0f, "10"},       {100.0f, "100"},      {1.5f, "1.5"},
      {-0.0f, "-0"},         {0.0f, "0"},         {1e-7f, "1e-07"},     {123456.0f, "123456"},
      {16777216.0f, "16777216"}, {3.40282347e38f, "3.4028235e+38"}, {0.125f, "0.125"},
  };
  for (const Case& c : cases) EXPECT_EQ(json::FloatText(c.value), c.text) << c.text;
  // FloatText has names for these values, but JSON has no such numbers, so Write turns them into
  // null instead.
  EXPECT_EQ(json::FloatText(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(json::FloatText(-std::numeric_limits<float>::infinity()), "-Infinity");
  EXPECT_EQ(json::DoubleText(0.1), "0.1");
  EXPECT_EQ(json::DoubleText(1.99), "1.99");
  EXPECT_EQ(json::DoubleText(1e15), "1e+15");
}

TEST(Json, EveryFloatWrittenReadsBackExactly) {
  // A fixed seed gives the same bit patterns on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int i = 0; i < 4000; ++i) {
    std::uint32_t bits = rng();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // Random bits also hit NaNs and infinities, which are written as null and could not read back.
    if (!std::isfinite(f)) continue;
    json::Value o = json::Value::Object();
    o.Set("f", f);
    const auto back = json::Parse(json::Write(o));
    ASSERT_TRUE(back);
    // Numbers come back as double and are narrowed again. The bytes are compared because == would
    // accept 0 for -0.
    const float read = static_cast<float>(back->Find("f")->AsNumber());
    ASSERT_EQ(std::memcmp(&read, &f, sizeof f), 0) << json::Write(o);
  }
}

TEST(Json, ObjectsKeepKeyOrderAndStringsRoundTrip) {
  json::Value o = json::Value::Object();
  o.Set("zeta", 1);
  o.Set("alpha", "квартира \"7\"\n\t\\ \x01");
  o.Set("mid", json::Value::Array());
  o.Set("zeta", true);  // replaced in place, not moved to the end
  const std::string text = json::Write(o);
  EXPECT_EQ(text, "{\"zeta\":true,\"alpha\":\"квартира \\\"7\\\"\\n\\t\\\\ \\u0001\",\"mid\":[]}");
  const auto back = json::Parse(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, o);
  ASSERT_EQ(back->Members().size(), 3u);
  EXPECT_EQ(back->Members()[0].first, "zeta");
  EXPECT_EQ(back->Members()[1].first, "alpha");
}

TEST(Json, NonFiniteNumbersAreWrittenAsNull) {
  json::Value a = json::Value::Array();
  a.Push(std::numeric_limits<double>::infinity());
  a.Push(std::nanf(""));
  EXPECT_EQ(json::Write(a), "[null,null]");
}

TEST(Json, RefusesMalformedTruncatedAndTooDeepTexts) {
  // One level past the limit must be refused and exactly the limit accepted, so the bound is
  // tested on both sides.
  const std::string deep = std::string(json::kMaxDepth + 1, '[') + std::string(json::kMaxDepth + 1, ']');
  const std::string okDeep = std::string(json::kMaxDepth, '[') + std::string(json::kMaxDepth, ']');
  const std::string bad[] = {"", "{", "{\"a\":1", "{\"a\":}", "[1,]", "{\"a\":1} x", "nul", "'a'", deep};
  for (const std::string& text : bad) {
    std::string error;
    EXPECT_FALSE(json::Parse(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  EXPECT_TRUE(json::Parse(okDeep));
  // Brackets inside strings are not nesting.
  EXPECT_TRUE(json::Parse("\"" + std::string(1000, '[') + "\""));
}
