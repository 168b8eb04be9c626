// The whole game, headless: a fresh install, the first kills and milestones, an upgrade,
// a save, a second process on the same store, and time away from the game.
#include "platform/Clock.h"
#include "platform/sdk/AppMetricsSdk.h"
#include "scene/GameScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>

#include "combat/CannonScript.h"
#include "combat/EnemyScript.h"
#include "core/SaveReader.h"
#include "formulas/Formulas.h"
#include "platform/DateTime.h"
#include "shop/Inventory.h"
#include "shop/InventoryItem.h"
#include "support/GameFixture.h"
#include "ui/GameUIScript.h"

namespace {

// Plays headless sessions against a clock and a store that each test holds itself. Values to be
// loaded go into the store before the session's first frame, since the start steps read them
// there; frames or taps then move the game on, and the test reads the player, the enemy, the
// cannon or the log. The store outlives a session, which is how a second launch is tested. Clocks
// start at kNoon, so time away is expressed through the stored LastUpdate.
const double kNoon = DateTime::ToMillis({2026, 12, 23, 12, 0, 0, 0});

// Records the keys of every flush in the order they were written.
class RecordingPrefs final : public Prefs {
 public:
  std::vector<std::string> lastFlush;

 protected:
  // Replaces the list at each flush, so lastFlush holds the latest one only, and reports success
  // without keeping the values.
  bool Flush(bool, const std::vector<Change>& changes) override {
    lastFlush.clear();
    for (const auto& c : changes) lastFlush.push_back(c.key);
    return true;
  }
};

std::vector<int> NewLvlEvents(const Engine& engine) {
  std::vector<int> out;
  for (const auto& c : engine.appMetrics().record.calls())
    if (c.name == "NewLvl") out.push_back(std::get<std::int32_t>(c.params.at("Lvl")));
  return out;
}

}  // namespace

TEST(GameScene, FreshInstallStartsWithThreePillsSoundOnAndLevelZero) {
  ManualClock clock(kNoon);
  MemoryPrefs prefs;
  GameSession game(clock, prefs);
  game.Frames(1);
  EXPECT_EQ(game.player().Inv->FastCold->Count, 3);
  EXPECT_TRUE(game.player().bSoundOn);
  EXPECT_EQ(game.player().Lvl, 0);
  EXPECT_EQ(game.player().Money, 0);
  EXPECT_EQ(game.player().Emerald, 0);
  EXPECT_EQ(game.enemy().Lvl, 1);
  EXPECT_EQ(game.enemy().HitPoints, 22);
  ASSERT_EQ(game.player().AllStats.size(), 28u);
}

TEST(GameScene, PlaysFromTapsToKillsMilestonesUpgradeAndSave) {
  ManualClock clock(kNoon);
  MemoryPrefs prefs;
  {
    // The block ends the first session before the second starts, so apart from the clock only what
    // reached the store carries over.
    GameSession game(clock, prefs);
    ASSERT_TRUE(game.TapUntil([&] { return game.player().Lvl >= 2; }, 120));
    // One event per level gained, in order: 1 and 2, with none for the starting level 0 and none
    // sent twice.
    EXPECT_EQ(NewLvlEvents(game.engine()), (std::vector<int>{1, 2}));
    EXPECT_GT(game.player().Money, 0);
    EXPECT_EQ(game.uiRequests().Count("ShowTutorialNextLevel"), 1);

    game.enemy().NextLvl();
    ASSERT_EQ(game.enemy().Lvl, 2);
    ASSERT_TRUE(game.TapUntil([&] { return game.player().Lvl >= 3; }, 300));
    EXPECT_EQ(game.player().Emerald, 10);  // the level-3 gift, before anyone answers the window
    ASSERT_FALSE(game.ui().openWindows().empty());
    EXPECT_EQ(game.ui().openWindows().back().text, "You got 10 crystals");

    ASSERT_GE(game.player().Money, FormulasSpace::Formulas::StCost(0));
    game.player().Damage->Upgrade();
    EXPECT_EQ(game.player().Damage->Lvl, 1);
    game.player().GameSave();
  }
  // A new process on the same store continues where the first stopped.
  GameSession again(clock, prefs);
  again.Frames(1);
  EXPECT_EQ(again.player().Lvl, 3);
  EXPECT_EQ(again.player().Emerald, 10);
  EXPECT_EQ(again.player().Damage->Lvl, 1);
  // The store keeps one integer for this stat, its level, so Value has to be worked out again from
  // the formula after loading.
  EXPECT_EQ(again.player().Damage->Value, FormulasSpace::Formulas::FuncMyDmg(1));
  EXPECT_EQ(again.enemy().Lvl, 1);  // every launch begins at level 1
}

// Until the controller's start has read the save its fields hold a new game: a save asked
// for then (a front end closing, a page hidden, a purchase answered before the first frame)
// writes nothing, neither to storage nor over the values the load is about to read.
TEST(GameScene, ASaveAskedForBeforeTheSaveWasReadWritesNothing) {
  ManualClock clock(kNoon);
  MemoryPrefs prefs;
  prefs.SetFloat("Money", 892);
  prefs.SetInt("Emerald", 500);
  prefs.SetInt("NoAds", 1);
  prefs.SetInt("Lvl", 30);
  prefs.SetInt("Inv.FastCold", 7);
  prefs.SetInt("Урон", 10);
  prefs.SetString("LastUpdate", SaveReader::DoubleToText(kNoon - 60000));
  ASSERT_TRUE(prefs.Save());
  const std::vector<Prefs::Entry> before = prefs.List();
  const int flushes = prefs.flushCount;

  GameSession game(clock, prefs);
  EXPECT_FALSE(game.player().SaveRead());
  game.player().GameSave();
  EXPECT_EQ(prefs.flushCount, flushes);
  EXPECT_FALSE(prefs.HasPendingChanges());
  ASSERT_EQ(prefs.List().size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(prefs.List()[i].key, before[i].key);
    EXPECT_EQ(prefs.List()[i].value, before[i].value) << before[i].key;
  }

  game.engine().Frame(0);  // the start steps read the save
  ASSERT_TRUE(game.player().SaveRead());
  game.player().GameSave();
  EXPECT_EQ(prefs.flushCount, flushes + 1);
  EXPECT_EQ(prefs.GetFloat("Money"), 892);
  EXPECT_EQ(prefs.GetInt("Lvl"), 30);
  EXPECT_EQ(prefs.GetInt("NoAds"), 1);
  EXPECT_EQ(prefs.GetInt("Inv.FastCold"), 7);
  EXPECT_EQ(prefs.GetInt("Урон"), 10);
}

TEST(GameScene, TimeAwayFillsTheBankOnceUpToItsCapacity) {
  struct Case {
    int bankLevel;
    float expected;
  } cases[] = {{4, 10000}, {1, 3000}};
  for (const Case& c : cases) {
    ManualClock clock(kNoon);
    MemoryPrefs prefs;
    prefs.SetFloat("Income", 10);
    prefs.SetInt("Объем сейфа", c.bankLevel);
    // The absence is 1000 s (1000 * 1000 ms) at an income of 10, so 10000 is earned. Bank level 4
    // has room for all of it; at level 1 the bank stops at 3000.
    prefs.SetString("LastUpdate", SaveReader::DoubleToText(kNoon - 1000 * 1000.0));
    GameSession game(clock, prefs);
    game.engine().Frame(0);  // the start steps: load and catch-up, no time passing
    EXPECT_EQ(game.player().BankCapacity, FormulasSpace::Formulas::FuncMaxBank(c.bankLevel));
    EXPECT_FLOAT_EQ(game.player().BankMoney, c.expected) << "bank level " << c.bankLevel;
    // Sixty frames are about one second, worth 10 at this income, and the bound below adds 0.5 as
    // tolerance: at most 10010.5 at level 4, and still 3000 at level 1, where the bank is already
    // full.
    game.Frames(60);
    // Only the second of play is added, not the absence again.
    EXPECT_LE(game.player().BankMoney, std::min(c.expected + 10.5f, game.player().BankCapacity));
  }
}

TEST(GameScene, ClockSetBackwardsPaysNothing) {
  ManualClock clock(kNoon);
  MemoryPrefs prefs;
  prefs.SetFloat("Income", 10);
  prefs.SetInt("Объем сейфа", 4);
  prefs.SetFloat("CurrentTemperature", 50);
  // Stored an hour after the current time, so the elapsed time comes out as -3600 s. Taken as it
  // is, that would put -36000 into the bank at this income; instead the money stays 0, the
  // temperature 50 and the enemy at full hit points.
  prefs.SetString("LastUpdate", SaveReader::DoubleToText(kNoon + 3600 * 1000.0));
  GameSession game(clock, prefs);
  game.engine().Frame(0);
  EXPECT_EQ(game.player().BankMoney, 0);
  EXPECT_EQ(game.cannon().CurrentTemperature, 50);
  EXPECT_EQ(game.enemy().HitPoints, game.enemy().MaxHitPoints);
}

TEST(GameScene, SaveWritesEveryKeyInItsOrder) {
  ManualClock clock(kNoon);
  RecordingPrefs prefs;
  GameSession game(clock, prefs);
  game.Frames(2);
  // Flushes what the first frames wrote, so that the flush recorded next carries the writes of
  // GameSave alone.
  prefs.Save();
  game.player().GameSave();
  // The save's format version leads, then the rows in their order.
  std::vector<std::string> expected = {"SaveFormat", "Money", "Income", "BankMoney", "Emerald", "AdsCoin", "NoAds",
                                       "CurrentTemperature", "CurrentNitro", "Lvl", "LastUpdate", "bSoundOn",
                                       "bShowTutorialUpgrade", "bShowTutorialAdsCoinShop"};
  // Stats are saved under their names in the order of AllStats, so reordering that list changes
  // the save order without failing this test, while the keys written out here are fixed.
  for (const OneStat* s : game.player().AllStats) expected.push_back(s->Name);
  for (const char* k : {"Inv.FastCold", "Inv.PermanentBoosterCooler", "Inv.PermanentBoosterMainDamage",
                        "Inv.PermanentBoosterMiniCannonDamage", "Inv.PermanentBoosterMoney", "Inv.BoosterCooler",
                        "Inv.BoosterMainDamage", "Inv.BoosterMiniCannonDamage", "Inv.BoosterMoney"})
    expected.push_back(k);
  for (const char* k : {"Max temperature perk", "Minigun damage perk", "Heat resistance perk", "Small cooler perk",
                        "Middle cooler perk", "Big cooler perk", "More AdsCoin per ad 1", "More AdsCoin per ad 2",
                        "More AdsCoin per ad 3", "More Coin per ad 1", "More Coin per ad 2", "More Coin per ad 3",
                        "Small damage perk", "Middle damage perk", "Big damage perk", "Tap-tap cooler",
                        "ADS Mini-gun", "Trigger effects chances", "AdsCoin Generator", "Multi shot",
                        "More crystals per ads 1", "More crystals per ads 2", "More crystals per ads 3"})
    expected.push_back(k);
  for (const char* k : {"CountEmeraldAds", "TimeRefreshAds", "CountAdsQuest", "AdsQuestLevel", "AdsQuestFinished",
                        "TimeRefreshQuestAds", "IAPCounter"})
    expected.push_back(k);
  EXPECT_EQ(prefs.lastFlush, expected);
  // An instant in milliseconds is beyond what a 32-bit int or float holds exactly, hence text.
  EXPECT_EQ(prefs.TypeOf("LastUpdate"), Prefs::Type::String);
  EXPECT_EQ(prefs.TypeOf("Урон"), Prefs::Type::Int);
  EXPECT_EQ(prefs.TypeOf("Money"), Prefs::Type::Float);
}

TEST(GameScene, DamagedSaveOfWrongTypesLoadsAsDefaultsAndSaysSo) {
  ManualClock clock(kNoon);
  MemoryPrefs prefs;
  prefs.SetString("Money", "lots");
  prefs.SetFloat("Lvl", 7.5f);
  prefs.SetInt("LastUpdate", 5);
  prefs.SetString("Inv.BoosterMoney", "yesterday");
  prefs.SetString("TimeRefreshAds", "nan");
  prefs.SetString("Урон", "3");
  prefs.SetFloat("Income", std::numeric_limits<float>::infinity());
  GameSession game(clock, prefs);
  game.Frames(1);
  EXPECT_EQ(game.player().Money, 0);
  EXPECT_EQ(game.player().Lvl, 0);
  EXPECT_EQ(game.player().Damage->Lvl, 0);
  // An infinite income is no damage: it saturates, as the game's sums do.
  EXPECT_EQ(game.player().IncomeMoney, std::numeric_limits<float>::max());
  EXPECT_GE(game.engine().log.CountDebug("read as missing"), 5u);
}

// Heat has no upper bound: a cannon closed hotter than its limit opens as hot, and the
// first tap overheats it, as it would have before the restart.
TEST(GameScene, AStoredOverheatIsNotCooledByTheRestart) {
  ManualClock clock(kNoon);
  MemoryPrefs prefs;
  prefs.SetFloat("CurrentTemperature", 70);
  prefs.SetString("LastUpdate", SaveReader::DoubleToText(kNoon));
  GameSession game(clock, prefs);
  game.engine().Frame(0);
  EXPECT_EQ(game.cannon().CurrentTemperature, 70);
  EXPECT_LT(game.player().GetMaxTemperature(), 70);
  EXPECT_FALSE(game.engine().log.ContainsDebug("CurrentTemperature"));
  EXPECT_EQ(game.cannon().OverheatingTime, 0);
  game.TapCannon();
  game.Frames(2);
  EXPECT_GT(game.cannon().OverheatingTime, 0) << "the tap overheats instead of firing";
}

// The cannon counts the taps that reach it, so a run can tell those a window caught.
TEST(GameScene, ATapUnderAWindowDoesNotReachTheCannon) {
  ManualClock clock(kNoon);
  MemoryPrefs prefs;
  GameSession game(clock, prefs);
  game.Frames(2);
  const std::int32_t before = game.cannon().TapsTaken;
  game.TapCannon();
  game.Frames(1);
  EXPECT_EQ(game.cannon().TapsTaken, before + 1);
  game.ui().CreateModalWindowOneButton("Окно", [] {});
  game.Frames(1);
  game.TapCannon();
  game.Frames(1);
  EXPECT_EQ(game.cannon().TapsTaken, before + 1) << "the window took the tap";
}

TEST(GameScene, TwoSessionsWithTheSameSeedPlayAlike) {
  auto play = [] {
    ManualClock clock(kNoon);
    MemoryPrefs prefs;
    GameSession game(clock, prefs, "en", 11);
    // The condition is never met, so the tapping runs to its limit of 30 and the result is of no
    // interest.
    game.TapUntil([] { return false; }, 30);
    return std::make_pair(game.player().Money, game.cannon().CurrentTemperature);
  };
  // Compared exactly, without tolerance: randomness drawn from anywhere but the seed, 11 both
  // times, could show up as a difference.
  EXPECT_EQ(play(), play());
}

// Stored values no play can reach are brought into range at load, each logged with its
// key: currencies finite and not negative, levels within their caps, instants within the
// calendar. The minimum and the maximum of every stored type, key by key.
TEST(GameScene, ExtremeStoredValuesLoadWithinWhatPlayCanReach) {
  constexpr float most = std::numeric_limits<float>::max();
  constexpr float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* key;
    Prefs::Value stored;
    std::function<double(GameSession&)> loaded;
    double expected;     // NAN: only finite
    bool logged = true;  // false: the stored value is within reach and loads as it is
  };
  const auto pc = [](GameSession& g) -> PlayerController& { return g.player(); };
  const double lastInstant = DateTime::ToMillis({9999, 12, 31, 23, 59, 59, 999});
  const Case cases[] = {
      {"Money", -most, [&](GameSession& g) { return pc(g).Money; }, 0},
      {"Money", most, [&](GameSession& g) { return pc(g).Money; }, most, false},
      {"Money", -inf, [&](GameSession& g) { return pc(g).Money; }, 0},
      {"Income", -1e30f, [&](GameSession& g) { return pc(g).IncomeMoney; }, 0},
      {"BankMoney", -5.0f, [&](GameSession& g) { return pc(g).BankMoney; }, 0},
      {"Emerald", INT32_MIN, [&](GameSession& g) { return pc(g).Emerald; }, 0},
      {"AdsCoin", -1, [&](GameSession& g) { return pc(g).AdsCoin; }, 0},
      {"NoAds", 7, [&](GameSession& g) { return pc(g).bNoAds; }, 1},
      {"Lvl", INT32_MIN, [&](GameSession& g) { return pc(g).Lvl; }, 0},
      {"Lvl", INT32_MAX, [&](GameSession& g) { return pc(g).Lvl; }, static_cast<double>(PlayerController::HighestReachableLvl())},
      {"Урон", INT32_MIN, [&](GameSession& g) { return pc(g).Damage->Lvl; }, 0},
      {"Дополнительные ядра", 1000000000,
       [&](GameSession& g) {
         const OneStat& s = *pc(g).MultiplierShrapnel;
         return s.Lvl == s.HighestReachableLvl() && s.Lvl < 1000;
       },
       1},
      {"Минипушка", INT32_MAX, [&](GameSession& g) { return pc(g).MiniCannon_One->Lvl; }, 1},
      // Heat has no upper bound: a cannon stored overheated stays so.
      {"CurrentTemperature", most, [](GameSession& g) { return g.cannon().CurrentTemperature; }, most, false},
      {"CurrentTemperature", inf, [](GameSession& g) { return g.cannon().CurrentTemperature; }, most},
      {"Money", inf, [&](GameSession& g) { return pc(g).Money; }, most},
      {"BankMoney", inf, [&](GameSession& g) { return pc(g).BankMoney; }, NAN},
      {"Income", inf, [&](GameSession& g) { return pc(g).IncomeMoney; }, most},
      {"Money", NAN, [&](GameSession& g) { return pc(g).Money; }, 0},
      {"CurrentTemperature", -most, [](GameSession& g) { return g.cannon().CurrentTemperature; }, NAN},
      {"CurrentNitro", -most, [](GameSession& g) { return g.cannon().CurrentNitro >= 0; }, 1},
      {"Inv.FastCold", INT32_MIN, [&](GameSession& g) { return pc(g).Inv->FastCold->Count; }, 0},
      {"Inv.PermanentBoosterMoney", INT32_MAX,
       [&](GameSession& g) { return pc(g).Inv->PermanentBoosterMoney->GetCost(); }, NAN},
      {"Inv.BoosterMoney", std::string("1e308"),
       [&](GameSession& g) { return pc(g).Inv->BoosterMoney->LastUse; }, lastInstant},
      {"Inv.BoosterMoney", std::string("-1e308"), [&](GameSession& g) { return pc(g).Inv->BoosterMoney->LastUse; }, 0},
      {"More crystals per ads 1", INT32_MAX, [&](GameSession& g) { return pc(g).GetCountEmeraldForAds(); }, NAN},
      {"CountEmeraldAds", INT32_MAX, [&](GameSession& g) { return pc(g).CountEmeraldAds; }, 5},
      {"CountAdsQuest", INT32_MIN, [&](GameSession& g) { return pc(g).CountAdsQuest; }, 0},
      {"AdsQuestLevel", INT32_MAX, [&](GameSession& g) { return pc(g).GetCountAdsCoinForRewardedAds(); }, INT32_MAX,
       false},
      {"IAPCounter", -3, [&](GameSession& g) { return pc(g).IAPCounter; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ManualClock clock(kNoon);
    MemoryPrefs prefs;
    std::visit([&](const auto& v) {
      using T = std::decay_t<decltype(v)>;
      if constexpr (std::is_same_v<T, std::int32_t>) prefs.SetInt(c.key, v);
      else if constexpr (std::is_same_v<T, float>) prefs.SetFloat(c.key, v);
      else prefs.SetString(c.key, v);
    }, c.stored);
    GameSession game(clock, prefs);
    game.engine().Frame(0);  // the start steps, which load the save
    const double loaded = c.loaded(game);
    EXPECT_TRUE(std::isfinite(loaded));
    if (!std::isnan(c.expected)) {
      EXPECT_EQ(loaded, c.expected);
    }
    EXPECT_EQ(game.engine().log.ContainsDebug("Save: key \"" + std::string(c.key) + "\" holds"), c.logged);
  }
}
