// The purchase handler: what each product grants, counts, saves and reports, failures that
// only log, and completions that arrive before the saved game is loaded.
#include <gtest/gtest.h>

#include <string>

#include "monetisation/ProductCatalogue.h"
#include "analytics/AnalyticsSystem.h"
#include "monetisation/PurshaseSource.h"
#include "monetisation/StandInGame.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Scene.h"
#include "platform/sdk/AppMetricsSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

namespace {

// A function, not a constant: the calendar's own constants may not be set up yet while
// this file's are initialised.
double Noon() { return DateTime::ToMillis({2026, 12, 23, 12, 0, 0, 0}); }

// A running game whose store sells through the purchase stand-in.
struct ShopGame {
  explicit ShopGame(const std::string& ownershipFile = "")
      : clock(Noon()), g(clock, prefs), store(g.engine(), ownershipFile, GameProductCatalogue()) {
    g.Connect(store);
    g.game.Frames(1);
  }
  // The purchase as a player makes it: the sheet answers, the report comes at the boundary.
  void Buy(const std::string& id) {
    store.Purchase(id);
    g.game.Frames(1);
  }
  std::vector<SdkCall> DesignCalls() {
    std::vector<SdkCall> out;
    for (const SdkCall& c : g.engine().gameAnalytics().record.calls())
      if (c.kind == "design") out.push_back(c);
    return out;
  }

  ManualClock clock;
  MemoryPrefs prefs;
  StandInGame g;
  PurchaseStandIn store;  // after the game: it goes first
};

TEST(PurshaseSource, EachCrystalPackAddsItsCrystalsAndIsCountedSavedAndReported) {
  const struct {
    const char* id;
    std::int32_t crystals;
  } packs[] = {{"emerald_tier1", 100},
               {"emerald_tier2", 300},
               {"emerald_tier3", 700},
               {"emerald_tier4", 2000},
               {"emerald_tier5", 10000}};
  for (const auto& pack : packs) {
    SCOPED_TRACE(pack.id);
    ShopGame s;
    PlayerController& p = s.g.player();
    p.Emerald = 5;
    const int flushes = s.prefs.flushCount;
    s.Buy(pack.id);
    EXPECT_EQ(p.Emerald, 5 + pack.crystals);
    EXPECT_EQ(p.IAPCounter, 1);
    EXPECT_EQ(s.prefs.GetInt("Emerald"), 5 + pack.crystals) << "saved";
    EXPECT_EQ(s.prefs.GetInt("IAPCounter"), 1);
    EXPECT_GE(s.prefs.flushCount, flushes + 1);
    EXPECT_EQ(p.bNoAds, 0);
    const SdkCall& bought = s.g.engine().appMetrics().record.calls().back();
    EXPECT_EQ(bought.name, "BuyCrystall");
    ASSERT_EQ(bought.params.size(), 1u);
    EXPECT_EQ(std::get<std::string>(bought.params.at(pack.id)), pack.id);
    const std::vector<SdkCall> design = s.DesignCalls();
    ASSERT_GE(design.size(), 2u);
    EXPECT_EQ(design[design.size() - 2].name, "IAPPurchase:1");
    EXPECT_TRUE(design[design.size() - 2].hasValue);
    EXPECT_EQ(design.back().name, std::string("IAPPurchased:") + pack.id);
    EXPECT_TRUE(s.g.engine().log.ContainsDebug("Complete"));
    EXPECT_TRUE(s.g.engine().log.ContainsDebug("bBuyNoAds = False"));
  }
}

TEST(PurshaseSource, NoAdsIsGrantedSavedTwiceAndCountedOnceAndAReplayChangesNothing) {
  ShopGame s;
  PlayerController& p = s.g.player();
  const int flushes = s.prefs.flushCount;
  s.Buy("noads");
  EXPECT_EQ(p.bNoAds, 1);
  EXPECT_EQ(s.prefs.GetInt("NoAds"), 1);
  EXPECT_EQ(s.prefs.flushCount, flushes + 2);
  EXPECT_EQ(p.IAPCounter, 1);
  EXPECT_EQ(s.g.AppMetrics("BuyCrystall"), 1u);
  EXPECT_TRUE(s.g.engine().log.ContainsDebug("bBuyNoAds = True"));

  // Restoring replays the owned product; the game already has it.
  s.store.RestorePurchases();
  s.g.game.Frames(1);
  EXPECT_EQ(p.IAPCounter, 1);
  EXPECT_EQ(s.g.AppMetrics("BuyCrystall"), 1u);
  EXPECT_EQ(s.g.Design("IAPPurchased:noads"), 1u);
  EXPECT_EQ(s.g.engine().log.CountDebug("bBuyNoAds = False"), 1u);
}

TEST(PurshaseSource, FailedPurchaseOnlyLogsTheReason) {
  const struct {
    StoreSheetAnswer answer;
    const char* line;
  } cases[] = {{StoreSheetAnswer::Cancel, "Fail: UserCancelled"}, {StoreSheetAnswer::Fail, "Fail: PaymentDeclined"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ShopGame s;
    PlayerController& p = s.g.player();
    s.store.headlessSheet().answer = c.answer;
    const int flushes = s.prefs.flushCount;
    s.Buy("emerald_tier2");
    EXPECT_TRUE(s.g.engine().log.ContainsDebug(c.line));
    EXPECT_EQ(p.Emerald, 0);
    EXPECT_EQ(p.IAPCounter, 0);
    EXPECT_EQ(s.prefs.flushCount, flushes);
    EXPECT_EQ(s.g.AppMetrics("BuyCrystall"), 0u);
    EXPECT_FALSE(s.g.engine().log.ContainsDebug("Complete"));
  }
}

TEST(PurshaseSource, AnIdentifierOfNoProductGrantsNothingButIsCountedLikeAPack) {
  ShopGame s;
  PlayerController& p = s.g.player();
  Product unknown;
  unknown.id = "emerald_tier9";
  s.g.purchases().OnPurshaseComplete(unknown);
  EXPECT_EQ(p.Emerald, 0);
  EXPECT_EQ(p.bNoAds, 0);
  EXPECT_EQ(p.IAPCounter, 1);
  EXPECT_EQ(s.g.Design("IAPPurchased:emerald_tier9"), 1u);
  EXPECT_EQ(s.g.AppMetrics("BuyCrystall"), 1u);
}

// The store answers at the first frame boundary, before any start step: a restored no-ads
// and a purchase made during start-up must not save a fresh game over the stored one.
TEST(PurshaseSource, CompletionsBeforeTheLoadWaitForItAndTheSaveSurvives) {
  ScratchDir dir;
  const std::string owned = dir.File("purchases.json");
  WriteBytes(owned, "{\"owned\":[\"noads\"]}");
  ManualClock clock(Noon());
  MemoryPrefs prefs;
  prefs.SetFloat("Money", 500);
  prefs.SetInt("Emerald", 40);
  prefs.SetInt("Lvl", 7);
  prefs.SetInt("IAPCounter", 2);
  prefs.SetInt("Урон", 5);
  StandInGame g(clock, prefs);
  PurchaseStandIn store(g.engine(), owned, GameProductCatalogue());
  g.Connect(store);
  store.Purchase("emerald_tier1");

  // The first frame's boundary delivers both before the controller's start step loads.
  g.game.Frames(1);
  PlayerController& p = g.player();
  EXPECT_TRUE(g.engine().log.ContainsDebug("Purchase of noads held until the saved game is loaded"));
  EXPECT_TRUE(g.engine().log.ContainsDebug("Purchase of emerald_tier1 held until the saved game is loaded"));
  EXPECT_TRUE(g.purchases().HeldCompletions().empty()) << "applied in the same frame, after the load";
  EXPECT_EQ(p.bNoAds, 1);
  EXPECT_EQ(p.Money, 500);
  EXPECT_EQ(p.Emerald, 140);
  EXPECT_EQ(p.Lvl, 7);
  EXPECT_EQ(p.Damage->Lvl, 5);
  EXPECT_EQ(p.IAPCounter, 4);
  EXPECT_EQ(prefs.GetFloat("Money"), 500) << "the stored game, not a fresh one";
  EXPECT_EQ(prefs.GetInt("Emerald"), 140);
  EXPECT_EQ(prefs.GetInt("Урон"), 5);
  EXPECT_EQ(prefs.GetInt("NoAds"), 1);
  EXPECT_EQ(g.Design("IAPPurchased:noads"), 1u);
  EXPECT_EQ(g.Design("IAPPurchased:emerald_tier1"), 1u);
}

TEST(PurshaseSource, WithoutAControllerCompletionsKeepWaiting) {
  EngineFixture f;
  auto& source = f.scene().CreateObject("PurshaseSource").AddComponent<PurshaseSource>();
  f.scene().Load();
  Product p;
  p.id = "emerald_tier1";
  source.OnPurshaseComplete(p);
  f.Frames(10);
  EXPECT_EQ(source.HeldCompletions(), std::vector<std::string>{"emerald_tier1"});
}

}  // namespace
