// Booleans in the preference store: written as 1 and 0, read as true only for exactly 1.
#include "core/PrefsExtension.h"

#include <gtest/gtest.h>

#include <functional>

// Booleans live in the store as integers, and these checks fix both directions. A key that is
// present decides the answer alone, even with the wrong type or an odd number; the caller's
// default counts only when the key is absent.
TEST(PrefsExtension, ReadsTrueOnlyForTheInteger1) {
  struct Case {
    const char* stored;
    std::function<void(Prefs&)> write;
    bool plain;            // GetBool(name)
    bool defaultingTrue;   // GetBool(name, true)
    bool defaultingFalse;  // GetBool(name, false)
  };
  // The last case differs only in letter case and still counts as absent, so keys are
  // case-sensitive. A float or text 1 is present but not an integer, so it reads false even with a
  // default of true.
  const Case cases[] = {
      {"nothing", [](Prefs&) {}, false, true, false},
      {"int 1", [](Prefs& p) { p.SetInt("IsLaunched", 1); }, true, true, true},
      {"int 0", [](Prefs& p) { p.SetInt("IsLaunched", 0); }, false, false, false},
      {"int 2", [](Prefs& p) { p.SetInt("IsLaunched", 2); }, false, false, false},
      {"int -1", [](Prefs& p) { p.SetInt("IsLaunched", -1); }, false, false, false},
      {"float 1", [](Prefs& p) { p.SetFloat("IsLaunched", 1.0f); }, false, false, false},
      {"string 1", [](Prefs& p) { p.SetString("IsLaunched", "1"); }, false, false, false},
      {"string true", [](Prefs& p) { p.SetString("IsLaunched", "true"); }, false, false, false},
      {"other key only", [](Prefs& p) { p.SetInt("islaunched", 1); }, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    MemoryPrefs prefs;
    c.write(prefs);
    EXPECT_EQ(PrefsExtension::GetBool(prefs, "IsLaunched"), c.plain);
    EXPECT_EQ(PrefsExtension::GetBool(prefs, "IsLaunched", true), c.defaultingTrue);
    EXPECT_EQ(PrefsExtension::GetBool(prefs, "IsLaunched", false), c.defaultingFalse);
  }
}

TEST(PrefsExtension, WritesOneAndZeroAsIntegers) {
  for (const bool value : {true, false}) {
    MemoryPrefs prefs;
    PrefsExtension::SetBool(prefs, "Menu Магазин Opened", value);
    EXPECT_EQ(prefs.TypeOf("Menu Магазин Opened"), Prefs::Type::Int);
    // The fallback of -1 tells a missing key or another type apart from a stored 0.
    EXPECT_EQ(prefs.GetInt("Menu Магазин Opened", -1), value ? 1 : 0);
    // A stored false is a present key: the caller's default no longer applies.
    EXPECT_EQ(PrefsExtension::GetBool(prefs, "Menu Магазин Opened", !value), value);
    // Writing only marks the store as changed; saving it is left to the caller.
    EXPECT_TRUE(prefs.HasPendingChanges());
  }
}
