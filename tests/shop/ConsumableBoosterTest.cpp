// Timed boosters: one hour on the device clock, not sold again while it runs.
#include "platform/sdk/AnalyticsValue.h"
#include "shop/ConsumableBooster.h"

#include <gtest/gtest.h>

#include "shop/ShopFixture.h"

using ConsumableBoosterTest = ShopFixture;

TEST_F(ConsumableBoosterTest, NeverUsedBoosterIsInactive) {
  for (ConsumableBooster* b : {inv().BoosterCooler.get(), inv().BoosterMainDamage.get(),
                               inv().BoosterMiniCannonDamage.get(), inv().BoosterMoney.get()}) {
    // A booster never bought has a LastUse of 0, more than an hour before the fixture's time, so
    // no separate flag is needed to tell it apart.
    EXPECT_FALSE(b->IsActive()) << b->Name;
    EXPECT_EQ(b->GetCost(), 50) << b->Name;
  }
}

TEST_F(ConsumableBoosterTest, BuyActivatesChargesAndReports) {
  ConsumableBooster& booster = *inv().BoosterMoney;
  player.Emerald = 60;
  booster.Buy();
  // LastUse holds the clock's time at the purchase, in milliseconds; IsActive works from it.
  EXPECT_EQ(booster.LastUse, Noon());
  EXPECT_EQ(player.Emerald, 10);
  EXPECT_TRUE(booster.IsActive());
  EXPECT_EQ(EventsNamed("BuyInventoryItem"), std::vector<AnalyticsParams>{NamedAfter("Бустер денег")});
}

TEST_F(ConsumableBoosterTest, ActiveForExactlyOneHourAndNotForSaleMeanwhile) {
  ConsumableBooster& booster = *inv().BoosterCooler;
  // Enough for many purchases, so IsCanBuy can only be refused because the booster is running.
  player.Emerald = 1000;
  booster.Buy();
  // The hour is 3600000 ms and its end is excluded: 3599999 is still active, 3600000 is not.
  struct Case {
    double after;
    bool active;
  } cases[] = {{0, true}, {1, true}, {3599999, true}, {3600000, false}, {3600001, false}, {86400000, false}};
  for (const Case& c : cases) {
    // Each case sets the time from Noon, not from the case before, so their order does not matter.
    clock.Set(Noon() + c.after);
    EXPECT_EQ(booster.IsActive(), c.active) << c.after << " ms after the purchase";
    EXPECT_EQ(booster.IsCanBuy(), !c.active) << c.after << " ms after the purchase";
  }
}

TEST_F(ConsumableBoosterTest, ClockSetBackKeepsItActiveUntilAnHourPastTheActivation) {
  ConsumableBooster& booster = *inv().BoosterMainDamage;
  booster.Activate();
  const double activation = booster.LastUse;
  // A clock behind the activation gives a negative elapsed time, which counts as less than an hour
  // even thirty days back.
  for (double at : {activation - 86400000.0 * 30, activation - 1, activation + 3599999}) {
    clock.Set(at);
    EXPECT_TRUE(booster.IsActive()) << at - activation;
  }
  clock.Set(activation + 3600000);
  EXPECT_FALSE(booster.IsActive());
}

TEST_F(ConsumableBoosterTest, CanBuyNeedsTheCostWhenInactive) {
  ConsumableBooster& booster = *inv().BoosterMiniCannonDamage;
  player.Emerald = 49;
  EXPECT_FALSE(booster.IsCanBuy());
  player.Emerald = 50;
  EXPECT_TRUE(booster.IsCanBuy());
}
