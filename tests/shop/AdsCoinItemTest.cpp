// AdsCoin packs: crystals in, AdsCoin out.
#include "platform/sdk/AnalyticsValue.h"
#include "shop/AdsCoinItem.h"

#include <gtest/gtest.h>

#include "shop/ShopFixture.h"

using AdsCoinItemTest = ShopFixture;

// Buy is called without asking IsCanBuy first. 700 - 600 leaves 100 crystals, and 20 + 1500 gives
// 1520, so the pack adds to the AdsCoin balance instead of replacing it.
TEST_F(AdsCoinItemTest, BuyTradesTheCostForTheCoins) {
  AdsCoinItem pack;
  pack.Name = "Средний пак AdsCoin";
  pack.Cost = 600;
  pack.CountAdsCoin = 1500;
  player.Emerald = 700;
  player.AdsCoin = 20;
  pack.Buy();
  EXPECT_EQ(player.Emerald, 100);
  EXPECT_EQ(player.AdsCoin, 1520);
  EXPECT_EQ(EventsNamed("BuyInventoryItem"), std::vector<AnalyticsParams>{NamedAfter("Средний пак AdsCoin")});
}

TEST_F(AdsCoinItemTest, CanBuyExactlyWhenCrystalsCoverTheCost) {
  AdsCoinItem pack;  // 100 crystals for 100 AdsCoin until the inventory sets it up
  EXPECT_EQ(pack.GetCost(), 100);
  // 99 and 100 lie on either side of the cost, so the comparison must include equality.
  player.Emerald = 99;
  EXPECT_FALSE(pack.IsCanBuy());
  player.Emerald = 100;
  EXPECT_TRUE(pack.IsCanBuy());
}
