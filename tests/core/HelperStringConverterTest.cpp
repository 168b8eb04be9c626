// The short number texts of every display: shapes per magnitude, rounding of the exact
// binary value, the texts chosen beyond the suffix table, and the locale's separator.
#include "core/HelperStringConverter.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "platform/NumberFormat.h"

namespace {

struct TextCase {
  float value;
  const char* text;
};

void ExpectTexts(const TextCase* begin, const TextCase* end) {
  for (const TextCase* c = begin; c != end; ++c)
    EXPECT_EQ(HelperStringConverter::GetStringFromFloat(c->value), c->text) << "value " << c->value;
}

// Sets the device's number locale for one test and puts the point back.
class DeviceLocale {
 public:
  explicit DeviceLocale(const char* name) { NumberFormat::SetDeviceLocale(name); }
  ~DeviceLocale() { NumberFormat::SetDeviceLocale("C"); }
};

}  // namespace

TEST(HelperStringConverter, ShowsTwoDecimalsBelowAThousand) {
  const TextCase cases[] = {
      {0.0f, "0"},       {-0.0f, "0"},        {0.5f, "0.50"},     {5.0f, "5.00"},    {999.99f, "999.99"},
      {100.0f, "100.00"}, {0.01f, "0.01"},    {0.004f, "0.00"},   {0.001f, "0.00"},  {-0.004f, "-0.00"},
      {-7.25f, "-7.25"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(HelperStringConverter, KeepsThreeSignificantDigitsWithASuffix) {
  const TextCase cases[] = {
      {1000.0f, "1.00K"},   {12345.0f, "12.3K"},  {123456.0f, "123K"},  {1234567.0f, "1.23M"},
      {1e9f, "1.00B"},      {2e12f, "2.00T"},     {2e15f, "2.00aa"},    {4.56e18f, "4.56ab"},
      {7.8e22f, "78.0ac"},  {1.5e26f, "150ad"},   {2.5e27f, "2.50ae"},  {3.3e31f, "33.0af"},
      {3e33f, "3.00ag"},    {5e35f, "500ag"},     {-1500.0f, "-1.50K"}, {-2e15f, "-2.00aa"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

// The decimal logarithm decides the shape, and 1e12 as a float lies just below 10^12.
TEST(HelperStringConverter, ShapeFollowsTheLogarithmOfTheFloatValue) {
  ASSERT_EQ(1e12f, 999999995904.0f);
  const TextCase cases[] = {{1e12f, "1000B"}, {1e3f, "1.00K"}, {1e6f, "1.00M"}};
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(HelperStringConverter, RoundingMayReachTheNextPowerWithoutChangingTheSuffix) {
  const TextCase cases[] = {{999.999f, "1000.00"}, {999999.0f, "1000K"}, {99999.0f, "100.0K"}, {9999.0f, "10.00K"}};
  ExpectTexts(std::begin(cases), std::end(cases));
}

// Halves round away from zero on the float's exact value: 0.125 and 0.625 are exact
// halves (printf would give 0.12 and 0.62), while 1.005f and 2.675f lie just below theirs.
TEST(HelperStringConverter, RoundsTheExactBinaryValueHalvesAwayFromZero) {
  const TextCase cases[] = {
      {0.125f, "0.13"},  {0.625f, "0.63"},  {-0.125f, "-0.13"}, {0.375f, "0.38"},  {2.5f, "2.50"},
      {1.005f, "1.00"},  {2.675f, "2.67"},  {0.015625f, "0.02"}, {999.995f, "999.99"},
      {12250.0f, "12.3K"}, {100500.0f, "101K"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

// Below a thousand the text must be the float's exact decimal expansion (which printf
// writes in full at 150 decimals) rounded at the second decimal, halves up.
TEST(HelperStringConverter, TwoDecimalTextsMatchTheExactExpansion) {
  auto expected = [](float v) {
    char exact[256];
    std::snprintf(exact, sizeof exact, "%.150f", static_cast<double>(v));
    const char* point = std::strchr(exact, '.');
    long long hundredths = std::atoll(std::string(exact, static_cast<std::size_t>(point - exact)).c_str()) * 100 + (point[1] - '0') * 10 + (point[2] - '0');
    if (point[3] >= '5') ++hundredths;
    char text[64];
    std::snprintf(text, sizeof text, "%lld.%02lld", hundredths / 100, hundredths % 100);
    return std::string(text);
  };
  int checked = 0;
  for (float v = 0.0011f; v < 999.0f; v = std::nextafter(v * 1.0007f, 1e9f), ++checked)
    ASSERT_EQ(HelperStringConverter::GetStringFromFloat(v), expected(v)) << v;
  for (int eighths = 1; eighths < 8000; ++eighths) {  // every exact half of a hundredth
    const float v = static_cast<float>(eighths) / 8.0f;
    ASSERT_EQ(HelperStringConverter::GetStringFromFloat(v), expected(v)) << v;
  }
  EXPECT_GT(checked, 10000);
}

TEST(HelperStringConverter, BeyondTheSuffixTableTheLastSuffixKeepsNoDecimals) {
  const TextCase cases[] = {
      {1e36f, "1000ag"},
      {1e37f, "10000ag"},
      // 0.001f^11 is a little above 1e-33, which lifts 340282.35 over the half.
      {std::numeric_limits<float>::max(), "340283ag"},
      {-1e37f, "-10000ag"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(HelperStringConverter, TinyAndNonFiniteValuesHaveFixedTexts) {
  const TextCase cases[] = {
      {0.0009f, "0.00"},
      {-0.0009f, "-0.00"},
      {1e-20f, "0.00"},
      {std::numeric_limits<float>::denorm_min(), "0.00"},
      {-std::numeric_limits<float>::denorm_min(), "-0.00"},
      {std::numeric_limits<float>::infinity(), "\u221E"},
      {-std::numeric_limits<float>::infinity(), "-\u221E"},
      {std::numeric_limits<float>::quiet_NaN(), "0"},
      {-std::numeric_limits<float>::quiet_NaN(), "0"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

// Every shape across the whole float range: a sign, at most four integer digits, the
// decimals the shape asks for and a known suffix.
TEST(HelperStringConverter, EveryMagnitudeGivesAWellFormedShortText) {
  const char* const suffixes[] = {"", "K", "M", "B", "T", "aa", "ab", "ac", "ad", "ae", "af", "ag"};
  for (float v = 1e-6f; v < 3e38f; v *= 1.37f) {
    for (float value : {v, -v}) {
      const std::string text = HelperStringConverter::GetStringFromFloat(value);
      std::size_t i = value < 0 ? 1 : 0;
      if (value < 0) {
        ASSERT_EQ(text[0], '-') << value;
      }
      std::size_t digits = 0;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
      ASSERT_GE(digits, 1u) << value << " -> " << text;
      ASSERT_LE(digits, std::abs(value) >= 1e36f ? 6u : 4u) << value << " -> " << text;
      if (i < text.size() && text[i] == '.') {
        ++i;
        std::size_t decimals = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++decimals;
        ASSERT_TRUE(decimals == 1 || decimals == 2) << value << " -> " << text;
      }
      const std::string suffix = text.substr(i);
      bool known = false;
      for (const char* s : suffixes) known = known || suffix == s;
      ASSERT_TRUE(known) << value << " -> " << text;
    }
  }
}

// The player's locale decides the separator; the C library's stays untouched, so parsing
// and every text written for files and tools keep their point.
TEST(HelperStringConverter, WritesTheDevicesDecimalSeparator) {
  {
    DeviceLocale russian("ru_RU.UTF-8");
    const TextCase cases[] = {{1500.0f, "1,50K"}, {0.5f, "0,50"},   {12345.0f, "12,3K"},
                              {123456.0f, "123K"}, {-0.125f, "-0,13"}, {999.999f, "1000,00"}};
    ExpectTexts(std::begin(cases), std::end(cases));
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    EXPECT_FLOAT_EQ(std::strtof("1.5", nullptr), 1.5f);
  }
  DeviceLocale english("en_US.UTF-8");
  EXPECT_EQ(HelperStringConverter::GetStringFromFloat(1500.0f), "1.50K");
}
