// The kit installed in an engine's scene: its world runs in the engine's frame, data
// queued before a frame reaches the SDKs in it, the session timer lives in the store,
// and the SDKs start once with the kit's keys.
#include "kit/KitWorldRunner.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/analytics/AnalyticsSystem.h"
#include "kit/analytics/AnalyticsVariables.h"
#include "platform/Json.h"
#include "platform/Scene.h"
#include "platform/sdk/AppMetricsSdk.h"
#include "support/EngineFixture.h"

namespace {

// Each test installs the kit in a fixture engine, steps whole frames and then reads the outcome
// from the SDK records, the log and the stored preferences. The kit is installed before the scene
// loads, and its systems do their work only as frames run. The start-up flag is static and
// outlives a test, so it is cleared on both sides of each one; left set, it would keep the next
// test's SDKs from starting.
class KitWorldRunnerTest : public testing::Test {
 protected:
  void SetUp() override { kit::AnalyticsSystem::isInitialized = false; }
  void TearDown() override { kit::AnalyticsSystem::isInitialized = false; }
  EngineFixture f;
};

}  // namespace

TEST_F(KitWorldRunnerTest, StartsTheSdksInTheFirstFrameWithTheKitsKeys) {
  kit::KitSettings settings;
  settings.attributionKey = "ATTR";
  kit::KitWorldRunner& kit = kit::InstallKit(f.engine, settings);
  f.scene().Load();
  // Loading alone starts nothing, so the state is checked on both sides of the first frame.
  EXPECT_FALSE(kit.sdks().social.IsInitialized());
  f.Frames(1);
  EXPECT_TRUE(f.engine.log.ExceptionLines().empty());
  EXPECT_TRUE(kit.sdks().social.IsInitialized());
  EXPECT_TRUE(kit.sdks().installAttribution.initialized());
  EXPECT_EQ(kit.sdks().attribution.apiKey(), "ATTR");
  EXPECT_EQ(kit::AnalyticsVariables::Get().MetricsAndroid.Value(), settings.metricsKeyAndroid);
  // An activation is recorded under the key itself, so a count of 1 means app metrics was
  // activated once with this key.
  EXPECT_EQ(f.engine.appMetrics().record.Count(settings.metricsKeyAndroid), 1u);
  EXPECT_NE(f.scene().Find("InstallTracker"), nullptr);
  for (const NamedCallRecord& r : kit.sdks().Records()) EXPECT_GT(r.record->total(), 0u) << r.kind;
}

TEST_F(KitWorldRunnerTest, DataQueuedBeforeAFrameReachesTheSdksInThatFrame) {
  kit::KitWorldRunner& kit = kit::InstallKit(f.engine);
  kit.Enqueue(kit::AnalyticsData("Shop>Item>Sword", "3", false));  // before the scene even loads
  f.scene().Load();
  f.Frames(1);
  EXPECT_EQ(f.engine.gameAnalytics().record.Count("Shop:Item:Sword"), 1u);
  EXPECT_EQ(f.engine.appMetrics().record.Count("Shop"), 1u);
  EXPECT_EQ(kit.sdks().appBackend.record.Count("Shop"), 1u);
  EXPECT_FALSE(kit.analyticsEvent->IsPublished());  // the frame is over

  kit.Enqueue(kit::AnalyticsData("Second"));
  kit::AnalyticsEventComponent purchase;
  purchase.providerName = "GameAnalytics";
  purchase.eventName = "Routed";
  const ecs::Entity e = kit.CreateEvent(purchase);
  f.Frames(1);
  EXPECT_EQ(f.engine.gameAnalytics().record.Count("Second"), 1u);
  // The entity route builds the design id differently from the queue: the bare name "Routed" goes
  // out as "Routed:Routed", while the queued "Second" stays a single level.
  EXPECT_EQ(f.engine.gameAnalytics().record.Count("Routed:Routed"), 1u);
  EXPECT_FALSE(kit.world().IsAlive(e));
  f.Frames(3);
  EXPECT_EQ(f.engine.gameAnalytics().record.Count("Shop:Item:Sword"), 1u);  // once only
}

TEST_F(KitWorldRunnerTest, SessionTimerRunsAndIsKeptInTheStoreUnderItsKey) {
  kit::KitSettings settings;
  settings.sessionTimer = kit::Timer(10, 10, 1, true, false);
  kit::InstallKit(f.engine, settings);
  f.scene().Load();
  // Four frames of 0.25 s make one second, which takes the timer from 10 to the 9 read back below.
  f.Frames(4, 0.25f);
  const std::string stored = f.prefs.GetString(settings.sessionTimerKey);
  const auto back = kit::TimerFromJson(stored, nullptr);
  ASSERT_TRUE(back) << stored;
  EXPECT_FLOAT_EQ(back->timeLeft, 9);

  // A later launch takes up where the store left off.
  EngineFixture next;
  next.prefs.SetString(settings.sessionTimerKey, stored);
  kit::KitWorldRunner& again = kit::InstallKit(next.engine, settings);
  // The stored value is already in place when InstallKit returns, before this engine loads its
  // scene or runs a frame.
  EXPECT_FLOAT_EQ(again.sessionTimer->Value().timeLeft, 9);
}

TEST_F(KitWorldRunnerTest, ABadStoredSessionTimerIsLoggedAndTheDefaultKept) {
  kit::KitSettings settings;
  f.prefs.SetString(settings.sessionTimerKey, "{\"timeLeft\":");
  kit::KitWorldRunner& kit = kit::InstallKit(f.engine, settings);
  // The text breaks off after the colon, so it is refused as a whole: the default stays and one
  // debug line names the key.
  EXPECT_EQ(kit.sessionTimer->Value(), settings.sessionTimer);
  EXPECT_EQ(f.engine.log.CountDebug("[GlobalVariable] " + settings.sessionTimerKey), 1u);
  f.scene().Load();
  f.Frames(61);  // the store is written once a second of real time
  EXPECT_TRUE(kit::TimerFromJson(f.prefs.GetString(settings.sessionTimerKey), nullptr));  // rewritten whole
}

TEST_F(KitWorldRunnerTest, TimerProvidersInTheSceneRunWithTheKitsWorld) {
  kit::InstallKit(f.engine);
  auto& provider = f.scene().CreateObject("Cooldown").AddComponent<kit::TimerProvider>();
  provider.component.timeTotal = 2;
  provider.component.decreaseMultiplier = 1;
  provider.component.launchTimer = true;
  f.scene().Load();
  f.Frames(1, 0.25f);
  ASSERT_NE(provider.Get(), nullptr);
  // The first frame takes no time off, so the full 2 is still left. The eight frames after it take
  // 8 x 0.25 = 2 and bring it to 0.
  EXPECT_FLOAT_EQ(provider.Get()->timeLeft, 2);
  f.Frames(8, 0.25f);
  EXPECT_FALSE(provider.Get()->finished);  // at 0, marked by the next frame
  f.Frames(1, 0.25f);
  EXPECT_TRUE(provider.Get()->finished);
}
