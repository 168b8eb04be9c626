// Haptics: the kinds and their names, the event's publishing operations, the haptics
// map's stored text (assets named as keys), and the systems' absent plug-in.
#include "kit/core/Haptics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/KitWorldRunner.h"
#include "kit/core/EventAssets.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/ecs/Assets.h"
#include "platform/ecs/World.h"

// Covers haptics from the single event asset up to the installed kit. The event remembers the last
// kind published; the map ties assets to haptic settings and is stored as two parallel lists, with
// its keys found again by asset name when read. Text that cannot be read is refused as a whole and
// leaves the map as it was. The systems report their plug-in as absent, and running them must
// leave the event and the setting untouched.
TEST(KitHaptics, EachOperationPublishesItsKindAndTheLastNameIsShown) {
  kit::HapticsEvent e("Haptics");
  // This list and the names below share one order, which is also the numeric order of the enum:
  // index i has to be the operation, the name and the number of the same kind.
  const std::vector<void (kit::HapticsEvent::*)()> ops = {
      &kit::HapticsEvent::VibrationSelection,    &kit::HapticsEvent::VibrationSuccess,
      &kit::HapticsEvent::VibrationWarning,      &kit::HapticsEvent::VibrationFailure,
      &kit::HapticsEvent::VibrationLightImpact,  &kit::HapticsEvent::VibrationMediumImpact,
      &kit::HapticsEvent::VibrationHeavyImpact,  &kit::HapticsEvent::VibrationRigidImpact,
      &kit::HapticsEvent::VibrationSoftImpact,
  };
  const char* names[] = {"Selection",   "Success",     "Warning",     "Failure",   "LightImpact",
                         "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact"};
  for (std::size_t i = 0; i < ops.size(); ++i) {
    (e.*ops[i])();
    EXPECT_EQ(static_cast<int>(*e.Last()), static_cast<int>(i));
    EXPECT_EQ(e.LastToString(), names[i]);
  }
  EXPECT_EQ(kit::HapticTypeName(kit::HapticTypes::None), "None");
  // None comes after the nine real kinds, numbered 0 to 8. The number is what the stored text
  // holds, so renumbering the kinds would change the meaning of maps already saved.
  EXPECT_EQ(static_cast<int>(kit::HapticTypes::None), 9);
}

namespace {

class HapticsMapTest : public testing::Test {
 protected:
  // Has to stay the first member, because the references below are bound to assets it creates.
  ecs::Assets assets;
  kit::HapticsEvent& haptics = assets.Create<kit::HapticsEvent>("Haptics");
  kit::AdvertisingEvent& ads = assets.Create<kit::AdvertisingEvent>("AdShown");
  kit::VariableHapticsDictionary& map = assets.Create<kit::VariableHapticsDictionary>("HapticsMap");

  kit::HapticsDictionary Sample() {
    kit::HapticsDictionary d;
    // The values are the kind, then the Android flag, then the iOS flag; HeavyImpact appears as 6
    // in the stored text.
    d[&ads] = {kit::HapticTypes::HeavyImpact, true, false};
    d[&map] = {kit::HapticTypes::None, false, true};  // any global asset may be a key, itself included
    return d;
  }
};

}  // namespace

TEST_F(HapticsMapTest, StoredTextRoundTrips) {
  map.SetValue(Sample());
  const std::string text = map.Save();
  // The lists are matched by position: the first key belongs to the first value. Keys are written
  // as asset names, kinds as numbers.
  EXPECT_EQ(text,
            "{\"dictionary\":{\"keyData\":[\"AdShown\",\"HapticsMap\"],\"valueData\":["
            "{\"hapticTypes\":6,\"Android\":true,\"iOS\":false},{\"hapticTypes\":9,\"Android\":false,\"iOS\":true}]}}");
  const auto back = map.Load(text, nullptr);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, Sample());
  EXPECT_FALSE(map.CanBeAutoSaved());
  EXPECT_EQ(map.LastToString(), "{AdShown: HeavyImpact Android:True iOS:False, HapticsMap: None Android:False iOS:True}");
  EXPECT_EQ(map.Wrapper().ToString(), map.LastToString());
  kit::VariableHapticsDictionary::DictionaryWrapper w;
  // Setting a wrapper replaces the whole content, so an empty one clears the map instead of
  // merging into it.
  map.SetWrapper(w);
  EXPECT_TRUE(map.Value().empty());
}

TEST_F(HapticsMapTest, BadTextsAreRefusedAndLoggedAndTheMapStays) {
  // A key must name an existing asset, which neither "Gone" nor null does. A kind must be a whole
  // number no higher than None, 9, so 10, 1.5 and the text "Success" are refused. A flag must be a
  // JSON boolean, so 0 is refused too.
  const char* cases[] = {
      "{\"dictionary\":{\"keyData\":[\"AdShown\"],\"valueData\":[{\"hapticTypes\":",
      "{\"dictionary\":{}}",
      "{\"dictionary\":{\"keyData\":[\"Gone\"],\"valueData\":[{}]}}",
      "{\"dictionary\":{\"keyData\":[null],\"valueData\":[{}]}}",
      "{\"dictionary\":{\"keyData\":[\"AdShown\"],\"valueData\":[{\"hapticTypes\":10}]}}",
      "{\"dictionary\":{\"keyData\":[\"AdShown\"],\"valueData\":[{\"hapticTypes\":1.5}]}}",
      "{\"dictionary\":{\"keyData\":[\"AdShown\"],\"valueData\":[{\"hapticTypes\":\"Success\"}]}}",
      "{\"dictionary\":{\"keyData\":[\"AdShown\"],\"valueData\":[{\"iOS\":0}]}}",
  };
  map.SetValue(Sample());
  MemoryPrefs prefs;
  for (const char* text : cases) {
    EXPECT_FALSE(map.Load(text, nullptr)) << text;
    // A new log for each text, so the single line counted below belongs to this load alone.
    Log log;
    prefs.SetString(map.key, text);
    EXPECT_FALSE(ecs::Assets::LoadFrom(prefs, map, log)) << text;
    EXPECT_EQ(log.DebugLines().size(), 1u) << text;
    EXPECT_EQ(map.Value(), Sample()) << text;
  }
}

TEST(KitHaptics, TheSystemsDeclareThePluginAbsentAndChangeNothing) {
  ecs::World world;
  kit::HapticsEvent e("Haptics");
  ecs::GlobalVariableBool enable("Enable", true);
  auto& vibration = world.AddSystem<kit::VibrationSystem>();
  vibration.hapticsEvent = &e;
  auto& custom = world.AddSystem<kit::CustomVibrationSystem>();
  // Both platform flags are on, so the entry itself gives the system no reason to stay idle.
  custom.eventsDictionary[&e] = {kit::HapticTypes::Success, true, true};
  world.AddSystem<kit::EnableVibrationSystem>().enableVibration = &enable;
  EXPECT_TRUE(vibration.PluginNotExist());
  EXPECT_TRUE(custom.PluginNotExist());
  e.VibrationFailure();
  world.Update(0.1f);
  world.LateUpdate(0.1f);
  EXPECT_EQ(world.EntityCount(), 0u);
  // The event still counts as published after both updates: the systems do not use it up.
  EXPECT_EQ(e.PublishedThisFrame().size(), 1u);
  EXPECT_TRUE(enable.Value());
}

// In the installed kit, whose assets log to the engine: the haptics map's lists of
// different lengths pair up and the surplus is told in the game's log.
TEST(KitHaptics, TheInstalledKitLogsTheSurplusOfAStoredMap) {
  ManualClock clock(63900000000000.0);
  MemoryPrefs prefs;
  Engine engine(clock, prefs);
  kit::KitWorldRunner& kit = kit::InstallKit(engine);
  engine.scene().Load();
  // Two keys but one value: the lists pair up to the shorter length, so AdvertisingEvent gets kind
  // 4, LightImpact, and AnalyticsEvent is dropped. Unlike a malformed entry, this does not refuse
  // the text. The value gives no platform flags, so those may be left out.
  const auto loaded = kit.hapticsConfiguration->Load(
      "{\"dictionary\":{\"keyData\":[\"AdvertisingEvent\",\"AnalyticsEvent\"],\"valueData\":[{\"hapticTypes\":4}]}}",
      nullptr);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->size(), 1u);
  // The name leads back to the kit's own asset, compared here by its address.
  EXPECT_EQ(loaded->begin()->first, kit.advertisingEvent);
  EXPECT_TRUE(engine.log.ContainsDebug("[HapticsConfiguration] \"keyData\" has 2 entries but \"valueData\" has 1"));
}
