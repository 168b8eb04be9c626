// Stackable items: the price ladder, the fast-cooling pill, the balance check.
#include "shop/InventoryItem.h"

#include <gtest/gtest.h>

#include "shop/ShopFixture.h"

using InventoryItemTest = ShopFixture;

TEST_F(InventoryItemTest, PermanentBoosterPriceRises25PerUnitOwned) {
  InventoryItem* boosters[] = {inv().PermanentBoosterCooler.get(), inv().PermanentBoosterMainDamage.get(),
                               inv().PermanentBoosterMiniCannonDamage.get(), inv().PermanentBoosterMoney.get()};
  for (InventoryItem* item : boosters) {
    SCOPED_TRACE(item->Name);
    // The boosters share one player, so the balance is refilled for each; otherwise the charges
    // would add up across the loop.
    player.Emerald = 1000;
    EXPECT_EQ(item->GetCost(), 100);
    item->Buy();
    // The price is 100 + 25 * Count, so one unit owned makes it 125 and four make it 200.
    EXPECT_EQ(item->GetCost(), 125);
    item->Buy();
    item->Buy();
    item->Buy();
    EXPECT_EQ(item->Count, 4);
    EXPECT_EQ(item->GetCost(), 200);
    // Each purchase is charged at the price before it: 100 + 125 + 150 + 175.
    EXPECT_EQ(player.Emerald, 1000 - 550);
  }
}

TEST_F(InventoryItemTest, FastColdCostsTenAtAnyCountAndGivesThreePills) {
  InventoryItem& pill = *inv().FastCold;
  // Even at 100 owned the price is still 10, so the pill's price step must stay zero; with the
  // class default of 25 it would cost 2510.
  for (int count : {0, 3, 100}) {
    pill.Count = count;
    // Exactly the price, so the balance of 0 at the end shows that one purchase of three pills is
    // charged once and not per pill.
    player.Emerald = 10;
    EXPECT_EQ(pill.GetCost(), 10) << count;
    pill.Buy();
    EXPECT_EQ(pill.Count, count + 3);
    EXPECT_EQ(player.Emerald, 0);
  }
}

TEST_F(InventoryItemTest, CanBuyExactlyWhenCrystalsCoverThePrice) {
  InventoryItem& item = *inv().PermanentBoosterMoney;
  // Two owned put the price at 100 + 2 * 25 = 150, so the edge moves from 99 and 100 to 149 and
  // 150: the check must use the current price and not the base cost.
  struct Case {
    int count, emerald;
    bool canBuy;
  } cases[] = {{0, 99, false}, {0, 100, true}, {2, 149, false}, {2, 150, true}, {2, 10000, true}};
  for (const Case& c : cases) {
    item.Count = c.count;
    player.Emerald = c.emerald;
    EXPECT_EQ(item.IsCanBuy(), c.canBuy) << c.count << " owned, " << c.emerald << " crystals";
  }
}

// The shop only offers the purchase after IsCanBuy(); Buy() itself charges blindly.
TEST_F(InventoryItemTest, BuyLeavesTheBalanceCheckToTheShop) {
  player.Emerald = 30;
  inv().PermanentBoosterCooler->Buy();
  // 30 - 100 = -70: the balance may go negative, so a caller that skips IsCanBuy() puts the player
  // in debt.
  EXPECT_EQ(player.Emerald, -70);
  EXPECT_EQ(inv().PermanentBoosterCooler->Count, 1);
}

TEST_F(InventoryItemTest, PurchaseIsReportedOncePerBuy) {
  player.Emerald = 1000;
  inv().FastCold->Buy();
  inv().FastCold->Buy();
  const auto events = EventsNamed("BuyInventoryItem");
  ASSERT_EQ(events.size(), 2u);
  // The pill comes three to a purchase, yet two purchases give two events, each carrying the name
  // and not the quantity.
  EXPECT_EQ(events[1], NamedAfter("Таблетка быстрого охлаждения"));
}
