// The kit's event assets and the advertising event map: display texts, the map's
// stored text with its asset references, and texts that must not load.
#include "kit/core/EventAssets.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ecs/Assets.h"
#include "platform/ecs/GlobalVariables.h"

namespace {

// Checks how event assets describe their last publication and how the advertising map turns its
// value into stored JSON and back. The assets live in one registry, because the stored text holds
// asset names that Load must resolve to objects. Save writes the names, Load hands back a value or
// an error text, and LoadFrom takes the text from preferences and logs a refusal. A refused text
// must leave the map's current value alone.
class AdEventDictionaryTest : public testing::Test {
 protected:
  // Declared first because the references below are bound to objects created through it.
  ecs::Assets assets;
  kit::AdvertisingEvent& reward = assets.Create<kit::AdvertisingEvent>("RewardEvent");
  kit::AdvertisingEvent& inter = assets.Create<kit::AdvertisingEvent>("InterEvent");
  // Its name "Flag" can be found in the registry but belongs to an asset of the wrong type, which
  // a stored event reference must not accept.
  ecs::GlobalVariableBool& notAnEvent = assets.Create<ecs::GlobalVariableBool>("Flag");
  kit::AdEventDictionary& map = assets.Create<kit::AdEventDictionary>("AdEvents");

  kit::StringAdsEvent Sample() {
    kit::StringAdsEvent d;
    d["bank"] = {&reward, true};
    d["everytime"] = {&inter, false};
    // An entry may have no event. It is stored as null and must come back as a null pointer, not
    // be dropped.
    d["unset"] = {nullptr, false};
    return d;
  }
};

}  // namespace

TEST(KitEventAssets, LastTextsOfTheTwoEvents) {
  kit::AdvertisingEvent ads("Ads");
  kit::AnalyticsEvent analytics("Analytics");
  EXPECT_EQ(ads.LastToString(), "");
  ads.Publish(kit::AdvertisingData(3, "RewardedVideo_Bank"));
  analytics.Publish(kit::AnalyticsData("A>B"));
  EXPECT_EQ(ads.LastToString(), "EntityId:3 Placement:RewardedVideo_Bank");
  // For this event the text is the fixed type name, whatever the payload; the advertising event
  // shows the payload's own text.
  EXPECT_EQ(analytics.LastToString(), "kit::AnalyticsData");
}

TEST_F(AdEventDictionaryTest, StoredTextNamesTheEventsAndReadsBack) {
  map.SetValue(Sample());
  const std::string text = map.Save();
  EXPECT_EQ(text,
            "{\"dictionary\":{\"keyData\":[\"bank\",\"everytime\",\"unset\"],\"valueData\":["
            "{\"advertisingEvent\":\"RewardEvent\",\"rewarded\":true},"
            "{\"advertisingEvent\":\"InterEvent\",\"rewarded\":false},"
            "{\"advertisingEvent\":null,\"rewarded\":false}]}}");
  std::string error;
  const auto back = map.Load(text, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, Sample());
  EXPECT_FALSE(map.CanBeAutoSaved());
  // The display text differs from the stored one: a missing event reads "None" and flags are
  // capitalised, so it cannot serve as input for Load.
  EXPECT_EQ(map.LastToString(), "{bank: RewardEvent Rewarded:True, everytime: InterEvent Rewarded:False, "
                                "unset: None Rewarded:False}");
  EXPECT_EQ(map.Wrapper().ToString(), map.LastToString());
}

TEST_F(AdEventDictionaryTest, WrapperWriteGoesThroughTheSetter) {
  kit::AdEventDictionary::DictionaryWrapper w;
  w.dictionary["bank"] = {&reward, true};
  map.SetWrapper(w);
  // Being marked as published shows that the wrapper's value went through the setter and was not
  // written in place.
  EXPECT_TRUE(map.IsPublished());
  EXPECT_EQ(map.Value(), w.dictionary);
  EXPECT_EQ(map.Wrapper().dictionary, w.dictionary);
}

TEST_F(AdEventDictionaryTest, BadTextsAreRefusedAndLoggedAndTheMapStays) {
  // The list goes from broken syntax to wrong shapes, then to wrong entries: a key that is no
  // string, a value that is no object, an unknown asset name, an asset of another type and fields
  // of the wrong type. One bad entry refuses the whole text.
  const char* cases[] = {
      "",
      "{\"dictionary\":{\"keyData\":[\"a\"],\"valueData\":[{\"advertisingEvent\":null",  // truncated
      "[]",
      "{}",
      "{\"dictionary\":[]}",
      "{\"dictionary\":{\"keyData\":[\"a\"]}}",
      "{\"dictionary\":{\"keyData\":[1],\"valueData\":[{}]}}",
      "{\"dictionary\":{\"keyData\":[\"a\"],\"valueData\":[7]}}",
      "{\"dictionary\":{\"keyData\":[\"a\"],\"valueData\":[{\"advertisingEvent\":\"Nobody\"}]}}",
      "{\"dictionary\":{\"keyData\":[\"a\"],\"valueData\":[{\"advertisingEvent\":\"Flag\"}]}}",
      "{\"dictionary\":{\"keyData\":[\"a\"],\"valueData\":[{\"advertisingEvent\":5}]}}",
      "{\"dictionary\":{\"keyData\":[\"a\"],\"valueData\":[{\"rewarded\":\"yes\"}]}}",
  };
  // A filled map is needed here, since with an empty one a refused text that cleared the value
  // would go unnoticed.
  map.SetValue(Sample());
  MemoryPrefs prefs;
  for (const char* text : cases) {
    std::string error;
    EXPECT_FALSE(map.Load(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    // A new log for each text, so the single line counted below belongs to this refusal.
    Log log;
    prefs.SetString(map.key, text);
    EXPECT_FALSE(ecs::Assets::LoadFrom(prefs, map, log)) << text;
    EXPECT_EQ(log.DebugLines().size(), 1u) << text;
    EXPECT_EQ(map.Value(), Sample()) << text;
  }
}

// Lists of different lengths pair up to the shorter one's end, a key listed twice keeps
// its later value, and the surplus is logged (and never read, broken or not).
TEST_F(AdEventDictionaryTest, ListsOfDifferentLengthsPairUpAndTheSurplusIsLogged) {
  Log log;
  // Load takes no log, so the note about surplus entries goes to the one set on the registry.
  assets.SetLog(&log);
  const struct {
    const char* text;
    kit::StringAdsEvent expected;
    // Null means that the lists match in length and nothing may be logged.
    const char* note;
  } cases[] = {
      {"{\"dictionary\":{\"keyData\":[\"a\",\"b\",\"a\"],\"valueData\":[{\"rewarded\":false},{},"
       "{\"rewarded\":true}]}}",
       [] {
         kit::StringAdsEvent d;
         // Key "a" stands at positions 0 and 2 with false and then true, so true remains.
         d["a"] = {nullptr, true};
         d["b"] = {};
         return d;
       }(),
       nullptr},
      {"{\"dictionary\":{\"keyData\":[\"a\",\"b\",\"a\"],\"valueData\":[{\"rewarded\":true}]}}",
       [] {
         kit::StringAdsEvent d;
         // Only the first "a" has a partner. The "b" and the second "a" are the 2 surplus keys
         // named in the note.
         d["a"] = {nullptr, true};
         return d;
       }(),
       "[AdEvents] \"keyData\" has 3 entries but \"valueData\" has 1; the last 2 keys pair with nothing and are "
       "ignored"},
      {"{\"dictionary\":{\"keyData\":[\"bank\"],\"valueData\":[{\"advertisingEvent\":\"RewardEvent\"},7]}}",
       [this] {
         kit::StringAdsEvent d;
         // The surplus value 7 would refuse the text if it were paired with a key. The missing
         // "rewarded" field reads as false.
         d["bank"] = {&reward, false};
         return d;
       }(),
       "[AdEvents] \"keyData\" has 1 entries but \"valueData\" has 2; the last 1 values pair with nothing and are "
       "ignored"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The log is shared by all cases and must hold only the lines of the current one.
    log.Clear();
    std::string error;
    const auto loaded = map.Load(c.text, &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(*loaded, c.expected);
    if (c.note) {
      ASSERT_EQ(log.DebugLines().size(), 1u);
      EXPECT_EQ(log.DebugLines()[0], c.note);
    } else {
      EXPECT_TRUE(log.DebugLines().empty());
    }
  }
}

TEST_F(AdEventDictionaryTest, MissingFieldsOfAContainerTakeTheirDefaults) {
  const auto back = map.Load("{\"dictionary\":{\"keyData\":[\"a\"],\"valueData\":[{}]}}", nullptr);
  ASSERT_TRUE(back);
  // Find gives a pointer, so its result is checked before the next line dereferences it.
  ASSERT_NE(back->Find("a"), nullptr);
  EXPECT_EQ(*back->Find("a"), kit::AdContainer{});
}
