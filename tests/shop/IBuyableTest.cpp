// The purchase report every crystal-shop item sends, and the base item's defaults.
#include "platform/Scene.h"
#include "platform/sdk/AnalyticsValue.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "shop/IBuyable.h"

#include <gtest/gtest.h>

#include "analytics/AnalyticsSystem.h"
#include "shop/ShopFixture.h"

// These are the answers an item gives when its class does not replace them; packs and boosters
// bring their own cost and check.
TEST(IBuyable, BaseItemIsFreeAndAlwaysBuyable) {
  IBuyable item;
  EXPECT_TRUE(item.IsCanBuy());
  EXPECT_EQ(item.GetCost(), 0);
}

class IBuyableTest : public ShopFixture {
 protected:
  // Creates the facade before the scene loads. A plain ShopFixture has none, which the last test
  // relies on.
  void BeforeLoad() override { engine.scene().CreateObject("Analytics").AddComponent<AnalyticsSystem>(); }
};

TEST_F(IBuyableTest, StatisticGoesToAppMetricsAndTheFacadeUnderTheName) {
  IBuyable item;
  item.Name = "Бустер урона";
  item.SendStatistic();

  const auto events = EventsNamed("BuyInventoryItem");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], NamedAfter("Бустер урона"));
  // The facade's event carries the item's name after a fixed prefix, unchanged even when it is
  // Cyrillic.
  EXPECT_EQ(engine.gameAnalytics().record.Count("ItemPurchased:Бустер урона"), 1u);
}

using IBuyableNoFacadeTest = ShopFixture;

TEST_F(IBuyableNoFacadeTest, StatisticWithoutAnAnalyticsFacadeStillReachesAppMetrics) {
  // Makes sure the facade is really absent; otherwise the test would pass without showing that
  // SendStatistic copes with a null Instance.
  ASSERT_EQ(AnalyticsSystem::Instance, nullptr);
  IBuyable item;
  item.Name = "Бустер денег";
  item.SendStatistic();
  EXPECT_EQ(EventsNamed("BuyInventoryItem"), std::vector<AnalyticsParams>{NamedAfter("Бустер денег")});
}
