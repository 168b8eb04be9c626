// Level progression and money: paying out a kill, the new-level milestones, the bank,
// purchases with money, switching on owned mini-cannons and the tutorial hints.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "combat/EnemyScript.h"
#include "core/PlayerController.h"
#include "localisation/Translator.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/GameObject.h"
#include "platform/sdk/AppMetricsSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "shop/AdsCoinShop.h"
#include "support/AnswerWindow.h"
#include "support/GameFixture.h"
#include "ui/GameUIScript.h"

namespace {

// Each test builds its own Game, so prefs, clock, recorded calls and player state begin afresh
// every time. Several tests even build one inside the loop, because a kill or purchase changes the
// player for good.
struct Game {
  Game() : game(clock, prefs) {
    // The stats are created by this first frame, so the player is usable only after it. The
    // subscription follows it, which means newLvlEvents holds nothing that the start steps might
    // announce.
    game.engine().Frame(0);  // the start steps
    player().SubscribeGameEvent([this](TypeEvent e, const std::string& v) {
      if (e == TypeEvent::FirstNewLvl) newLvlEvents.push_back(std::stoi(v));
    });
  }
  // Clock and engine move by the same amount in a single frame. A long step therefore arrives as
  // one big delta, which the bank test needs and for which it raises maximumDeltaTime.
  void Step(float seconds) {
    clock.AdvanceSeconds(seconds);
    game.engine().Frame(seconds);
  }
  // The enemy at `lvl` dies and the controller pays for it.
  void Kill(int lvl) {
    // Level and numbers are both set before the payout, since ProcessEnemyDeath reads the enemy it
    // is handed. A test that wants special numbers must write them after Restart, as the payout
    // test does.
    game.enemy().Lvl = lvl;
    game.enemy().Restart(lvl);
    player().ProcessEnemyDeath(game.enemy());
  }
  std::vector<int> AppMetricsNewLvl() {
    std::vector<int> out;
    // The calls are read in the order they were recorded, so comparing the result with a list also
    // checks the order of the levels. A missing or differently typed "Lvl" throws and fails the
    // test.
    for (const auto& c : game.engine().appMetrics().record.calls())
      if (c.name == "NewLvl") out.push_back(std::get<std::int32_t>(c.params.at("Lvl")));
    return out;
  }
  std::size_t AppMetrics(const std::string& name) { return game.engine().appMetrics().record.Count(name); }
  PlayerController& player() { return game.player(); }
  GameUIScript& ui() { return game.ui(); }
  UIRequestSpy& uiRequests() { return game.uiRequests(); }

  // A fixed start moment keeps the tests independent of the machine's clock. The clock and prefs
  // must stay declared above game, because members are initialised in declaration order and game's
  // constructor receives both.
  ManualClock clock{DateTime::ToMillis({2026, 12, 23, 12, 0, 0, 0})};
  MemoryPrefs prefs;
  GameSession game;
  std::vector<int> newLvlEvents;
};

// Only the first occurrence is replaced, and a text without the placeholder comes back unchanged.
// With "{0}" and "10" it fills the gift's amount into the translated sentence.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
  const auto at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

}  // namespace

TEST(PlayerControllerEconomy, KillRaisesTheLevelOnceForEachLevelPassed) {
  struct Case {
    int playerLvl;
    int enemyLvl;
    std::vector<int> newLevels;
  };
  // The walk goes from the player's level plus one up to the enemy's level plus one. Player 3
  // against enemy 9 gives 4 to 10; player 2 against enemy 1 has its target at 2 already, so the
  // list is empty.
  const Case cases[] = {
      {0, 1, {1, 2}},  // the first kill of a fresh install
      {1, 1, {2}},
      {4, 4, {5}},
      {5, 3, {}},  // below the reached level: no new level
      {2, 1, {}},
      {3, 9, {4, 5, 6, 7, 8, 9, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "player " << c.playerLvl << ", enemy " << c.enemyLvl);
    Game g;
    g.player().Lvl = c.playerLvl;
    // Drops whatever the start steps logged, so the "InLvl" count below belongs to this kill
    // alone.
    g.game.engine().log.Clear();
    g.Kill(c.enemyLvl);
    EXPECT_EQ(g.newLvlEvents, c.newLevels);
    EXPECT_EQ(g.AppMetricsNewLvl(), c.newLevels);
    EXPECT_EQ(g.game.engine().log.CountDebug("InLvl"), c.newLevels.size());
    // The empty list is checked first because back() on an empty vector is undefined; without new
    // levels the player must keep the old one.
    EXPECT_EQ(g.player().Lvl, c.newLevels.empty() ? c.playerLvl : c.newLevels.back());
  }
}

// A stored level may be anything; a kill never walks past the last level whose enemy has
// finite numbers, and never overflows, whatever level the player and the enemy hold.
TEST(PlayerControllerEconomy, KillsNeverRaiseTheLevelPastTheLastFiniteEnemy) {
  // The limit is asked of the controller instead of being written as a number, so the cases follow
  // the enemy formulas if their balance changes.
  const int top = PlayerController::HighestReachableLvl();
  struct Case {
    int playerLvl;
    int enemyLvl;
    int expected;
  };
  // In the second row an unlimited walk would aim at top + 1, so staying at top proves the limit.
  // The last two rows guard the integer arithmetic at both ends of the range.
  const Case cases[] = {
      {top - 1, top - 1, top},
      {top, top, top},
      {INT32_MAX, 1, INT32_MAX},  // set directly, not loaded: nothing to walk, nothing wraps
      {INT32_MIN + 1, 1, 2},      // walks only from 1, not from two billion below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "player " << c.playerLvl << ", enemy " << c.enemyLvl);
    Game g;
    g.player().Lvl = c.playerLvl;
    g.Kill(c.enemyLvl);
    EXPECT_EQ(g.player().Lvl, c.expected);
    // Bounds the work as well as the result: a walk starting at INT32_MIN + 1 would announce some
    // two billion levels before arriving at the same 2.
    EXPECT_LE(g.newLvlEvents.size(), 3u);
    EXPECT_TRUE(std::isfinite(g.player().Money));
  }
}

TEST(PlayerControllerEconomy, FirstKillShowsTheNextLevelHintAndReportsTheLevelComplete) {
  Game g;
  ASSERT_EQ(g.player().Lvl, 0);
  // This kill takes the player from 0 to 2, so two new levels are reported, yet the hint and the
  // completion of level 1 must each come just once.
  g.Kill(1);
  EXPECT_EQ(g.player().Lvl, 2);
  EXPECT_EQ(g.AppMetrics("NewLvl"), 2u);
  EXPECT_EQ(g.uiRequests().Count("ShowTutorialNextLevel"), 1);
  std::size_t completes = 0;
  // The kind is tested first because the && chain stops there for other calls; looking up "status"
  // in a call that lacks it would throw.
  for (const auto& c : g.game.engine().gameAnalytics().record.calls())
    if (c.kind == "progression" && c.name == "Level 1" && std::get<std::string>(c.params.at("status")) == "Complete")
      ++completes;
  EXPECT_EQ(completes, 1u);
}

TEST(PlayerControllerEconomy, EveryKillPaysTheEnemysWorthAndIncomeEvenBelowTheReachedLevel) {
  // The three levels lie below, at and above the player's 5, so the payout is shown not to depend
  // on whether the kill raises the level.
  for (const int enemyLvl : {3, 5, 8}) {
    SCOPED_TRACE(enemyLvl);
    Game g;
    PlayerController& p = g.player();
    p.Lvl = 5;
    p.Money = 40;
    p.IncomeMoney = 2;
    g.game.enemy().Lvl = enemyLvl;
    g.game.enemy().Restart(enemyLvl);
    // What is paid is the enemy's effective (modified) numbers.
    g.game.enemy().ModifyStats.Wotrh = 123.5f;
    g.game.enemy().ModifyStats.Income = 0.75f;
    p.ProcessEnemyDeath(g.game.enemy());
    // Exact comparison is fine here: 163.5 and 2.75 are both representable in a float without
    // rounding.
    EXPECT_EQ(p.Money, 40 + 123.5f);
    EXPECT_EQ(p.IncomeMoney, 2 + 0.75f);
    EXPECT_EQ(p.BankMoney, 0) << "a kill pays money, not the bank";
  }
}

TEST(PlayerControllerEconomy, LevelThreeGiftIsCreditedBeforeTheWindowIsAnswered) {
  Game g;
  PlayerController& p = g.player();
  p.Lvl = 2;
  // The amount is read before the kill, so the expected value cannot be affected by anything the
  // kill changes.
  const int gift = p.GetCountEmeraldForAds();
  EXPECT_EQ(gift, 10);  // no crystal perks
  g.Kill(2);
  EXPECT_EQ(p.Lvl, 3);
  EXPECT_EQ(p.Emerald, gift);
  ASSERT_EQ(g.ui().openWindows().size(), 1u);
  // The expected sentence goes through the same translator as the window, so the check holds in
  // whichever language is active.
  EXPECT_EQ(g.ui().openWindows()[0].text,
            Replace(Translator::Translate("Вы получили {0} кристаллов"), "{0}", std::to_string(gift)));
  EXPECT_EQ(g.uiRequests().Count("ShowTutorialShop"), 0);

  // The answer is only queued here; the frame that follows delivers it. The shop hint has to wait
  // for that answer, which is why its count is 0 before and 1 after.
  ASSERT_TRUE(QueueWindowAnswer(g.game.engine(), g.ui(), true));
  g.Step(1.0f / 60);
  EXPECT_EQ(p.Emerald, gift) << "answering pays nothing more";
  EXPECT_EQ(g.uiRequests().Count("ShowTutorialShop"), 1);
  // Without this flag the checks inside the loop would pass unnoticed when no SpawnResourceInUI
  // request exists at all.
  bool flew = false;
  for (const auto& r : g.uiRequests().all())
    if (r.operation == "SpawnResourceInUI") {
      flew = true;
      EXPECT_EQ(r.number, 8);
      EXPECT_EQ(r.position.x, 0);
      EXPECT_EQ(r.position.y, 0);
      EXPECT_EQ(r.position.z, 0);
    }
  EXPECT_TRUE(flew);
}

// The rating dialog must not be followed at once by an interstitial on the same kill.
TEST(PlayerControllerEconomy, LevelSevenRearmsTheInterstitialCountdownAndAsksForARating) {
  Game g;
  PlayerController& p = g.player();
  // The countdown must have run out first, otherwise the missing interstitial below would prove
  // nothing about level 7.
  g.game.WaitOutInterstitialCountdown();
  p.Lvl = 6;
  g.Kill(6);
  EXPECT_EQ(p.Lvl, 7);
  EXPECT_EQ(p.GetInterstitialTimer(), 90);
  EXPECT_EQ(g.uiRequests().Count("ShowRating"), 1);
  // An attempt is recorded under one name or the other, depending on whether an ad is ready, so a
  // sum of 0 means that none was tried.
  EXPECT_EQ(g.AppMetrics("ShowInterstitial") + g.AppMetrics("InterstitialNotReady"), 0u);

  // Any other level with the countdown run out does try an interstitial.
  g.Kill(7);
  EXPECT_EQ(p.Lvl, 8);
  EXPECT_EQ(g.uiRequests().Count("ShowRating"), 1);
  EXPECT_EQ(g.AppMetrics("ShowInterstitial") + g.AppMetrics("InterstitialNotReady"), 0u)
      << "the countdown is still running";
  // With the rearmed 90 seconds waited out, the next kill does make an attempt, and in this
  // session it ends as InterstitialNotReady.
  g.game.WaitOutInterstitialCountdown();
  g.Kill(8);
  EXPECT_EQ(g.AppMetrics("InterstitialNotReady"), 1u);
}

TEST(PlayerControllerEconomy, BankFillsUpToItsCapacityAndClipsAnOverfullBank) {
  struct Case {
    const char* what;
    float bank;
    float capacity;
    float income;
    float dt;
    float expected;
  };
  // The plain rows follow content + income × seconds, then the limits: 10 + 2 × 10 = 30, while 95
  // + 20 = 115 is cut to 100. The third row has no income at all, so the cut must happen even in a
  // frame that adds nothing.
  const Case cases[] = {
      {"room enough", 10, 100, 2, 10, 30},
      {"fills to the brim", 95, 100, 2, 10, 100},
      {"capacity lowered below the content", 500, 100, 0, 1.0f / 60, 100},
      {"already full", 100, 100, 5, 1, 100},
      // Whatever the income says, the bank stays finite, empty at worst and full at best.
      {"negative income empties it no further than 0", 10, 100, -1e30f, 1, 0},
      {"income at the float limit fills it", 10, 100, std::numeric_limits<float>::max(), 1, 100},
      {"a NaN income leaves it", 10, 100, std::numeric_limits<float>::quiet_NaN(), 1, 10},
      {"a bank at the float limit with the float limit of income", std::numeric_limits<float>::max(),
       std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), 1, std::numeric_limits<float>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    // Raised so that the 10-second rows count in full instead of being shortened to the engine's
    // longest allowed frame.
    g.game.engine().time.maximumDeltaTime = 1000;
    PlayerController& p = g.player();
    p.BankMoney = c.bank;
    p.BankCapacity = c.capacity;
    p.IncomeMoney = c.income;
    // Remembered to show that filling the bank leaves the player's money alone; the two meet only
    // in GetMoneyFromBank.
    const float money = p.Money;
    g.Step(c.dt);
    EXPECT_FLOAT_EQ(p.BankMoney, c.expected);
    EXPECT_EQ(p.Money, money);
  }
}

TEST(PlayerControllerEconomy, CollectingTheBankMovesItAllIntoMoney) {
  Game g;
  PlayerController& p = g.player();
  p.Money = 12.5f;
  p.BankMoney = 80;
  p.GetMoneyFromBank();
  EXPECT_EQ(p.Money, 92.5f);
  EXPECT_EQ(p.BankMoney, 0);
}

TEST(PlayerControllerEconomy, TryBuySpendsOnlyWhatIsThere) {
  struct Case {
    float money;
    float price;
    bool bought;
    float after;
  };
  // The price may equal the money: 10 for 10 leaves 0, and a free item can be bought with nothing.
  // One cent short, at 9.99, the purchase is refused and the money stays whole.
  const Case cases[] = {{10, 10, true, 0}, {9.99f, 10, false, 9.99f}, {25, 10, true, 15}, {0, 0, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.money << " for " << c.price);
    Game g;
    PlayerController& p = g.player();
    p.Money = c.money;
    // IsCanBuy has to be asked before TryBuy, since a successful purchase lowers the very amount
    // it looks at.
    EXPECT_EQ(p.IsCanBuy(c.price), c.bought);
    EXPECT_EQ(p.Money, c.money) << "asking spends nothing";
    EXPECT_EQ(p.TryBuy(c.price), c.bought);
    EXPECT_EQ(p.Money, c.after);
  }
}

TEST(PlayerControllerEconomy, OwnedMiniCannonsAreSwitchedOnAndNeverOff) {
  Game g;
  PlayerController& p = g.player();
  g.Step(1.0f / 60);
  // Both arrays share one order, so index i pairs a cannon's object with the stat that stands for
  // owning it.
  GameObject* minis[] = {p.MiniCannon1, p.MiniCannon2, p.MiniCannon3, p.MiniCannon4};
  OneStat* stats[] = {p.MiniCannon_One, p.MiniCannon_Two, p.MiniCannon_Three, p.MiniCannon_Four};
  for (GameObject* m : minis) EXPECT_FALSE(m->activeSelf()) << m->name;

  for (int bought = 0; bought < 4; ++bought) {
    stats[bought]->SetLvl(1);
    g.Step(1.0f / 60);
    // All four are checked after each purchase: with two bought, the first two are on and the last
    // two still off, so nothing is switched on early.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(minis[i]->activeSelf(), i <= bought) << "bought " << bought + 1;
  }
  // A level dropping back to 0 (only stored data can do that) does not hide it again.
  p.MiniCannon_One->SetLvl(0);
  g.Step(1.0f / 60);
  EXPECT_TRUE(p.MiniCannon1->activeSelf());
}

TEST(PlayerControllerEconomy, PerkMiniCannonAndTapCoolerNeedAPositivePerkTotal) {
  Game g;
  PlayerController& p = g.player();
  AdsCoinShop& perks = *p.AdsPerks;
  perks.AdsMiniCannonPerk->Count = 0;
  perks.HandCoolerPerk->Count = 0;
  g.game.Frames(5);
  EXPECT_FALSE(p.MiniCannonFromAds->activeSelf());
  EXPECT_FALSE(p.HandCooler->activeSelf());

  // The perks are raised one at a time to show that each switches on its own object and not the
  // other's.
  perks.AdsMiniCannonPerk->Count = 1;
  g.game.Frames(1);
  EXPECT_TRUE(p.MiniCannonFromAds->activeSelf());
  EXPECT_FALSE(p.HandCooler->activeSelf());

  perks.HandCoolerPerk->Count = 1;
  g.game.Frames(1);
  EXPECT_TRUE(p.HandCooler->activeSelf());

  // Taking both perks away again must not hide objects that are already on.
  perks.AdsMiniCannonPerk->Count = 0;
  perks.HandCoolerPerk->Count = 0;
  g.game.Frames(1);
  EXPECT_TRUE(p.MiniCannonFromAds->activeSelf());
  EXPECT_TRUE(p.HandCooler->activeSelf());
}

TEST(PlayerControllerEconomy, CannonLimitsAddTheirPerks) {
  Game g;
  PlayerController& p = g.player();
  p.MaxTemperature->SetLvl(4);
  p.KoefBlockTemperature->SetLvl(3);
  EXPECT_EQ(p.GetMaxTemperature(), p.MaxTemperature->Value);
  EXPECT_EQ(p.GetHeatResistance(), p.KoefBlockTemperature->Value);

  p.AdsPerks->UnlimBoosterMaxTemperature->Count = 3;
  p.AdsPerks->UnlimBoosterHeatResistance->Count = 2;
  // The two perks combine differently: the temperature perk is added in degrees, while the
  // resistance perk is a percentage, so a total of 20 would multiply the stat by 1.2.
  const float tempPerk = p.AdsPerks->UnlimBoosterMaxTemperature->GetTotalValue();
  const float resistPerk = p.AdsPerks->UnlimBoosterHeatResistance->GetTotalValue();
  // With a perk total of 0 the comparisons below would hold even if the perks were ignored.
  ASSERT_GT(tempPerk, 0);
  ASSERT_GT(resistPerk, 0);
  EXPECT_FLOAT_EQ(p.GetMaxTemperature(), p.MaxTemperature->Value + tempPerk);
  EXPECT_FLOAT_EQ(p.GetHeatResistance(), p.KoefBlockTemperature->Value * (1 + 0.01f * resistPerk));
}

TEST(PlayerControllerEconomy, OverheatingIsAnnouncedAsAGameEvent) {
  Game g;
  std::vector<std::string> seen;
  g.player().SubscribeGameEvent([&](TypeEvent e, const std::string& v) {
    if (e == TypeEvent::OverHeating) seen.push_back(v);
  });
  g.player().OverHeating();
  EXPECT_EQ(seen, (std::vector<std::string>{""}));
}

TEST(PlayerControllerEconomy, UpgradeHintAppearsOnceTheEnemyIsAtLevelTwo) {
  Game g;
  PlayerController& p = g.player();
  g.game.Seconds(2);
  EXPECT_EQ(g.uiRequests().Count("ShowTutorialUpgrade"), 0) << "the enemy is still at level 1";

  g.game.enemy().Lvl = 2;
  g.game.enemy().Restart(2);
  g.game.Seconds(0.5);
  EXPECT_EQ(p.bShowTutorialUpgrade, 0) << "shown a second after the condition first holds";
  g.game.Seconds(1);
  EXPECT_EQ(p.bShowTutorialUpgrade, 1);
  // A lower bound, because several scheduled calls may already have run by now; the exact number
  // depends on the frame length.
  EXPECT_GE(g.uiRequests().Count("ShowTutorialUpgrade"), 1);
  EXPECT_GE(g.uiRequests().Count("EndTutorialNextLevel"), 1);
  // Every frame of the first second scheduled a call of its own; they all still run, and
  // once the flag is set nothing more is scheduled.
  g.game.Seconds(1);
  // By now 2.5 seconds have passed since the condition first held. The last call was scheduled
  // just before the flag was set at about 1 second and ran at about 2, so the count has settled.
  const int shown = g.uiRequests().Count("ShowTutorialUpgrade");
  EXPECT_GT(shown, 1);
  g.game.Seconds(3);
  EXPECT_EQ(g.uiRequests().Count("ShowTutorialUpgrade"), shown);
}

TEST(PlayerControllerEconomy, UpgradeHintSeenInAnEarlierSessionStaysHidden) {
  ManualClock clock(DateTime::ToMillis({2026, 12, 23, 12, 0, 0, 0}));
  MemoryPrefs prefs;
  // The flag has to be in the prefs before the session's first frame loads them. The Game helper
  // runs that frame in its constructor, so this test builds the session by hand.
  prefs.SetInt("bShowTutorialUpgrade", 1);
  GameSession game(clock, prefs);
  game.Frames(1);
  game.enemy().Lvl = 2;
  game.enemy().Restart(2);
  game.Seconds(3);
  EXPECT_EQ(game.uiRequests().Count("ShowTutorialUpgrade"), 0);
}

// The AdsCoin-shop hint runs once, five game seconds after the first AdsCoin arrives.
TEST(PlayerControllerEconomy, AdsCoinShopHintIsShownOnceAfterTheFirstAdsCoin) {
  Game g;
  PlayerController& p = g.player();
  // Waiting longer than the five-second delay without a coin shows that the delay counts from the
  // coin and not from the start of the session.
  g.game.Seconds(6);
  EXPECT_EQ(g.uiRequests().Count("ShowTutorialAdsShop"), 0) << "no AdsCoin yet";

  p.AdsCoin = 1;
  // 4.5 seconds stay under the delay and the next second passes it at 5.5, which brackets the
  // moment without relying on an exact frame.
  g.game.Seconds(4.5);
  EXPECT_EQ(g.uiRequests().Count("ShowTutorialAdsShop"), 0);
  g.game.Seconds(1);
  EXPECT_EQ(g.uiRequests().Count("ShowTutorialAdsShop"), 1);
  EXPECT_EQ(p.bShowTutorialAdsCoinShop, 1);
  g.game.Seconds(10);
  EXPECT_EQ(g.uiRequests().Count("ShowTutorialAdsShop"), 1);
}
