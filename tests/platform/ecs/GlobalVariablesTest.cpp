// The ready-made variables: the setter publishes and marks for saving, loading does
// neither, and each stored text reads back as the value it was written from.
#include "platform/ecs/GlobalVariables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/GameObject.h"

// Loading is checked before SetValue, because SetValue sets both flags and would hide a load that
// had set them too.
TEST(EcsGlobalVariables, SetterPublishesAndMarksChangedLoadingDoesNeither) {
  ecs::GlobalVariableInt v("Lives", 3);
  EXPECT_EQ(v.key, "Lives");
  EXPECT_FALSE(v.changed());
  std::string error;
  ASSERT_TRUE(v.LoadText("7", &error));
  EXPECT_EQ(v.Value(), 7);
  EXPECT_FALSE(v.IsPublished());
  EXPECT_FALSE(v.changed());
  v.SetValue(8);
  EXPECT_TRUE(v.IsPublished());
  EXPECT_TRUE(v.changed());
  EXPECT_EQ(v.LastToString(), "8");
}

TEST(EcsGlobalVariables, StoredTextsRoundTrip) {
  for (bool b : {true, false}) {
    ecs::GlobalVariableBool v("b", b);
    // Starts at the opposite value, so a load that reports success without storing anything fails
    // the comparison.
    ecs::GlobalVariableBool back("b2", !b);
    ASSERT_TRUE(back.LoadText(v.Save(), nullptr));
    EXPECT_EQ(back.Value(), b);
  }
  // Covers both ends of the 32-bit range. The lowest is written as a subtraction because
  // 2147483648 does not fit an int before the minus sign is applied.
  for (std::int32_t n : {0, -1, 2147483647, -2147483647 - 1}) {
    ecs::GlobalVariableInt v("i", n);
    ecs::GlobalVariableInt back("i2");
    ASSERT_TRUE(back.LoadText(v.Save(), nullptr));
    EXPECT_EQ(back.Value(), n);
  }
  // Includes the smallest subnormal and the largest finite float, so the saved text must carry
  // enough digits to give back exactly the same number.
  for (float f : {0.1f, -0.0f, 1e-45f, 3.40282347e38f, 123.456f, std::numeric_limits<float>::infinity()}) {
    ecs::GlobalVariableFloat v("f", f);
    ecs::GlobalVariableFloat back("f2");
    ASSERT_TRUE(back.LoadText(v.Save(), nullptr)) << v.Save();
    EXPECT_EQ(back.Value(), f);
    // -0.0f equals 0.0f, so the comparison above would not notice a lost sign.
    EXPECT_EQ(std::signbit(back.Value()), std::signbit(f));
  }
  for (const char* s : {"", "plain", "tab\tand\nline", "Русский"}) {
    ecs::GlobalVariableString v("s", s);
    ecs::GlobalVariableString back("s2", "x");
    ASSERT_TRUE(back.LoadText(v.Save(), nullptr));
    EXPECT_EQ(back.Value(), s);
  }
}

TEST(EcsGlobalVariables, BadTextsAreRefusedAndTheValueStays) {
  struct Case {
    ecs::SavedVariable* variable;
    const char* text;
  };
  ecs::GlobalVariableBool b("b", true);
  ecs::GlobalVariableInt i("i", 5);
  ecs::GlobalVariableFloat f("f", 1.5f);
  // The whole text must be a value in range: "12x" and " 12" fail for their extra characters,
  // 2147483648 is one above the int limit, and 1e39 is beyond the largest float, about 3.4e38.
  const Case cases[] = {
      {&b, ""},    {&b, "yes"},       {&b, "1"},    {&i, ""},      {&i, "12x"}, {&i, " 12"},
      {&i, "2147483648"}, {&i, "1.5"}, {&f, ""},     {&f, "abc"},   {&f, "1.5.2"}, {&f, "0x10"},
      {&f, "1e39"}, {&f, "nan"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(c.variable->LoadText(c.text, &error)) << c.text;
    EXPECT_FALSE(error.empty()) << c.text;
  }
  // Checked after all the refusals, so a partial read, such as 12 from "12x", would show here.
  EXPECT_TRUE(b.Value());
  EXPECT_EQ(i.Value(), 5);
  EXPECT_EQ(f.Value(), 1.5f);
}

TEST(EcsGlobalVariables, SceneObjectReferencesAreNeverSavedOnTheirOwn) {
  ecs::GlobalVariableGameObject v("Template");
  EXPECT_FALSE(v.CanBeAutoSaved());
  EXPECT_EQ(v.Save(), "");
  // Refused even when called directly, not just left out of auto-saving.
  EXPECT_FALSE(v.LoadText("Anything", nullptr));
  EXPECT_EQ(v.Value(), nullptr);
}
