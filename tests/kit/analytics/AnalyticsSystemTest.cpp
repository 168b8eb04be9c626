// The kit's AnalyticsSystem: forwarding a frame's records to the three SDKs with nested
// parameters, and the one-time SDK start-up whose steps fail one at a time.
#include "kit/analytics/AnalyticsSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/analytics/AnalyticsVariables.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ecs/World.h"
#include "platform/sdk/AppMetricsRuntime.h"
#include "platform/sdk/KitSdks.h"
#include "support/EngineFixture.h"

namespace {

// Runs AnalyticsSystem in a bare world against recording SDKs, in two modes chosen by the static
// start-up flag. With the flag set, published records are forwarded when Frame() runs and the SDK
// records hold nothing else; with it clear, waking the world runs the start-up steps. The flag and
// the global console variables outlive a test, so SetUp puts both back to their initial state.
class KitAnalyticsSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    kit::AnalyticsSystem::isInitialized = false;
    // List() gives const pointers, so each variable is looked up again by name to get one that can
    // be reset.
    for (const ConsoleVariable* v : DebugConsole::Global().List())
      if (ConsoleVariable* mutableVar = DebugConsole::Global().Find(v->name())) mutableVar->Reset();
  }
  void TearDown() override { kit::AnalyticsSystem::isInitialized = false; }

  // The flag has to be set before the world wakes or updates the system, because that is when it
  // decides whether to start the SDKs. The event is wired by hand, since no kit is installed here
  // to do it.
  kit::AnalyticsSystem& MakeSystem(bool started = true) {
    kit::AnalyticsSystem::isInitialized = started;  // started: no start-up noise
    auto& s = world.AddSystem<kit::AnalyticsSystem>(f.engine, sdks);
    s.analyticsEvent = &event;
    return s;
  }
  void Frame() {
    world.Update(0.016f);
    world.LateUpdate(0.016f);
    // This comes last because it ends the frame of the published records; a second Frame() without
    // a new Publish then sends nothing.
    event.NextFrame();
  }

  EngineFixture f;
  KitSdks sdks;
  ecs::World world;
  kit::AnalyticsEvent event{"AnalyticsEvent"};
};

// Gives a parameter as text for comparison. A missing key and a value of another type each give a
// marker string, so a wrong call shows up as a readable mismatch instead of a bad iterator or a
// thrown variant access.
std::string Param(const SdkCall& c, const std::string& key) {
  auto it = c.params.find(key);
  if (it == c.params.end()) return "<none>";
  if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  return "<not text>";
}

}  // namespace

TEST_F(KitAnalyticsSystemTest, ForwardsEachRecordToTheSdksItsNameCallsFor) {
  struct Case {
    const char* what;
    kit::AnalyticsData record;
    // Empty: no call expected.
    const char* metricsEvent;
    const char* metricsParam;  // "key=value" of the one parameter
    const char* backendEvent;
    // The key here is the innermost level, so "Shop>Item>Sword" with "3" gives "Sword=3". For an
    // advert the key is the fixed word "Placement" and the level name is not used.
    const char* backendParam;
    // The design id keeps the whole path, with ':' in place of '>'.
    const char* designId;
    // True only when the entire value text reads as a number: "2.5" does, "3 apples" does not.
    bool designHasValue;
    double designValue;
  };
  // The first level names the metrics and backend events, and the levels below it become the
  // metrics parameter: "Shop>Item>Sword" with "3" gives the event "Shop" and Item={"Sword":"3"},
  // the number kept as text. A name of one level leaves nothing to build a parameter from, so only
  // game analytics hears of it. A record made from a name alone uses its last level as the value,
  // hence Start={"7":"7"} and "7=7", yet its design event carries no number even though 7 would
  // read as one.
  const Case cases[] = {
      {"three levels and a number", kit::AnalyticsData("Shop>Item>Sword", "3", false), "Shop",
       "Item={\"Sword\":\"3\"}", "Shop", "Sword=3", "Shop:Item:Sword", true, 3},
      {"an advert's placement", kit::AnalyticsData("Shop>Item>Sword", "3", true), "Shop", "Item={\"Sword\":\"3\"}",
       "Shop", "Placement=3", "Shop:Item:Sword", true, 3},
      {"one level reaches game analytics only", kit::AnalyticsData("Launch", "2.5", false), "", "", "", "",
       "Launch", true, 2.5},
      {"a value that is no number", kit::AnalyticsData("Ads>Shown", "Interstitial", false), "Ads",
       "Shown=Interstitial", "Ads", "Shown=Interstitial", "Ads:Shown", false, 0},
      {"a label is sent without its value", kit::AnalyticsData("Level>Start>7"), "Level", "Start={\"7\":\"7\"}",
       "Level", "7=7", "Level:Start:7", false, 0},
      {"trailing text after the number", kit::AnalyticsData("A>B", "3 apples", false), "A", "B=3 apples", "A",
       "B=3 apples", "A:B", false, 0},
      {"an empty level stays a level", kit::AnalyticsData("A>>C", "1", false), "A", "={\"C\":\"1\"}", "A", "C=1",
       "A::C", true, 1},
  };
  MakeSystem();
  for (const Case& c : cases) {
    // One system serves all the cases, so the three records are emptied each time; otherwise the
    // checks for exactly one call would count earlier cases too.
    f.engine.appMetrics().record.Clear();
    sdks.appBackend.record.Clear();
    f.engine.gameAnalytics().record.Clear();
    event.Publish(c.record);
    Frame();

    const auto& metrics = f.engine.appMetrics().record.calls();
    const auto& backend = sdks.appBackend.record.calls();
    // An empty expected name means that neither app metrics nor the backend may be called; the
    // design event below is expected in every case.
    if (*c.metricsEvent) {
      ASSERT_EQ(metrics.size(), 1u) << c.what;
      EXPECT_EQ(metrics[0].name, c.metricsEvent) << c.what;
      ASSERT_EQ(metrics[0].params.size(), 1u) << c.what;
      const std::string key = metrics[0].params.begin()->first;
      EXPECT_EQ(key + "=" + Param(metrics[0], key), c.metricsParam) << c.what;
      ASSERT_EQ(backend.size(), 1u) << c.what;
      EXPECT_EQ(backend[0].name, c.backendEvent) << c.what;
      const std::string bkey = backend[0].params.begin()->first;
      EXPECT_EQ(bkey + "=" + Param(backend[0], bkey), c.backendParam) << c.what;
    } else {
      EXPECT_TRUE(metrics.empty()) << c.what;
      EXPECT_TRUE(backend.empty()) << c.what;
    }
    const auto& design = f.engine.gameAnalytics().record.calls();
    ASSERT_EQ(design.size(), 1u) << c.what;
    EXPECT_EQ(design[0].kind, "design") << c.what;
    EXPECT_EQ(design[0].name, c.designId) << c.what;
    EXPECT_EQ(design[0].hasValue, c.designHasValue) << c.what;
    // The number is compared only when one was sent; otherwise the absence of a value is all that
    // is checked.
    if (c.designHasValue) {
      EXPECT_EQ(design[0].value, c.designValue) << c.what;
    }
  }
}

TEST_F(KitAnalyticsSystemTest, RecordsOfOneFrameGoNewestFirstAndOnlyInThatFrame) {
  MakeSystem();
  event.Publish(kit::AnalyticsData("First"));
  event.Publish(kit::AnalyticsData("Second"));
  Frame();
  Frame();  // nothing published: nothing sent again
  const auto& design = f.engine.gameAnalytics().record.calls();
  // Read after both frames, so a record sent again in the second one would push the size above 2.
  ASSERT_EQ(design.size(), 2u);
  EXPECT_EQ(design[0].name, "Second");
  EXPECT_EQ(design[1].name, "First");
}

TEST_F(KitAnalyticsSystemTest, ARecordWithoutANameIsSkippedWithOneLine) {
  MakeSystem();
  event.Publish(kit::AnalyticsData("Before"));
  // An empty name costs this record alone: those published before and after it still go out, which
  // makes the two design calls counted below.
  event.Publish(kit::AnalyticsData("", "5", false));
  event.Publish(kit::AnalyticsData("After"));
  Frame();
  EXPECT_EQ(f.engine.log.CountDebug("[AnalyticsSystem] Skipped a record without a name"), 1u);
  EXPECT_EQ(f.engine.gameAnalytics().record.calls().size(), 2u);
}

TEST_F(KitAnalyticsSystemTest, NestedDictionaries) {
  struct Case {
    std::vector<std::string> nodes;
    AnalyticsObject value;
    const char* json;
  };
  // The first node is left out, since it serves as the event's name; each later node opens one
  // level and the value sits under the last. {"A","B","C"} with "x" gives {"B":{"C":"x"}}. With
  // one node or none there is no key to hold the value, so the result is empty. Numbers and
  // booleans keep their type, and an object without a value is written as {}.
  const Case cases[] = {
      {{"A", "B", "C"}, AnalyticsObject("x"), "{\"B\":{\"C\":\"x\"}}"},
      {{"A", "B", "C"}, AnalyticsObject(), "{\"B\":{\"C\":{}}}"},
      {{"A", "B"}, AnalyticsObject(4), "{\"B\":4}"},
      {{"A", "B", "C", "D"}, AnalyticsObject(true), "{\"B\":{\"C\":{\"D\":true}}}"},
      {{"A"}, AnalyticsObject("x"), "{}"},
      {{}, AnalyticsObject("x"), "{}"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AnalyticsObject(kit::AnalyticsSystem::CreateNestedDictionary(c.nodes, c.value)).ToJson(), c.json);
}

TEST_F(KitAnalyticsSystemTest, StartUpRunsEveryStepAndWritesTheConsoleVariables) {
  // The suffix is part of the template's own name, so finding plain "AppMetrics" at the end shows
  // that it was removed from the copy.
  GameObject& metrics = f.scene().CreateTemplate("AppMetrics(Clone)");
  metrics.AddComponent<AppMetricsRuntime>();
  GameObject& stats = f.scene().CreateTemplate("GameAnalytics");
  GameObject& tracker = f.scene().CreateTemplate("InstallTracker");
  f.scene().Load();
  // The system is given plain pointers to these variables, so they have to stay alive until Awake
  // has read them.
  ecs::GlobalVariableString keyAndroid("a", "key-android"), keyiOS("i", "key-ios"), attribution("t", "attr-key"),
      devKey("d", "dev-key"), appId("p", "1640000000");
  ecs::GlobalVariableGameObject metricsT("m", &metrics), statsT("s", &stats), trackerT("r", &tracker);
  // Start-up happens inside Awake, so every key and template is assigned between this call and
  // that one.
  auto& s = MakeSystem(false);
  s.metricsKeyAndroid = &keyAndroid;
  s.metricsKeyiOS = &keyiOS;
  s.attributionKey = &attribution;
  s.installTrackerDevKey = &devKey;
  s.iOSAppID = &appId;
  s.metricsTemplate = &metricsT;
  s.gameStatsTemplate = &statsT;
  s.installTrackerTemplate = &trackerT;
  world.Awake();

  EXPECT_TRUE(kit::AnalyticsSystem::isInitialized);
  EXPECT_TRUE(f.engine.log.ExceptionLines().empty());
  kit::AnalyticsVariables& v = kit::AnalyticsVariables::Get();
  // The backend and social ids come from the SDKs' own options; the other console variables are
  // filled from the keys assigned above.
  EXPECT_EQ(v.BackendAppID.Value(), sdks.appBackend.options.appId);
  EXPECT_EQ(v.BackendAppKey.Value(), sdks.appBackend.options.apiKey);
  EXPECT_EQ(v.SocialAppId.Value(), sdks.social.appId);
  EXPECT_EQ(v.MetricsAndroid.Value(), "key-android");
  EXPECT_EQ(v.MetricsiOS.Value(), "key-ios");
  EXPECT_EQ(v.Attribution.Value(), "attr-key");
  EXPECT_EQ(v.InstallTrackerAppID.Value(), "1640000000");
  EXPECT_EQ(v.InstallTrackerDevKey.Value(), "dev-key");

  EXPECT_TRUE(sdks.social.IsInitialized());
  ASSERT_EQ(f.engine.appMetrics().record.calls().size(), 1u);  // the live copy activated with the keys
  EXPECT_EQ(f.engine.appMetrics().record.calls()[0].kind, "activate");
  // The activation carries the Android key here; the iOS key is seen only in its console variable.
  EXPECT_EQ(f.engine.appMetrics().record.calls()[0].name, "key-android");
  EXPECT_EQ(f.engine.gameAnalytics().initializeCount, 1);
  EXPECT_TRUE(sdks.attribution.connected());
  EXPECT_EQ(sdks.attribution.apiKey(), "attr-key");
  ASSERT_EQ(sdks.installAttribution.record.calls().size(), 2u);
  EXPECT_EQ(sdks.installAttribution.record.calls()[1].name, "dev-key");
  // The callback object is given by name, and it has to be the name under which the live tracker
  // copy can be found in the scene, as checked below.
  EXPECT_EQ(Param(sdks.installAttribution.record.calls()[1], "callbackObject"), "InstallTracker");
  // Live copies, "(Clone)" taken out of the name.
  EXPECT_NE(f.scene().Find("AppMetrics"), nullptr);
  EXPECT_NE(f.scene().Find("GameAnalytics"), nullptr);
  EXPECT_NE(f.scene().Find("InstallTracker"), nullptr);
}

TEST_F(KitAnalyticsSystemTest, EachStartUpStepFailsAlone) {
  struct Case {
    const char* sdk;
    std::function<void(KitSdks&)> inject;
    // App metrics is made to fail through its template: without an AppMetricsRuntime on it there
    // is nothing to activate. The other steps fail through a switch on their SDK.
    bool metricsTemplateWithoutItsComponent;
  };
  const Case cases[] = {
      {"app-backend analytics", [](KitSdks& s) { s.appBackend.failStartUp = true; }, false},
      {"social network", [](KitSdks& s) { s.social.failStartUp = true; }, false},
      {"app metrics", [](KitSdks&) {}, true},
      {"game analytics", [](KitSdks& s) { s.failGameAnalyticsStartUp = true; }, false},
      {"attribution", [](KitSdks& s) { s.attribution.failStartUp = true; }, false},
      {"install attribution", [](KitSdks& s) { s.installAttribution.failStartUp = true; }, false},
  };
  for (const Case& c : cases) {
    // The start-up of the previous case leaves the flag set, so it is cleared here. The engine,
    // SDKs and world are new for each case, which keeps the counts below to a single start-up.
    kit::AnalyticsSystem::isInitialized = false;
    EngineFixture fx;
    KitSdks kitSdks;
    c.inject(kitSdks);
    GameObject& metrics = fx.scene().CreateTemplate("AppMetrics");
    if (!c.metricsTemplateWithoutItsComponent) metrics.AddComponent<AppMetricsRuntime>();
    GameObject& stats = fx.scene().CreateTemplate("GameAnalytics");
    GameObject& tracker = fx.scene().CreateTemplate("InstallTracker");
    fx.scene().Load();
    ecs::GlobalVariableGameObject metricsT("m", &metrics), statsT("s", &stats), trackerT("r", &tracker);
    ecs::World w;
    auto& s = w.AddSystem<kit::AnalyticsSystem>(fx.engine, kitSdks);
    // Only the templates are assigned. The missing keys add no exception line of their own, so the
    // one line expected below belongs to the injected failure.
    s.metricsTemplate = &metricsT;
    s.gameStatsTemplate = &statsT;
    s.installTrackerTemplate = &trackerT;
    w.Awake();

    const std::string failed = c.sdk;
    const auto& errors = fx.engine.log.ExceptionLines();
    ASSERT_EQ(errors.size(), 1u) << failed;
    // rfind with position 0 tests for a prefix: the SDK's name is fixed, while the reason after
    // the colon is left open.
    EXPECT_EQ(errors[0].rfind("[AnalyticsSystem] " + failed + " start-up failed: ", 0), 0u) << errors[0];
    // From here one check per SDK: the failed one shows no start and the other five do, so a
    // failure neither stops the steps after it nor undoes those before it.
    EXPECT_EQ(kitSdks.appBackend.record.total(), failed == "app-backend analytics" ? 0u : 1u);
    EXPECT_EQ(kitSdks.social.IsInitialized(), failed != "social network");
    EXPECT_EQ(fx.engine.appMetrics().record.calls().size(), failed == "app metrics" ? 0u : 1u);
    EXPECT_EQ(fx.engine.gameAnalytics().initializeCount, failed == "game analytics" ? 0 : 1);
    EXPECT_EQ(kitSdks.attribution.connected(), failed != "attribution");
    EXPECT_EQ(kitSdks.installAttribution.initialized(), failed != "install attribution");
  }
}

TEST_F(KitAnalyticsSystemTest, StartUpHappensOncePerProcessAndSkipsAbsentTemplates) {
  MakeSystem(false);
  world.Awake();
  EXPECT_TRUE(f.engine.log.ExceptionLines().empty());
  EXPECT_EQ(f.engine.gameAnalytics().initializeCount, 0);  // no game-stats template, no start
  EXPECT_TRUE(f.engine.appMetrics().record.calls().empty());
  // The social network needs no template, so it starts even when nothing has been assigned.
  EXPECT_EQ(sdks.social.record.total(), 1u);

  // The flag is left as the first start-up set it. A second world with SDKs of its own therefore
  // starts none of them, because the rule holds for the process and not for each world.
  KitSdks otherSdks;
  ecs::World later;
  later.AddSystem<kit::AnalyticsSystem>(f.engine, otherSdks);
  later.Awake();
  EXPECT_FALSE(otherSdks.social.IsInitialized());
  EXPECT_EQ(otherSdks.appBackend.record.total(), 0u);
}
