// The device language of a desktop run, from the locale variables in their POSIX order.
#include "platform/SystemLanguage.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {
// Sets the locale variables of the process to known values and checks which language comes out,
// then tries the parsing of a locale name and the check of a language option on their own. The
// fixture is needed only where the environment is read; the other tests pass their text directly.
// Since the variables belong to the whole process, they are restored after the test.
constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

// Saves the three variables, clears them for the test and puts them back afterwards.
class SystemLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      // Copied before the unset, as the pointer from getenv may not outlive a change to the
      // environment.
      if (const char* v = getenv(kVariables[i])) saved_[i] = std::string(v);
      unsetenv(kVariables[i]);
    }
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) {
      // An empty optional means the variable was not set at all, which differs from one set to an
      // empty text.
      if (saved_[i]) {
        setenv(kVariables[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kVariables[i]);
      }
    }
  }
  // Null removes the variable, while an empty text leaves it set but empty, so the cases can try
  // both.
  static void Set(const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }

 private:
  std::optional<std::string> saved_[3];
};

TEST_F(SystemLanguageTest, FirstNonEmptyVariableDecidesInPosixOrder) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, "en"},
      {nullptr, nullptr, "ru_RU.UTF-8", "ru"},
      {nullptr, "uk_UA.UTF-8", "ru_RU.UTF-8", "uk"},
      {"be_BY", "uk_UA", "ru_RU", "be"},
      {"", "", "ru_RU.UTF-8", "ru"},   // empty ones are skipped
      {"", "de_DE", "", "de"},
      {"C", nullptr, "ru_RU.UTF-8", "en"},  // C decides, it does not fall through
      {"POSIX", nullptr, nullptr, "en"},
      {nullptr, nullptr, "C.UTF-8", "en"},
      {nullptr, nullptr, "?!", "en"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") + " " +
                 (c.lang ? c.lang : "-"));
    // All three are written for each case, so nothing carries over from the one before.
    Set("LC_ALL", c.lcAll);
    Set("LC_MESSAGES", c.lcMessages);
    Set("LANG", c.lang);
    EXPECT_EQ(DetectSystemLanguage(), c.expected);
  }
}

// The language is the part before the first separator, in lower case: RU_ru gives ru. Two or three
// letters pass, while r, russian and 1a fall back to en.
TEST(SystemLanguage, LocaleNamesGiveTheirLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"ru_RU.UTF-8", "ru"}, {"en_US", "en"},   {"uk_UA", "uk"},        {"ru", "ru"},
      {"ru-RU", "ru"},       {"RU_ru", "ru"},   {"de_DE@euro", "de"},   {"sr@latin", "sr"},
      {"fil_PH", "fil"},     {"C", "en"},       {"POSIX", "en"},        {"C.UTF-8", "en"},
      {"", "en"},            {"r", "en"},       {"russian_RU", "en"},   {"1a_BC", "en"},
      {"_RU", "en"},
  };
  for (const auto& [locale, expected] : cases) EXPECT_EQ(LanguageFromLocale(locale), expected) << locale;
}

// The match is exact, without trimming or change of case; uk can be detected from a locale but is
// no valid option.
TEST(SystemLanguage, OnlyTheTableLanguagesAreValidOptions) {
  for (const char* ok : {"ru", "en"}) EXPECT_TRUE(IsValidLanguageOption(ok)) << ok;
  for (const char* bad : {"", "RU", "En", "uk", "ru_RU", "eng", " en"}) EXPECT_FALSE(IsValidLanguageOption(bad)) << bad;
}
}  // namespace
