// The analytics facade: first-time flags, event identifiers and values, and the
// gameplay-time total it keeps in the preference store.
#include "analytics/AnalyticsSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/PrefsExtension.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/sdk/CallRecord.h"
#include "platform/sdk/GameAnalyticsSdk.h"

namespace {

// Every test gets its own clock, store and engine with one loaded facade, then follows the same
// path: engine.Frame(seconds) lets play time pass, a call on the facade reports something, and the
// test reads back the recorded SDK calls and the stored keys. Time first gathers in the facade's
// NotSavedGameplayTime and moves into the stored "GameplayTime" when a report is made, so an
// expected event value is the sum of the frames run before it.
class AnalyticsSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    facade = &engine.scene().CreateObject("Analytics").AddComponent<AnalyticsSystem>();
    engine.scene().Load();
    // Must come before a test's first Frame: under a lower cap, a step such as Frame(250) would be
    // cut short and the expected totals would no longer add up.
    engine.time.maximumDeltaTime = 100000;  // long frames stand for minutes of play
  }

  // Everything the facade sent after its start-up.
  std::vector<SdkCall> Sent() const {
    std::vector<SdkCall> out;
    // The start-up call is dropped by its kind, so index 0 in a test is the first thing the test
    // itself reported.
    for (const SdkCall& c : engine.gameAnalytics().record.calls())
      if (c.kind != "initialize") out.push_back(c);
    return out;
  }

  // Without a value the event must carry none at all; a value of 0 would fail here, since hasValue
  // is checked and not the number.
  static void ExpectDesign(const SdkCall& c, const std::string& name) {
    EXPECT_EQ(c.kind, "design");
    EXPECT_EQ(c.name, name);
    EXPECT_FALSE(c.hasValue) << name;
  }
  // The comparison is exact, which works because the tests use whole seconds that a float holds
  // without rounding.
  static void ExpectDesign(const SdkCall& c, const std::string& name, double value) {
    EXPECT_EQ(c.kind, "design");
    EXPECT_EQ(c.name, name);
    EXPECT_TRUE(c.hasValue) << name;
    EXPECT_EQ(c.value, value) << name;
  }
  static void ExpectProgression(const SdkCall& c, const std::string& name, const std::string& status) {
    EXPECT_EQ(c.kind, "progression");
    EXPECT_EQ(c.name, name);
    // An ASSERT leaves only this helper, not the calling test; it is here so that at() below is
    // not reached, and does not throw, when the status is missing.
    ASSERT_EQ(c.params.count("status"), 1u);
    EXPECT_EQ(std::get<std::string>(c.params.at("status")), status);
  }

  ManualClock clock;
  MemoryPrefs prefs;
  Engine engine{clock, prefs};  // declared after the store: its teardown still writes it
  // Belongs to the scene, so it must not be used once its object has been destroyed.
  AnalyticsSystem* facade = nullptr;
};

TEST_F(AnalyticsSystemTest, FirstFacadeBecomesInstanceAndStartsTheSdk) {
  EXPECT_EQ(AnalyticsSystem::Instance, facade);
  EXPECT_EQ(engine.gameAnalytics().initializeCount, 1);
  EXPECT_TRUE(Sent().empty());
}

// One frame of 10 seconds reaches both facades, and each keeps its own pending time. Saving adds
// to the stored total instead of replacing it, so 10 + 10 gives 20, and either facade reads that
// sum.
TEST_F(AnalyticsSystemTest, SecondFacadeKeepsInstanceButStartsSdkAndAddsToTheSameTotal) {
  auto& second = engine.scene().CreateObject("Analytics 2").AddComponent<AnalyticsSystem>();
  EXPECT_EQ(AnalyticsSystem::Instance, facade);
  EXPECT_EQ(engine.gameAnalytics().initializeCount, 2);

  engine.Frame(10);
  facade->SetGameplayTime();
  second.SetGameplayTime();
  EXPECT_EQ(facade->gameplayTime(), 20.0f);
}

TEST_F(AnalyticsSystemTest, DestroyingTheInstanceClearsItAndSavesPendingTime) {
  engine.Frame(12);
  engine.scene().Destroy(facade->gameObject());
  // A frame of zero length lets the destruction take effect without adding time, so the saved
  // total stays at exactly 12.
  engine.Frame(0);
  EXPECT_EQ(AnalyticsSystem::Instance, nullptr);
  EXPECT_EQ(prefs.GetFloat("GameplayTime"), 12.0f);
}

TEST_F(AnalyticsSystemTest, GameLaunchIsReportedOnceAndRemembered) {
  EXPECT_FALSE(facade->isLaunchedFirstTime());
  facade->GameLaunch();
  facade->GameLaunch();

  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  ExpectDesign(sent[0], "GameLaunched");
  EXPECT_TRUE(facade->isLaunchedFirstTime());
  EXPECT_EQ(prefs.GetInt("IsLaunched"), 1);
}

// The flag is compared with 1, not tested for being non-zero: a stored 2 still counts as never
// launched and the event goes out.
TEST_F(AnalyticsSystemTest, LaunchFlagCountsOnlyTheStoredIntegerOne) {
  const struct {
    std::int32_t stored;
    bool reported;
  } cases[] = {{1, false}, {0, true}, {2, true}};
  for (const auto& c : cases) {
    // Clearing the record and overwriting the flag make each pass independent of the one before,
    // although all share one facade.
    engine.gameAnalytics().record.Clear();
    prefs.SetInt("IsLaunched", c.stored);
    facade->GameLaunch();
    EXPECT_EQ(engine.gameAnalytics().record.Count("GameLaunched"), c.reported ? 1u : 0u) << c.stored;
  }
}

// The first start sends two calls, the design event with the total of 100 and the progression; the
// second sends the progression alone, which makes three. By then the total is 140, yet the stored
// start time must still read 100.
TEST_F(AnalyticsSystemTest, FirstStartOfALevelCarriesTheGameplayTotalLaterStartsOnlyProgress) {
  engine.Frame(100);
  facade->LevelStart(5);
  engine.Frame(40);
  facade->LevelStart(5);

  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 3u);
  ExpectDesign(sent[0], "Levels:5:Started", 100);
  ExpectProgression(sent[1], "Level 5", "Start");
  ExpectProgression(sent[2], "Level 5", "Start");
  EXPECT_EQ(prefs.GetFloat("Level5StartedTime"), 100.0f);  // a restart does not move it
  EXPECT_EQ(prefs.GetInt("Level5Started"), 1);
}

// The total is 100 at the first start and 100 + 20 + 15 = 135 at completion, so the event carries
// 35. Had the restart moved the start time, it would carry 15. The two starts send three calls,
// which puts the completion at index 3.
TEST_F(AnalyticsSystemTest, CompletionTimeRunsFromTheFirstStart) {
  engine.Frame(100);
  facade->LevelStart(7);
  engine.Frame(20);
  facade->LevelStart(7);
  engine.Frame(15);
  facade->LevelComplete(7);

  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 5u);
  ExpectDesign(sent[3], "Levels:7:Completed", 35);
  ExpectProgression(sent[4], "Level 7", "Complete");
}

// With no start time in the store the subtraction takes away nothing, so the value is the full
// 250.
TEST_F(AnalyticsSystemTest, CompletingAnUnstartedLevelReportsTheWholeTotal) {
  engine.Frame(250);
  facade->LevelComplete(3);

  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  ExpectDesign(sent[0], "Levels:3:Completed", 250);
  ExpectProgression(sent[1], "Level 3", "Complete");
}

TEST_F(AnalyticsSystemTest, CompletingTwiceSendsTheCustomEventOnceAndProgressionTwice) {
  facade->LevelStart(2);
  facade->LevelComplete(2);
  facade->LevelComplete(2);

  EXPECT_EQ(engine.gameAnalytics().record.Count("Levels:2:Completed"), 1u);
  std::size_t completes = 0;
  // Counted by hand because Count("Level 2") would include the start as well: both progression
  // calls share that name and differ only in their status.
  for (const SdkCall& c : Sent())
    if (c.kind == "progression" && c.name == "Level 2" && std::get<std::string>(c.params.at("status")) == "Complete")
      ++completes;
  EXPECT_EQ(completes, 2u);
  EXPECT_EQ(prefs.GetInt("Level2Completed"), 1);
}

TEST_F(AnalyticsSystemTest, LevelFlagsAreKeptPerLevel) {
  // 1 and 10 share a leading digit, so a key or name matched by prefix would mix them up; zero and
  // negative levels get flags of their own too.
  const std::int32_t levels[] = {1, 10, -1, 0};
  for (std::int32_t level : levels) {
    engine.gameAnalytics().record.Clear();
    facade->LevelStart(level);
    facade->LevelComplete(level);
    const std::string n = std::to_string(level);
    EXPECT_EQ(engine.gameAnalytics().record.Count("Levels:" + n + ":Started"), 1u) << level;
    EXPECT_EQ(engine.gameAnalytics().record.Count("Levels:" + n + ":Completed"), 1u) << level;
    // Two, because the start and the completion are both recorded under this name.
    EXPECT_EQ(engine.gameAnalytics().record.Count("Level " + n), 2u) << level;
  }
}

// The first call sends the total of 42 and then its level without a value; the second sends only
// its level. The flag belongs to the stat, not to the level reached.
TEST_F(AnalyticsSystemTest, FirstUpgradeOfAStatCarriesTheTotalThenOnlyLevels) {
  engine.Frame(42);
  facade->Upgrade("Cooler", 2);
  engine.Frame(5);
  facade->Upgrade("Cooler", 3);

  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 3u);
  ExpectDesign(sent[0], "FirstUpgrades:Cooler", 42);
  ExpectDesign(sent[1], "FirstUpgrades:Cooler:2");
  ExpectDesign(sent[2], "FirstUpgrades:Cooler:3");
  EXPECT_EQ(prefs.GetInt("CoolerLaunched"), 1);

  engine.gameAnalytics().record.Clear();
  facade->Upgrade("Damage", 1);  // another stat has its own first time
  EXPECT_EQ(engine.gameAnalytics().record.Count("FirstUpgrades:Damage"), 1u);
}

TEST_F(AnalyticsSystemTest, FirstTimeFlagIsSetBeforeItsEventIsSent) {
  const struct {
    std::function<void(AnalyticsSystem&)> report;
    const char* event;
    const char* flag;
  } cases[] = {
      {[](AnalyticsSystem& a) { a.GameLaunch(); }, "GameLaunched", "IsLaunched"},
      {[](AnalyticsSystem& a) { a.LevelStart(4); }, "Levels:4:Started", "Level4Started"},
      {[](AnalyticsSystem& a) { a.LevelComplete(4); }, "Levels:4:Completed", "Level4Completed"},
      {[](AnalyticsSystem& a) { a.Upgrade("Cooler", 1); }, "FirstUpgrades:Cooler", "CoolerLaunched"},
      {[](AnalyticsSystem& a) { a.MenuOpen("Bank"); }, "MenuFirstOpened:Bank", "MenuBankOpened"},
  };
  for (const auto& c : cases) {
    int seen = 0;
    // The sink runs while the event is being sent, so it sees the store as it is at that moment;
    // checking after the report could not tell which came first.
    engine.gameAnalytics().record.sink = [&](const SdkCall& call) {
      // A report may send other events too, such as the progression beside a level's start, and
      // those say nothing about this flag.
      if (call.name != c.event) return;
      ++seen;
      EXPECT_TRUE(PrefsExtension::GetBool(prefs, c.flag)) << c.event;
    };
    c.report(*facade);
    // Without this count a misspelt event name would pass, as the check inside the sink would
    // never run.
    EXPECT_EQ(seen, 1) << c.event;
  }
  // The last sink still refers to locals of the loop that are gone, so it must be removed before
  // anything else is recorded.
  engine.gameAnalytics().record.sink = nullptr;
}

// The order of the parts differs by event: a suggested reward puts its number before the word, a
// triggered one puts it last. Booleans are spelled with a capital, True or False.
TEST_F(AnalyticsSystemTest, PlainEventsBuildTheirIdentifiersByConcatenation) {
  const struct {
    std::function<void(AnalyticsSystem&)> report;
    const char* expected;
  } cases[] = {
      {[](AnalyticsSystem& a) { a.RewardedSuggested(4, "Money"); }, "Rewarded:4:Suggested:Money"},
      {[](AnalyticsSystem& a) { a.RewardedTriggered(4, "Money"); }, "Rewarded:Money:Triggered:4"},
      {[](AnalyticsSystem& a) { a.RewardedTriggered(12, "Emerald"); }, "Rewarded:Emerald:Triggered:12"},
      {[](AnalyticsSystem& a) { a.RewardedSuggested(-3, "Money"); }, "Rewarded:-3:Suggested:Money"},
      {[](AnalyticsSystem& a) { a.RewardedSuggested(12345, ""); }, "Rewarded:12345:Suggested:"},
      {[](AnalyticsSystem& a) { a.InterstitialShowSucceed(3, true); }, "Interstitials:True:3"},
      {[](AnalyticsSystem& a) { a.InterstitialShowSucceed(3, false); }, "Interstitials:False:3"},
      {[](AnalyticsSystem& a) { a.InterstitialClosed(8, true); }, "Interstitials:True:8"},
      {[](AnalyticsSystem& a) { a.InterstitialClosed(8, false); }, "Interstitials:False:8"},
      {[](AnalyticsSystem& a) { a.ItemPurchase("FastCold"); }, "ItemPurchased:FastCold"},
  };
  for (const auto& c : cases) {
    engine.gameAnalytics().record.Clear();
    c.report(*facade);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u) << c.expected;
    ExpectDesign(sent[0], c.expected);
  }
}

// Showing and closing build the same identifier, so the record cannot tell the two apart; one
// interstitial that is shown and closed counts as 2.
TEST_F(AnalyticsSystemTest, ShownThenClosedInterstitialSendsTheSameEventTwice) {
  facade->InterstitialShowSucceed(3, true);
  facade->InterstitialClosed(3, true);
  EXPECT_EQ(engine.gameAnalytics().record.Count("Interstitials:True:3"), 2u);
  EXPECT_EQ(Sent().size(), 2u);
}

// Only the numbered event carries the total; the product event has no value. Both purchases report
// 61 because no frame runs between them.
TEST_F(AnalyticsSystemTest, PurchaseSendsItsNumberWithTheTotalThenItsProduct) {
  engine.Frame(61);
  facade->IAPPurchase("emerald_tier2", 1);
  facade->IAPPurchase("emerald_tier2", 2);  // purchases are never first-time only

  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 4u);
  ExpectDesign(sent[0], "IAPPurchase:1", 61);
  ExpectDesign(sent[1], "IAPPurchased:emerald_tier2");
  ExpectDesign(sent[2], "IAPPurchase:2", 61);
  ExpectDesign(sent[3], "IAPPurchased:emerald_tier2");
}

// Each menu has its own flag. The repeated Shop openings send nothing, but the 5 seconds between
// them still count, so Bank reports 30 + 5 = 35.
TEST_F(AnalyticsSystemTest, MenuIsReportedOnlyOnItsFirstOpening) {
  engine.Frame(30);
  facade->MenuOpen("Shop");
  engine.Frame(5);
  facade->MenuOpen("Shop");
  facade->MenuOpen("Shop");
  facade->MenuOpen("Bank");

  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  ExpectDesign(sent[0], "MenuFirstOpened:Shop", 30);
  ExpectDesign(sent[1], "MenuFirstOpened:Bank", 35);
  EXPECT_EQ(prefs.GetInt("MenuShopOpened"), 1);
}

TEST_F(AnalyticsSystemTest, PausedGameDoesNotAddGameplayTime) {
  engine.Frame(10);
  engine.time.timeScale = 0;
  // Five frames of 60 seconds would add 300 if unscaled time were counted; with the time scale at
  // 0 the pending time stays at 10.
  for (int i = 0; i < 5; ++i) engine.Frame(60);
  EXPECT_EQ(facade->NotSavedGameplayTime, 10.0f);
  engine.time.timeScale = 1;
  facade->MenuOpen("Settings");
  ExpectDesign(Sent().at(0), "MenuFirstOpened:Settings", 10);
}

TEST_F(AnalyticsSystemTest, FramesAccumulateUntilTheTotalIsSet) {
  engine.Frame(1.5f);
  engine.Frame(2.5f);
  EXPECT_EQ(facade->NotSavedGameplayTime, 4.0f);
  EXPECT_FALSE(prefs.HasKey("GameplayTime"));  // frames alone do not write the store
  facade->SetGameplayTime();
  EXPECT_EQ(facade->NotSavedGameplayTime, 0.0f);
  EXPECT_EQ(facade->gameplayTime(), 4.0f);
  // The second save adds 3 to the stored 4; a save that overwrote the total would leave 3.
  engine.Frame(3);
  facade->SetGameplayTime();
  EXPECT_EQ(facade->gameplayTime(), 7.0f);
}

TEST_F(AnalyticsSystemTest, EveryOperationAndApplicationHookFirstSavesPendingTime) {
  const struct {
    const char* name;
    std::function<void(AnalyticsSystem&)> call;
  } cases[] = {
      {"GameLaunch", [](AnalyticsSystem& a) { a.GameLaunch(); }},
      {"LevelStart", [](AnalyticsSystem& a) { a.LevelStart(1); }},
      {"LevelComplete", [](AnalyticsSystem& a) { a.LevelComplete(1); }},
      {"RewardedSuggested", [](AnalyticsSystem& a) { a.RewardedSuggested(1, "Money"); }},
      {"RewardedTriggered", [](AnalyticsSystem& a) { a.RewardedTriggered(1, "Money"); }},
      {"InterstitialShowSucceed", [](AnalyticsSystem& a) { a.InterstitialShowSucceed(1, true); }},
      {"InterstitialClosed", [](AnalyticsSystem& a) { a.InterstitialClosed(1, true); }},
      {"Upgrade", [](AnalyticsSystem& a) { a.Upgrade("Damage", 1); }},
      {"IAPPurchase", [](AnalyticsSystem& a) { a.IAPPurchase("noads", 1); }},
      {"ItemPurchase", [](AnalyticsSystem& a) { a.ItemPurchase("FastCold"); }},
      {"MenuOpen (repeat)", [](AnalyticsSystem& a) { a.MenuOpen("Shop"); }},
      {"OnApplicationFocus", [](AnalyticsSystem& a) { a.OnApplicationFocus(false); }},
      {"OnApplicationPause", [](AnalyticsSystem& a) { a.OnApplicationPause(true); }},
      {"OnApplicationQuit", [](AnalyticsSystem& a) { a.OnApplicationQuit(); }},
  };
  // Grows by 7 with each case and is compared after each, so a call that fails to save, or saves
  // the same time twice, is caught under its own name.
  float total = 0;
  for (const auto& c : cases) {
    engine.Frame(7);
    total += 7;
    c.call(*facade);
    EXPECT_EQ(facade->NotSavedGameplayTime, 0.0f) << c.name;
    EXPECT_EQ(prefs.GetFloat("GameplayTime"), total) << c.name;
  }
}

TEST_F(AnalyticsSystemTest, ReportingWritesTheStoreButLeavesFlushingToTheAutosave) {
  engine.Frame(5);
  facade->GameLaunch();
  facade->LevelStart(1);
  facade->MenuOpen("Shop");
  EXPECT_EQ(prefs.flushCount, 0);
  // Shows that the zero flushes above do not come from having nothing to write.
  EXPECT_TRUE(prefs.HasPendingChanges());
}

// The second engine works on the same store object, so what it knows of the first run comes from
// the stored keys.
TEST_F(AnalyticsSystemTest, FlagsAndTotalSurviveARestart) {
  engine.Frame(20);
  facade->GameLaunch();
  facade->LevelStart(1);
  prefs.Save();

  ManualClock clock2;
  Engine restarted{clock2, prefs};
  auto& again = restarted.scene().CreateObject("Analytics").AddComponent<AnalyticsSystem>();
  restarted.scene().Load();
  // Called on the new facade directly and not through Instance, since the first engine and its
  // facade are still alive here.
  again.GameLaunch();
  again.LevelStart(1);
  again.LevelComplete(1);

  EXPECT_EQ(restarted.gameAnalytics().record.Count("GameLaunched"), 0u);
  EXPECT_EQ(restarted.gameAnalytics().record.Count("Levels:1:Started"), 0u);
  // The start and the completion still send their progression, even though the flag from the first
  // run holds back the first-start event.
  EXPECT_EQ(restarted.gameAnalytics().record.Count("Level 1"), 2u);
  // No frame has run on the second engine, so the total is still the 20 seconds saved by the
  // first.
  EXPECT_EQ(again.gameplayTime(), 20.0f);
}

}  // namespace
