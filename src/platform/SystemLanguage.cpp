// SystemLanguage: reads the locale variables in the order the C library itself honours
// them for messages.
#include "platform/SystemLanguage.h"

#include <cstdlib>

namespace {
constexpr const char* kFallback = "en";

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

std::string LanguageFromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]; some systems write "ru-RU".
  const std::size_t end = locale.find_first_of("_.@-");
  const std::string_view language = locale.substr(0, end);
  if (language == "C" || language == "POSIX") return kFallback;
  if (language.size() < 2 || language.size() > 3) return kFallback;
  std::string code;
  for (char c : language) {
    if (!IsAsciiLetter(c)) return kFallback;
    code.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
  }
  return code;
}

std::string DetectSystemLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return LanguageFromLocale(value);
  }
  return kFallback;
}

bool IsValidLanguageOption(std::string_view language) { return language == "ru" || language == "en"; }
