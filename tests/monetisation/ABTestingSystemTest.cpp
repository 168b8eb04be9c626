// A/B tests: cohorts drawn once per install when the remote configuration is ready, kept in
// the store across restarts, the attempts every two seconds and what stops them, and the
// answers each cohort gives.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/PrefsExtension.h"
#include "formulas/Formulas.h"
#include "monetisation/ABTestingSystem.h"
#include "monetisation/StandInGame.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Scene.h"
#include "platform/sdk/AppMetricsSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/RemoteConfigStandIn.h"
#include "support/EngineFixture.h"

namespace {

// A function, not a constant: the calendar's own constants may not be set up yet while
// this file's are initialised.
double Noon() { return DateTime::ToMillis({2026, 12, 23, 12, 0, 0, 0}); }
const RemoteConfigValues kAllOn = {{"TInter", "1"}, {"TRewardCD", "1"}, {"TMoneyScale", "1"}, {"TAdCoinShow", "1"}};

std::vector<std::string> Initializations(Engine& engine) {
  std::vector<std::string> out;
  for (const SdkCall& c : engine.appMetrics().record.calls())
    if (c.name == "ABTestInitialization")
      for (const auto& [test, cohort] : c.params) out.push_back(test + "=" + std::get<std::string>(cohort));
  return out;
}

TEST(ABTestingSystem, CohortsAreDrawnOncePerInstallAndKeptAcrossRestarts) {
  ManualClock clock(Noon());
  MemoryPrefs prefs;
  std::int32_t drawn[4];
  {
    StandInGame g(clock, prefs);
    RemoteConfigStandIn remote(g.engine(), kAllOn, 1);
    ABTestingSystem& ab = *ABTestingSystem::Instance;
    EXPECT_FALSE(ab.isTestInitialized());
    const int flushesBefore = prefs.flushCount;
    g.game.Seconds(2.5);
    EXPECT_TRUE(ab.isTestInitialized());
    EXPECT_TRUE(PrefsExtension::GetBool(prefs, "isTestInitialized"));
    const ABTest* tests[] = {&ab.TInter, &ab.TRewardCD, &ab.TMoneyScale, &ab.TAdCoinShow};
    std::vector<std::string> expected;
    for (int i = 0; i < 4; ++i) {
      drawn[i] = tests[i]->CurrentCohort();
      EXPECT_TRUE(tests[i]->Enabled);
      EXPECT_EQ(prefs.GetInt("ABTest_" + tests[i]->Name + "_CurrentCohort", -1), drawn[i]);
      expected.push_back(tests[i]->Name + "=" + std::to_string(drawn[i]));
      EXPECT_TRUE(
          g.engine().log.ContainsDebug("ABInit: Test =" + tests[i]->Name + " Cohort = " + std::to_string(drawn[i])));
    }
    EXPECT_EQ(Initializations(g.engine()), expected) << "one event per test, in order";
    // Written through at once, not left for the next autosave (the kit's session timer
    // writes the store every frame, so the store as a whole is never without pending keys).
    EXPECT_GT(prefs.flushCount, flushesBefore) << "on disk at once";

    g.game.Seconds(10);
    EXPECT_EQ(Initializations(g.engine()).size(), 4u) << "never drawn again";
  }
  // The next launch, with other remote values, keeps the stored cohorts and draws nothing.
  StandInGame g(clock, prefs, {}, 99);
  RemoteConfigValues other = kAllOn;
  other["TInter"] = "0";
  RemoteConfigStandIn remote(g.engine(), other, 0);
  g.game.Seconds(10);
  ABTestingSystem& ab = *ABTestingSystem::Instance;
  EXPECT_FALSE(ab.IsInvoking("CheckGAConfig"));
  EXPECT_TRUE(Initializations(g.engine()).empty());
  EXPECT_EQ(ab.TInter.CurrentCohort(), drawn[0]);
  EXPECT_EQ(ab.TRewardCD.CurrentCohort(), drawn[1]);
  EXPECT_EQ(ab.TMoneyScale.CurrentCohort(), drawn[2]);
  EXPECT_EQ(ab.TAdCoinShow.CurrentCohort(), drawn[3]);
  EXPECT_EQ(ab.IsShowInter(), drawn[0] != 1);
}

// Each draw is uniform over the test's cohorts: over many installs every cohort comes up
// and none outside the range.
TEST(ABTestingSystem, DrawsEveryCohortOfEachTestAndNoOther) {
  std::set<std::int32_t> inter, money;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    ManualClock clock(Noon());
    MemoryPrefs prefs;
    StandInGame g(clock, prefs, {}, seed);
    RemoteConfigStandIn remote(g.engine(), kAllOn, 0);
    g.game.Seconds(2.1);
    ASSERT_TRUE(ABTestingSystem::Instance->isTestInitialized());
    inter.insert(ABTestingSystem::Instance->TInter.CurrentCohort());
    money.insert(ABTestingSystem::Instance->TMoneyScale.CurrentCohort());
  }
  EXPECT_EQ(inter, (std::set<std::int32_t>{0, 1}));
  EXPECT_EQ(money, (std::set<std::int32_t>{0, 1, 2}));
}

// The system alone in a scene: no controller, so the level never stops it.
struct ABFixture : EngineFixture {
  ABFixture() {
    ab = &scene().CreateObject("Services").AddComponent<ABTestingSystem>();
    scene().Load();
  }
  void Ready(RemoteConfigValues values) {
    engine.gameAnalytics().remoteConfig = std::move(values);
    engine.gameAnalytics().remoteReady = true;
  }
  ABTestingSystem* ab = nullptr;
};

TEST(ABTestingSystem, StartsTheSdkAndTriesEveryTwoSecondsOfGameTimeUntilTheConfigurationIsReady) {
  ABFixture f;
  EXPECT_EQ(f.engine.gameAnalytics().initializeCount, 1);
  f.Frames(1);
  EXPECT_TRUE(f.ab->IsInvoking("CheckGAConfig"));
  f.Frames(3 * 60);
  f.Ready(kAllOn);
  f.engine.time.timeScale = 0;  // an advert: game time stands still
  f.Frames(10 * 60);
  EXPECT_FALSE(f.ab->isTestInitialized());
  f.engine.time.timeScale = 1;
  f.Frames(50);  // 3.83 s of game time: the attempt at 4 s has not come
  EXPECT_FALSE(f.ab->isTestInitialized());
  f.Frames(12);
  EXPECT_TRUE(f.ab->isTestInitialized());
}

TEST(ABTestingSystem, TestsSwitchedOffRemotelyKeepTheirCohortAndAreStillMarkedDrawn) {
  ABFixture f;
  f.prefs.SetInt("ABTest_TMoneyScale_CurrentCohort", 2);
  f.Ready({{"TInter", "0"}, {"TRewardCD", " 1 "}});
  f.Frames(125);
  EXPECT_TRUE(f.ab->isTestInitialized());
  EXPECT_FALSE(f.ab->TInter.Enabled);
  EXPECT_TRUE(f.ab->TRewardCD.Enabled);
  EXPECT_EQ(f.ab->TMoneyScale.CurrentCohort(), 2);
  EXPECT_EQ(f.ab->GetBalanseTimeScale(), 2.0f);
  for (const char* line : {"ABInit: Test =TInter Cohort = 0DISABLED", "ABInit: Test =TMoneyScale Cohort = 2DISABLED",
                           "ABInit: Test =TAdCoinShow Cohort = 0DISABLED"})
    EXPECT_TRUE(f.engine.log.ContainsDebug(line)) << line;
  EXPECT_EQ(Initializations(f.engine).size(), 1u);
  EXPECT_EQ(Initializations(f.engine)[0].substr(0, 10), "TRewardCD=");
}

TEST(ABTestingSystem, ARemoteValueThatIsNotADecimalIntegerEndsTheAttemptUntilItIsFixed) {
  for (const char* bad : {"abc", "1.5", "", "1e3", "99999999999", "0x1"}) {
    SCOPED_TRACE(std::string("\"") + bad + "\"");
    ABFixture f;
    f.Ready({{"TInter", "1"}, {"TMoneyScale", bad}});
    f.Frames(125);
    EXPECT_FALSE(f.ab->isTestInitialized());
    EXPECT_TRUE(Initializations(f.engine).empty()) << "no cohort drawn, the first test's neither";
    ASSERT_FALSE(f.engine.log.ExceptionLines().empty());
    EXPECT_NE(f.engine.log.ExceptionLines().back().find("TMoneyScale"), std::string::npos);
    f.engine.gameAnalytics().remoteConfig["TMoneyScale"] = "-1";
    f.Frames(120);
    EXPECT_TRUE(f.ab->isTestInitialized());
    EXPECT_EQ(Initializations(f.engine).size(), 2u);
  }
}

TEST(ABTestingSystem, AnInstallPastTheFirstLevelBeforeTheConfigurationArrivesStaysInControl) {
  ManualClock clock(Noon());
  MemoryPrefs prefs;
  StandInGame g(clock, prefs);
  RemoteConfigStandIn remote(g.engine(), kAllOn, 30);
  g.game.Frames(1);
  g.player().Lvl = 2;
  g.game.Seconds(40);
  ABTestingSystem& ab = *ABTestingSystem::Instance;
  EXPECT_TRUE(g.engine().gameAnalytics().IsRemoteConfigsReady());
  EXPECT_FALSE(ab.isTestInitialized());
  EXPECT_TRUE(Initializations(g.engine()).empty());
  for (const ABTest* t : {&ab.TInter, &ab.TRewardCD, &ab.TMoneyScale, &ab.TAdCoinShow})
    EXPECT_EQ(t->CurrentCohort(), 0);
}

TEST(ABTestingSystem, EachCohortAnswersAsDesigned) {
  const struct {
    std::int32_t cohort;
    bool showInter;
    float cooldown;
    float scale;
    bool showAdsCoin;
  } cases[] = {{0, true, 120, 1, true}, {1, false, 60, 0.5f, false}, {2, true, 120, 2, true}, {7, true, 120, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cohort);
    ABFixture f;  // bound to the store: the answers follow the stored cohorts
    for (const char* name : {"TInter", "TRewardCD", "TMoneyScale", "TAdCoinShow"})
      f.prefs.SetInt(std::string("ABTest_") + name + "_CurrentCohort", c.cohort);
    EXPECT_EQ(f.ab->IsShowInter(), c.showInter);
    EXPECT_EQ(f.ab->GetRewardedMoneyCooldown(), c.cooldown);
    EXPECT_EQ(f.ab->GetBalanseTimeScale(), c.scale);
    EXPECT_EQ(f.ab->IsShowAdsCoinRewardInUI(), c.showAdsCoin);
  }
}

// The first system created is the balance scale the formulas read, a later one or a clone
// is not, and the one that goes takes itself out.
TEST(ABTestingSystem, TheFirstSystemIsTheBalanceScaleOfTheFormulas) {
  using FormulasSpace::Formulas;
  ASSERT_EQ(Formulas::GetBalanceScale(), nullptr);
  const float base = Formulas::FuncOppWorth(10);
  {
    ABTestingSystem first;
    first.TMoneyScale.SetCurrentCohort(2);
    ABTestingSystem second;
    second.TMoneyScale.SetCurrentCohort(1);
    EXPECT_EQ(ABTestingSystem::Instance, &first);
    EXPECT_EQ(Formulas::GetBalanceScale(), &first);
    EXPECT_EQ(Formulas::FuncOppWorth(10), base * 2.0f);
    auto clone = first.Clone();
    EXPECT_EQ(Formulas::GetBalanceScale(), &first);
  }
  EXPECT_EQ(ABTestingSystem::Instance, nullptr);
  EXPECT_EQ(Formulas::GetBalanceScale(), nullptr);
  EXPECT_EQ(Formulas::FuncOppWorth(10), base);
}

// The scene's system reads the stored cohort: cohort 2 doubles the enemy's worth and
// its income twice over.
TEST(ABTestingSystem, TheStoredMoneyScaleCohortScalesTheEnemysWorthAndIncome) {
  using FormulasSpace::Formulas;
  const float worth = Formulas::FuncOppWorth(12), income = Formulas::FuncOppIncome(12);
  ABFixture f;
  f.prefs.SetInt("ABTest_TMoneyScale_CurrentCohort", 2);
  EXPECT_EQ(Formulas::FuncOppWorth(12), worth * 2.0f);
  EXPECT_EQ(Formulas::FuncOppIncome(12), income * 4.0f);
  f.prefs.SetInt("ABTest_TMoneyScale_CurrentCohort", 1);
  EXPECT_EQ(Formulas::FuncOppWorth(12), worth * 0.5f);
  // The cohort is read again after any change of the store, not only a write of its key.
  f.prefs.DeleteKey("ABTest_TMoneyScale_CurrentCohort");
  EXPECT_EQ(Formulas::FuncOppWorth(12), worth);
  f.prefs.SetInt("ABTest_TMoneyScale_CurrentCohort", 2);
  EXPECT_EQ(Formulas::FuncOppWorth(12), worth * 2.0f);
  f.prefs.DeleteAll();
  EXPECT_EQ(Formulas::FuncOppWorth(12), worth);
}

}  // namespace
