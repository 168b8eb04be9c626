// The upgradeable-stat record: construction, setting a level from a save, buying a level
// with money, the upgrade gates, the hooks, and the analytics report of a purchase.
#include "core/OneStat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "core/PlayerController.h"
#include "formulas/Formulas.h"
#include "localisation/Translator.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "support/GameFixture.h"

using FormulasSpace::Formulas;

namespace {

// A stat needs a player to pay with and someone to report to: the whole game, started.
struct Game {
  explicit Game(std::string language = "en") : game(clock, prefs, std::move(language)) { game.engine().Frame(0); }
  ManualClock clock{DateTime::ToMillis({2026, 12, 23, 12, 0, 0, 0})};
  MemoryPrefs prefs;
  GameSession game;
  PlayerController& player() { return game.player(); }
};

float Linear(int lvl) { return 2.5f * static_cast<float>(lvl) + 1.0f; }

std::vector<std::string> DesignEvents(const Engine& engine) {
  std::vector<std::string> out;
  for (const auto& c : engine.gameAnalytics().record.calls())
    if (c.kind == "design") out.push_back(c.name);
  return out;
}

}  // namespace

TEST(OneStat, NewStatStartsAtLevelZeroOnTheStandardPriceLadder) {
  Game g;
  OneStat s("Тестовый стат", Linear, 4, "x");
  EXPECT_EQ(s.Lvl, 0);
  EXPECT_EQ(s.Name, "Тестовый стат");
  EXPECT_EQ(s.Value, Linear(0));
  EXPECT_EQ(s.MinimumLvlRequired, 4);
  EXPECT_EQ(s.MaximumLvlUpgrade, 1000000);
  EXPECT_EQ(s.Postfix, "x");
  EXPECT_TRUE(s.Description.empty());
  for (int lvl : {0, 1, 2, 7, 30}) EXPECT_EQ(s.GetCost(lvl), Formulas::StCost(lvl)) << "level " << lvl;
}

TEST(OneStat, SetLvlChargesNothingIgnoresGatesAndRunsHooksInOrder) {
  Game g;
  g.player().Money = 0;
  g.player().Lvl = 0;
  OneStat s("Тестовый стат", Linear, 10, "");
  s.MaximumLvlUpgrade = 8;
  std::vector<int> calls;
  s.SubscribeUpgrade([&] { calls.push_back(1); });
  s.SubscribeUpgrade([&] {
    EXPECT_EQ(s.Value, Linear(5)) << "hooks see the new value";
    calls.push_back(2);
  });
  s.SetLvl(5);
  EXPECT_EQ(s.Lvl, 5);
  EXPECT_EQ(s.Value, Linear(5));
  EXPECT_EQ(g.player().Money, 0);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

// A save may hold any integer; a level past what play can reach (a million extra cores)
// would stall every frame, so SetLvl keeps the level within the stat's reach.
TEST(OneStat, SetLvlKeepsTheLevelWithinWhatPlayCanReach) {
  Game g;
  struct Case {
    const char* what;
    int cap;
    int stored;
    int expected;
  };
  // The first level whose own price is infinite is still reachable (its price was paid
  // at the level below); nothing beyond it is.
  int lastPriced = 0;
  while (std::isfinite(Formulas::StCost(lastPriced))) ++lastPriced;
  const Case cases[] = {
      {"within the cap", 1000, 12, 12},
      {"negative", 1000, -5, 0},
      {"most negative", 1000, INT32_MIN, 0},
      {"above a small cap", 1, 7, 1},
      {"above the priced ladder", 1000000, 100000, lastPriced},
      {"most positive", 1000000, INT32_MAX, lastPriced},
  };
  for (const Case& c : cases) {
    OneStat s("Тестовый стат", Linear, 1, "");
    s.MaximumLvlUpgrade = c.cap;
    s.SetLvl(c.stored);
    EXPECT_EQ(s.Lvl, c.expected) << c.what;
    EXPECT_EQ(s.Value, Linear(c.expected)) << c.what;
    EXPECT_TRUE(std::isfinite(s.GetCost(s.Lvl - 1))) << c.what;
  }
}

TEST(OneStat, HighestReachableLvlStopsWhereTheValueIsNoLongerFinite) {
  Game g;
  OneStat s("Тестовый стат", [](int lvl) { return lvl > 30 ? INFINITY : 1.0f; }, 1, "");
  s.GetCost = [](int) { return 5.0f; };
  EXPECT_EQ(s.HighestReachableLvl(), 30);
  s.MaximumLvlUpgrade = 0;
  EXPECT_EQ(s.HighestReachableLvl(), 0);
}

TEST(OneStat, UpgradePaysThePriceOnlyWhenMoneyCoversIt) {
  struct Case {
    const char* what;
    float money;
    bool bought;
    float moneyAfter;
  };
  const float price = 250;
  const Case cases[] = {
      {"exactly the price", 250.0f, true, 0.0f},
      {"more than the price", 1000.0f, true, 750.0f},
      {"a little short", 249.99f, false, 249.99f},
      {"nothing", 0.0f, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    OneStat s("Тестовый стат", Linear, 1, "");
    s.GetCost = [price](int) { return price; };
    s.SetLvl(2);
    int hooks = 0;
    s.SubscribeUpgrade([&] { ++hooks; });
    g.player().Money = c.money;
    s.Upgrade();
    EXPECT_EQ(g.player().Money, c.moneyAfter);
    EXPECT_EQ(s.Lvl, c.bought ? 3 : 2);
    EXPECT_EQ(s.Value, Linear(s.Lvl));
    EXPECT_EQ(hooks, c.bought ? 1 : 0);
  }
}

TEST(OneStat, UpgradeChargesThePriceOfTheCurrentLevel) {
  Game g;
  OneStat s("Тестовый стат", Linear, 1, "");
  s.GetCost = [](int lvl) { return 100.0f * static_cast<float>(lvl + 1); };
  s.SetLvl(3);
  g.player().Money = 1000;
  s.Upgrade();
  EXPECT_EQ(g.player().Money, 600);  // the price at level 3, not at level 4
  EXPECT_EQ(s.Lvl, 4);
}

// The gate and the cap belong to the caller (the upgrade panel asks IsCanUpgrade first).
TEST(OneStat, UpgradeChecksOnlyThePrice) {
  Game g;
  g.player().Lvl = 0;
  g.player().Money = 1e9f;
  OneStat s("Тестовый стат", Linear, 20, "");
  s.MaximumLvlUpgrade = 1;
  s.SetLvl(1);
  s.Upgrade();
  EXPECT_EQ(s.Lvl, 2);
}

TEST(OneStat, IsCanUpgradeNeedsMoneyPlayerLevelAndRoomBelowTheCap) {
  struct Case {
    const char* what;
    float money;
    int playerLvl;
    int statLvl;
    int cap;
    bool expected;
  };
  // The price is 100 at every level; the stat needs player level 5.
  const Case cases[] = {
      {"all met", 500, 5, 0, 1000000, true},
      {"money exactly the price", 100, 5, 0, 1000000, true},
      {"money short", 99.5f, 5, 0, 1000000, false},
      {"player one level short", 500, 4, 0, 1000000, false},
      {"player above the gate", 500, 30, 0, 1000000, true},
      {"one level below the cap", 500, 5, 2, 3, true},
      {"at the cap", 500, 5, 3, 3, false},
      {"above the cap (stored data)", 500, 5, 4, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    OneStat s("Тестовый стат", Linear, 5, "");
    s.GetCost = [](int) { return 100.0f; };
    s.MaximumLvlUpgrade = c.cap;
    s.SetLvl(c.statLvl);
    g.player().Money = c.money;
    g.player().Lvl = c.playerLvl;
    EXPECT_EQ(s.IsCanUpgrade(), c.expected);
  }
}

TEST(OneStat, IsCanUpgradeDoesNotConsultTheAdditionalCondition) {
  Game g;
  g.player().Money = 1000;
  g.player().Lvl = 10;
  OneStat s("Тестовый стат", Linear, 1, "");
  s.GetCost = [](int) { return 1.0f; };
  bool asked = false;
  s.AdditionalCanUpgrade = [&] {
    asked = true;
    return false;
  };
  EXPECT_TRUE(s.IsCanUpgrade());
  EXPECT_FALSE(asked);
}

TEST(OneStat, UnsubscribedHookIsNotCalled) {
  Game g;
  OneStat s("Тестовый стат", Linear, 1, "");
  int kept = 0, dropped = 0;
  s.SubscribeUpgrade([&] { ++kept; });
  const SubscriptionId id = s.SubscribeUpgrade([&] { ++dropped; });
  s.UnsubscribeUpgrade(id);
  s.SetLvl(1);
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(dropped, 0);
}

TEST(OneStat, PostfixIsTranslatedIntoTheCurrentLanguage) {
  {
    Game en("en");
    const std::string english = OneStat("Тестовый стат", Linear, 1, "сек").GetPostfix();
    EXPECT_EQ(english, Translator::Translate("сек", 1));
    EXPECT_NE(english, "сек");
  }
  Game ru("ru");
  EXPECT_EQ(OneStat("Тестовый стат", Linear, 1, "сек").GetPostfix(), "сек");
}

// Analytics keys upgrades by their English name whatever language the player reads.
TEST(OneStat, UpgradeReportsTheEnglishNameAndTheNewLevel) {
  Game g("ru");
  PlayerController& p = g.player();
  const std::string english = Translator::Translate("Урон", 1);
  ASSERT_NE(english, "Урон") << "the text table is not loaded";
  p.Lvl = 1;
  p.Money = p.Damage->GetCost(0) + p.Damage->GetCost(1);
  g.game.engine().gameAnalytics().record.Clear();

  p.Damage->Upgrade();
  p.Damage->Upgrade();
  p.Money = 0;
  p.Damage->Upgrade();  // too little money: no report

  EXPECT_EQ(DesignEvents(g.game.engine()),
            (std::vector<std::string>{"FirstUpgrades:" + english, "FirstUpgrades:" + english + ":1",
                                      "FirstUpgrades:" + english + ":2"}));
}
