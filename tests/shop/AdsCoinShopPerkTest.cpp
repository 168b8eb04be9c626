// One perk: the purchase limit, the AdsCoin balance check and the purchase report.
#include "platform/Scene.h"
#include "platform/sdk/AnalyticsValue.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "shop/AdsCoinShopPerk.h"

#include <gtest/gtest.h>

#include "analytics/AnalyticsSystem.h"
#include "shop/ShopFixture.h"

// A perk built on its own, outside any shop, has a Count of 0, so its total value is 0 although
// Value is already 0.5.
TEST(AdsCoinShopPerk, ConstructorSetsPriceValueAndALimitOfOne) {
  const AdsCoinShopPerk perk(250, 0.5f);
  EXPECT_EQ(perk.Cost, 250);
  EXPECT_EQ(perk.Value, 0.5f);
  EXPECT_EQ(perk.MaxCount, 1);
  EXPECT_EQ(perk.Count, 0);
  EXPECT_EQ(perk.GetTotalValue(), 0.0f);
}

using AdsCoinShopPerkTest = ShopFixture;

TEST_F(AdsCoinShopPerkTest, UnlimitedPerkBoughtSevenTimesStaysForSaleAtFifty) {
  // Set-up gives this perk a MaxCount of -1, which means no limit, so Count may pass 1. The price
  // does not grow with Count: seven purchases take 350 of the 1000 AdsCoin. The total value is
  // Count times Value, 7 * 10 = 70.
  AdsCoinShopPerk& perk = *perks().UnlimBoosterMaxTemperature;
  player.AdsCoin = 1000;
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(perk.IsCanBuy()) << "purchase " << i + 1;
    perk.Buy();
  }
  EXPECT_EQ(perk.Count, 7);
  EXPECT_EQ(perk.GetTotalValue(), 70.0f);
  EXPECT_EQ(perk.Cost, 50);
  EXPECT_EQ(player.AdsCoin, 1000 - 7 * 50);
  EXPECT_TRUE(perk.IsCanBuy());
}

TEST_F(AdsCoinShopPerkTest, OwnedLimitOnePerkIsSoldOutButBuyStillReports) {
  AdsCoinShopPerk& perk = *perks().TripleFirePerk;
  perk.Count = 1;
  // The balance is far above the cost, so the refusal can only come from Count having reached
  // MaxCount.
  player.AdsCoin = 1000000;
  EXPECT_FALSE(perk.IsCanBuy());
  // Buy on a sold-out perk changes neither Count nor the balance, yet it sends its event. An event
  // therefore does not prove that anything was sold.
  perk.Buy();
  EXPECT_EQ(perk.Count, 1);
  EXPECT_EQ(player.AdsCoin, 1000000);
  EXPECT_EQ(EventsNamed("BuyAdsShopItem"), std::vector<AnalyticsParams>{NamedAfter("Multi shot")});
}

TEST_F(AdsCoinShopPerkTest, FortyNineAdsCoinDoNotBuyAFiftyCoinPerk) {
  for (AdsCoinShopPerk* perk : {perks().UnlimBoosterMaxTemperature.get(), perks().UnlimBoosterMiniCannonDamage.get(),
                                perks().UnlimBoosterHeatResistance.get()}) {
    // Ties the 49 and 50 below to the real price.
    ASSERT_EQ(perk->Cost, 50);
    player.AdsCoin = 49;
    EXPECT_FALSE(perk->IsCanBuy()) << perk->Name;
    player.AdsCoin = 50;
    EXPECT_TRUE(perk->IsCanBuy()) << perk->Name;
  }
}

TEST_F(AdsCoinShopPerkTest, LimitOnePerkSellsOnceThenIsSoldOut) {
  AdsCoinShopPerk& perk = *perks().SmallCoolerPerk;
  // 600 would pay for two at 250 each. The 350 left after the first purchase still covers the
  // cost, so only the limit of one can refuse the second.
  player.AdsCoin = 600;
  ASSERT_TRUE(perk.IsCanBuy());
  perk.Buy();
  EXPECT_EQ(perk.Count, 1);
  EXPECT_EQ(player.AdsCoin, 350);
  EXPECT_FALSE(perk.IsCanBuy());
}

class AdsCoinShopPerkWithFacadeTest : public ShopFixture {
 protected:
  void BeforeLoad() override { engine.scene().CreateObject("Analytics").AddComponent<AnalyticsSystem>(); }
};

TEST_F(AdsCoinShopPerkWithFacadeTest, StatisticGoesToAppMetricsOnlyUnderTheInternalName) {
  ASSERT_NE(AnalyticsSystem::Instance, nullptr);
  // Calls already recorded during start-up are counted first, so the last check sees only what the
  // purchase adds.
  const std::size_t designEventsBefore = engine.gameAnalytics().record.calls().size();
  player.AdsCoin = 100;
  perks().SmallDamagePerk->Buy();
  EXPECT_EQ(EventsNamed("BuyAdsShopItem"), std::vector<AnalyticsParams>{NamedAfter("Small damage perk")});
  EXPECT_EQ(engine.gameAnalytics().record.calls().size(), designEventsBefore);
}
