// What the strategies choose on the real controller: the cheapest stat the gates allow,
// the best value per money without leaving a stat changed by the trial, the bank first
// when it fills too fast, the crystal and AdsCoin purchases, and a hoarder choosing nothing.
#include <gtest/gtest.h>

#include <vector>

#include "core/PlayerController.h"
#include "platform/Clock.h"
#include "scene/BotShopper.h"
#include "shop/AdsCoinShop.h"
#include "shop/Inventory.h"
#include "support/GameFixture.h"

namespace {

class BotShopperTest : public testing::Test {
 protected:
  BotShopperTest() : session(clock, prefs) { session.Frames(1); }
  PlayerController& pc() { return session.player(); }

  ManualClock clock{63900000000000.0};
  MemoryPrefs prefs;
  GameSession session;
};

}  // namespace

TEST(BotStrategy, NamesReadBackAndUnknownOnesAreRefused) {
  for (BotStrategy s : {BotStrategy::Cheapest, BotStrategy::BestValue, BotStrategy::Hoarder})
    EXPECT_EQ(BotStrategyFromName(BotStrategyName(s)), s);
  EXPECT_FALSE(BotStrategyFromName("Cheapest"));
  EXPECT_FALSE(BotStrategyFromName(""));
}

TEST_F(BotShopperTest, CheapestWantsTheLowestPriceTheGatesAllow) {
  BotShopper shopper(BotStrategy::Cheapest);
  pc().Lvl = 0;
  EXPECT_EQ(shopper.NextStat(pc()), nullptr) << "no stat is open before the first kill";
  pc().Lvl = 1;
  EXPECT_EQ(shopper.NextStat(pc()), pc().Damage);
  pc().Damage->SetLvl(12);  // StCost(12) = 4000
  EXPECT_EQ(shopper.NextStat(pc()), pc().Damage) << "nothing else is open at level 1";
  pc().Lvl = 4;
  EXPECT_EQ(shopper.NextStat(pc()), pc().CoolerSpeed);  // StCost(1) = 20
  // A capped stat is never wanted, however cheap.
  pc().Lvl = 5;
  for (OneStat* s : pc().AllStats)
    if (s != pc().MiniCannon_One) s->SetLvl(20);
  pc().MiniCannon_One->SetLvl(1);
  EXPECT_NE(shopper.NextStat(pc()), pc().MiniCannon_One);
}

TEST_F(BotShopperTest, BestValueLeavesEveryStatAsItFoundIt) {
  BotShopper shopper(BotStrategy::BestValue);
  pc().Lvl = 30;
  for (OneStat* s : pc().AllStats) s->SetLvl(std::min(8, s->MaximumLvlUpgrade));
  pc().BankCapacity = 1e30f;  // the bank's own rule stays out of it
  const float estimate = pc().CalculationMoneyPerSecBestOpp().MoneyPerSec;
  OneStat* chosen = shopper.NextStat(pc());
  ASSERT_NE(chosen, nullptr);
  for (const OneStat* s : pc().AllStats) EXPECT_EQ(s->Value, s->GetValue(s->Lvl)) << s->Name;
  EXPECT_EQ(pc().CalculationMoneyPerSecBestOpp().MoneyPerSec, estimate);
  // Its choice earns more income per money than the cheapest level does.
  auto perMoney = [this](OneStat* s) {
    const float before = pc().CalculationMoneyPerSecBestOpp().MoneyPerSec;
    s->SetLvl(s->Lvl + 1);
    const float after = pc().CalculationMoneyPerSecBestOpp().MoneyPerSec;
    s->SetLvl(s->Lvl - 1);
    return (after - before) / s->GetCost(s->Lvl);
  };
  OneStat* cheapest = BotShopper(BotStrategy::Cheapest).NextStat(pc());
  EXPECT_GT(perMoney(chosen), 0);
  EXPECT_GE(perMoney(chosen), perMoney(cheapest));
}

TEST_F(BotShopperTest, BestValueWidensTheBankWhenItWouldFillBetweenVisits) {
  BotShopper shopper(BotStrategy::BestValue);
  pc().Lvl = 10;
  pc().IncomeMoney = 100;
  pc().BankCapacity = 100 * 60;  // one minute of income
  EXPECT_EQ(shopper.NextStat(pc()), pc().MaxBank);
  pc().BankCapacity = 100 * 600;
  EXPECT_NE(shopper.NextStat(pc()), pc().MaxBank);
}

TEST_F(BotShopperTest, CrystalsAndAdsCoinGoWhereTheStrategySays) {
  Inventory& inv = *pc().Inv;
  AdsCoinShop& perks = *pc().AdsPerks;
  pc().Emerald = 100;
  pc().AdsCoin = 100;
  EXPECT_EQ(BotShopper(BotStrategy::Cheapest).NextItem(pc()), inv.FastCold.get());
  EXPECT_EQ(BotShopper(BotStrategy::BestValue).NextItem(pc()), inv.PermanentBoosterMoney.get());
  inv.PermanentBoosterMoney->Count = 1;  // now 125 against the damage booster's 100
  EXPECT_EQ(BotShopper(BotStrategy::BestValue).NextItem(pc()), inv.PermanentBoosterMainDamage.get());
  pc().Emerald = 99;
  EXPECT_EQ(BotShopper(BotStrategy::BestValue).NextItem(pc()), nullptr) << "it saves for the booster";

  const AdsCoinShopPerk* cheap = BotShopper(BotStrategy::Cheapest).NextPerk(pc());
  ASSERT_NE(cheap, nullptr);
  EXPECT_EQ(cheap->Cost, 50);
  const AdsCoinShopPerk* fight = BotShopper(BotStrategy::BestValue).NextPerk(pc());
  ASSERT_NE(fight, nullptr);
  EXPECT_NE(fight, perks.UnlimBoosterMiniCannonDamage.get()) << "mini-cannon damage is not the main cannon's fight";
  EXPECT_LE(fight->Cost, 100);
  pc().AdsCoin = 49;
  EXPECT_EQ(BotShopper(BotStrategy::Cheapest).NextPerk(pc()), nullptr);
}

TEST_F(BotShopperTest, AHoarderChoosesNothing) {
  BotShopper hoarder(BotStrategy::Hoarder);
  pc().Lvl = 30;
  pc().Money = 1e12f;
  pc().Emerald = 100000;
  pc().AdsCoin = 100000;
  EXPECT_EQ(hoarder.NextStat(pc()), nullptr);
  EXPECT_EQ(hoarder.NextItem(pc()), nullptr);
  EXPECT_EQ(hoarder.NextPerk(pc()), nullptr);
}
