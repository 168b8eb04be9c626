// SystemLanguage: the device language of a desktop run, from the POSIX locale variables,
// as the two-letter code the translator chooses its column by.
#pragma once

#include <string>
#include <string_view>

// LC_ALL, then LC_MESSAGES, then LANG: the first that is set and not empty decides.
// "C" and "POSIX" (and nothing set at all, or something unreadable) mean "en".
std::string DetectSystemLanguage();

// The language of one locale name: "ru_RU.UTF-8" "ru", "en_US" "en", "C" "en".
std::string LanguageFromLocale(std::string_view locale);

// The languages the --lang option accepts: those the text table has a column for.
bool IsValidLanguageOption(std::string_view language);
