// The asset registry: lookup by name, the frame's end for every asset, and saved
// variables kept in the preference store (a bad stored text logged, the value kept).
#include "platform/ecs/Assets.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ecs/GlobalVariables.h"

TEST(EcsAssets, FindsByNameAndRefusesASecondOfTheSameName) {
  ecs::Assets assets;
  auto& lives = assets.Create<ecs::GlobalVariableInt>("Lives", 3);
  EXPECT_EQ(lives.assets(), &assets);
  EXPECT_EQ(assets.Find("Lives"), &lives);
  EXPECT_EQ(assets.FindAs<ecs::GlobalVariableInt>("Lives"), &lives);
  // Asking for the wrong type gives null, the same answer as for an unknown name, while the
  // untyped Find still returns the asset.
  EXPECT_EQ(assets.FindAs<ecs::GlobalVariableBool>("Lives"), nullptr);
  EXPECT_EQ(assets.Find("Nobody"), nullptr);
  // The name alone decides: a Bool is refused because an Int already holds "Lives".
  EXPECT_THROW(assets.Create<ecs::GlobalVariableBool>("Lives"), std::invalid_argument);
}

// The three variables separate the two conditions for saving: one is auto-saved and changed, one
// only changed, one only auto-saved.
TEST(EcsAssets, EndOfFrameSavesChangedAutoSavedVariablesOnlyAndClearsTheFrame) {
  ecs::Assets assets;
  MemoryPrefs prefs;
  auto& saved = assets.Create<ecs::GlobalVariableInt>("Saved", 1);
  saved.autoSave = true;
  // Differs from the asset's name, to show that the text is stored under the key.
  saved.key = "Vars.Saved";
  auto& unsaved = assets.Create<ecs::GlobalVariableInt>("Unsaved", 1);
  auto& untouched = assets.Create<ecs::GlobalVariableInt>("Untouched", 1);
  untouched.autoSave = true;

  saved.SetValue(42);
  unsaved.SetValue(43);
  assets.EndFrame(&prefs);
  EXPECT_EQ(prefs.GetString("Vars.Saved"), "42");
  EXPECT_FALSE(prefs.HasKey("Unsaved"));
  EXPECT_FALSE(prefs.HasKey("Untouched"));
  EXPECT_FALSE(saved.IsPublished());
  EXPECT_FALSE(unsaved.IsPublished());

  // Replaces the stored "42" so that a second write would show. The marker survives only if the
  // first EndFrame also cleared the variable's changed mark.
  prefs.SetString("Vars.Saved", "marker");
  assets.EndFrame(&prefs);  // nothing changed since: nothing written
  EXPECT_EQ(prefs.GetString("Vars.Saved"), "marker");
}

TEST(EcsAssets, LoadsSavedTextsAndKeepsTheValueOfABadOne) {
  ecs::Assets assets;
  MemoryPrefs prefs;
  Log log;
  auto& good = assets.Create<ecs::GlobalVariableInt>("Good", 1);
  auto& bad = assets.Create<ecs::GlobalVariableInt>("Bad", 2);
  auto& wrongType = assets.Create<ecs::GlobalVariableInt>("WrongType", 3);
  auto& notSaved = assets.Create<ecs::GlobalVariableInt>("NotSaved", 4);
  // `notSaved` is left out on purpose: its stored "40" must be ignored and its value stay 4.
  for (auto* v : {&good, &bad, &wrongType}) v->autoSave = true;
  prefs.SetString("Good", "10");
  prefs.SetString("Bad", "ten");
  // Stored as an integer, not a text, so it counts as a bad entry even though 30 would fit the
  // variable.
  prefs.SetInt("WrongType", 30);
  prefs.SetString("NotSaved", "40");

  assets.LoadSaved(prefs, log);
  EXPECT_EQ(good.Value(), 10);
  EXPECT_EQ(bad.Value(), 2);
  EXPECT_EQ(wrongType.Value(), 3);
  EXPECT_EQ(notSaved.Value(), 4);
  EXPECT_EQ(log.CountDebug("[GlobalVariable] Bad:"), 1u);
  EXPECT_EQ(log.CountDebug("[GlobalVariable] WrongType:"), 1u);
  // Two lines in total, so neither the good variable nor the one that is not auto-saved logged
  // anything.
  EXPECT_EQ(log.DebugLines().size(), 2u);
}
