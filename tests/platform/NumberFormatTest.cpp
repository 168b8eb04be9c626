// The decimal separator of a locale name, in the forms desktops and browsers write them,
// and the device's separator a front end sets.
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberFormat, SeparatorOfALocaleName) {
  const struct {
    const char* locale;
    char separator;
  } cases[] = {
      {"ru_RU.UTF-8", ','}, {"ru-RU", ','},       {"ru", ','},         {"de_DE@euro", ','}, {"fr-CA", ','},
      {"pt-BR", ','},       {"uk_UA.utf8", ','},  {"en_US.UTF-8", '.'}, {"en-GB", '.'},      {"ja-JP", '.'},
      {"zh-Hans-CN", '.'},  {"de_CH.UTF-8", '.'}, {"es-MX", '.'},      {"es_ES", ','},      {"C", '.'},
      {"POSIX", '.'},       {"C.UTF-8", '.'},     {"", '.'},           {"xx_YY", '.'},      {"EN-us", '.'},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberFormat::DecimalSeparatorFor(c.locale), c.separator) << c.locale;
}

TEST(NumberFormat, ShownNumbersUseTheDevicesSeparator) {
  EXPECT_EQ(NumberFormat::DecimalSeparator(), '.');
  NumberFormat::SetDeviceLocale("ru_RU.UTF-8");
  EXPECT_EQ(NumberFormat::Shown("85.0°C/ 152.5°C"), "85,0°C/ 152,5°C");
  NumberFormat::SetDeviceLocale("C");
  EXPECT_EQ(NumberFormat::Shown("85.0"), "85.0");
}

}  // namespace
