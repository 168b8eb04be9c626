// NumberFormat: the decimal separator of a locale, from the customary one of its language
// and, where a country writes otherwise, of its territory.
#include "platform/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

// Languages whose people write a decimal comma; the rest write a point.
constexpr std::string_view kCommaLanguages[] = {
    "af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et", "eu", "fi", "fo", "fr", "gl", "hr",
    "hu", "hy", "id", "is", "it", "ka", "kk", "ky", "lt", "lv", "mk", "nb", "nl", "nn", "no", "pl", "pt", "ro",
    "ru", "sk", "sl", "sq", "sr", "sv", "tr", "uk", "uz", "vi"};

// Countries that write the other separator than their language mostly does.
struct Exception {
  std::string_view language, territory;
  char separator;
};
constexpr Exception kExceptions[] = {
    {"de", "CH", '.'}, {"it", "CH", '.'}, {"es", "MX", '.'}, {"es", "US", '.'}, {"es", "GT", '.'},
    {"es", "HN", '.'}, {"es", "NI", '.'}, {"es", "PA", '.'}, {"es", "PR", '.'}, {"es", "SV", '.'},
    {"es", "DO", '.'}, {"es", "PE", '.'}, {"en", "ZA", ','}};

char gSeparator = '.';

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

}  // namespace

namespace NumberFormat {

char DecimalSeparatorFor(std::string_view locale) {
  // language[_territory][.codeset][@modifier], or language[-territory][-more].
  locale = locale.substr(0, locale.find_first_of(".@"));
  const std::size_t split = locale.find_first_of("_-");
  const std::string language = Lower(locale.substr(0, split));
  std::string territory;
  if (split != std::string_view::npos) {
    const std::string_view rest = locale.substr(split + 1);
    territory = Upper(rest.substr(0, rest.find_first_of("_-")));
  }
  for (const Exception& e : kExceptions)
    if (e.language == language && e.territory == territory) return e.separator;
  for (std::string_view comma : kCommaLanguages)
    if (comma == language) return ',';
  return '.';
}

char DecimalSeparator() { return gSeparator; }

void SetDeviceLocale(std::string_view locale) { gSeparator = DecimalSeparatorFor(locale); }

std::string LocaleFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "";
}

std::string Shown(std::string text) {
  if (gSeparator != '.') std::replace(text.begin(), text.end(), '.', gSeparator);
  return text;
}

}  // namespace NumberFormat
