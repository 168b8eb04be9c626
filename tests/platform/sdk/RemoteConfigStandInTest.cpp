// The remote-configuration stand-in: which texts it reads, and when the values arrive.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/RemoteConfigStandIn.h"
#include "support/EngineFixture.h"

namespace {

// Values are always held as text, so a JSON number becomes its written form: 1.5 is stored as
// "1.5" and 0 as "0". Keys and values outside ASCII pass through unchanged.
TEST(RemoteConfigStandIn, ReadsAnObjectOfTextsAndNumbers) {
  const struct {
    const char* text;
    RemoteConfigValues values;
  } cases[] = {
      {"{}", {}},
      {"{\"TInter\":\"1\",\"TMoneyScale\":\"2\"}", {{"TInter", "1"}, {"TMoneyScale", "2"}}},
      {"{\"TInter\": 1, \"TRewardCD\": 0, \"TMoneyScale\": 1.5}",
       {{"TInter", "1"}, {"TRewardCD", "0"}, {"TMoneyScale", "1.5"}}},
      {" {\"Текст\": \"да\"} ", {{"Текст", "да"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto values = ParseRemoteConfig(c.text, &error);
    // Dereferencing an empty optional is undefined, so a failed parse ends the test here and
    // prints the parser's reason.
    ASSERT_TRUE(values.has_value()) << error;
    EXPECT_EQ(*values, c.values);
  }
}

// The rows follow three stages of refusal: text that does not parse, a top level that is not an
// object, and a member of the wrong type. The last kind must name the offending key.
TEST(RemoteConfigStandIn, RefusesAnythingElseSayingWhy) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"", "not JSON"},
      {"TInter=1", "not JSON"},
      {"{\"TInter\":\"1\"", "not JSON"},
      {"[\"TInter\"]", "expected an object"},
      {"\"1\"", "expected an object"},
      {"{\"TInter\":true}", "\"TInter\" must be a text or a number"},
      {"{\"TInter\":null}", "\"TInter\" must be"},
      {"{\"TInter\":{\"on\":1}}", "\"TInter\" must be"},
      {"{\"TInter\":[1]}", "\"TInter\" must be"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(ParseRemoteConfig(c.text, &error).has_value());
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(RemoteConfigStandIn, ValuesArriveTheDelayAfterTheServiceStartsCountedInRealTime) {
  EngineFixture f;
  RemoteConfigStandIn remote(f.engine, RemoteConfigValues{{"TInter", "1"}}, 1);
  GameAnalyticsSdk& sdk = f.engine.gameAnalytics();
  // Twice as many frames as the delay needs, so a countdown that began at construction would
  // already have finished.
  f.Frames(120);
  EXPECT_FALSE(sdk.IsRemoteConfigsReady()) << "nothing is fetched before the service starts";
  sdk.Initialize();
  // With the scale at 0 scaled time stands still, so the values can arrive only if the delay is
  // counted on the unscaled clock.
  f.engine.time.timeScale = 0;  // paused game, running clock
  // The checks straddle the delay of 1: still waiting after 59 frames, delivered by 61.
  f.Frames(59);
  EXPECT_FALSE(sdk.IsRemoteConfigsReady());
  EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("TInter", "0"), "0");
  f.Frames(2);
  EXPECT_TRUE(sdk.IsRemoteConfigsReady());
  EXPECT_TRUE(remote.delivered());
  EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("TInter", "0"), "1");
  // Being ready does not mean every key exists: a missing one still gives the caller's default.
  EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("TRewardCD", "0"), "0");
  EXPECT_TRUE(f.engine.log.ContainsDebug("GameAnalytics: remote configuration ready with 1 value"));
}

TEST(RemoteConfigStandIn, AFailedDownloadNeverBecomesReady) {
  EngineFixture f;
  // An empty optional stands for the failed download. The delay is 0, so waiting cannot explain
  // why the values are still missing after 600 frames.
  RemoteConfigStandIn remote(f.engine, std::nullopt, 0);
  f.engine.gameAnalytics().Initialize();
  f.Frames(600);
  EXPECT_FALSE(f.engine.gameAnalytics().IsRemoteConfigsReady());
  EXPECT_FALSE(remote.delivered());
}

TEST(RemoteConfigStandIn, AnEmptyConfigurationIsReadyWithNothingInIt) {
  EngineFixture f;
  // Unlike std::nullopt, this optional does hold a value, an empty map, so it counts as a
  // successful delivery.
  RemoteConfigStandIn remote(f.engine, RemoteConfigValues{}, 0);
  f.engine.gameAnalytics().Initialize();
  f.Frames(1);
  EXPECT_TRUE(f.engine.gameAnalytics().IsRemoteConfigsReady());
  EXPECT_TRUE(f.engine.gameAnalytics().remoteConfig.empty());
}

}  // namespace
