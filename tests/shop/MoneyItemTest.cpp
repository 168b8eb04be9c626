// Money packs: seconds of estimated income, paid at the estimate of the moment.
#include "shop/MoneyItem.h"

#include <gtest/gtest.h>

#include "core/HelperStringConverter.h"
#include "shop/ShopFixture.h"

using MoneyItemTest = ShopFixture;

namespace {
// Checks the first three items of the shop list against one table of cost and payout. The first
// tests hand the packs an estimate or a crystal balance directly, while the started fixture runs a
// frame, sets a level and measures the player's own estimate, which the purchase and description
// tests then use as their yardstick.
struct PackCase {
  int index;  // in the shop's list
  const char* name;
  int cost;
  // The seconds a pack is worth times ten: 1200 s gives 12000.
  float payoutAtTenPerSecond;
};
const PackCase kPacks[] = {{0, "Малый пак монет", 25, 12000.0f},
                           {1, "Средний пак монет", 100, 60000.0f},
                           {2, "Большой пак монет", 250, 240000.0f}};
}  // namespace

TEST_F(MoneyItemTest, PacksPayTheirSecondsOfAnEstimateOfTenPerSecond) {
  for (const PackCase& c : kPacks) {
    auto* pack = dynamic_cast<MoneyItem*>(inv().Items.at(c.index));
    ASSERT_NE(pack, nullptr) << c.name;
    EXPECT_EQ(pack->Name, c.name);
    EXPECT_EQ(pack->GetCost(), c.cost) << c.name;
    EXPECT_EQ(pack->GetMoneyAmount(10.0f), c.payoutAtTenPerSecond) << c.name;
  }
}

TEST_F(MoneyItemTest, CanBuyExactlyWhenCrystalsCoverTheCost) {
  auto& pack = dynamic_cast<MoneyItem&>(*inv().Items.at(0));
  // One crystal short of the cost of 25, then exactly 25, so the boundary itself counts as enough.
  player.Emerald = 24;
  EXPECT_FALSE(pack.IsCanBuy());
  player.Emerald = 25;
  EXPECT_TRUE(pack.IsCanBuy());
}

// The estimate needs the stat table, which the controller builds at its start step.
class MoneyItemStartedTest : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    engine.Frame(0.02f);
    player.Lvl = 12;
    moneyPerSec = player.CalculationMoneyPerSecBestOpp().MoneyPerSec;
    ASSERT_GT(moneyPerSec, 0.0f);
  }
  float moneyPerSec = 0;
};

TEST_F(MoneyItemStartedTest, BuyPaysTheEstimateOfTheMomentTimesTheSeconds) {
  for (const PackCase& c : kPacks) {
    auto& pack = dynamic_cast<MoneyItem&>(*inv().Items.at(c.index));
    // Reset for each pack, so one purchase cannot affect the next check.
    player.Emerald = 1000;
    // A non-zero start shows that the payout is added to the balance, not written over it.
    player.Money = 5;
    pack.Buy();
    EXPECT_EQ(player.Emerald, 1000 - c.cost) << c.name;
    EXPECT_FLOAT_EQ(player.Money, 5 + moneyPerSec * pack.TimeValue) << c.name;
  }
  EXPECT_EQ(EventsNamed("BuyInventoryItem").back(), NamedAfter("Большой пак монет"));
}

TEST_F(MoneyItemStartedTest, DescriptionShowsThePayoutFormatted) {
  auto& pack = dynamic_cast<MoneyItem&>(*inv().Items.at(1));
  pack.UpdateDescription();
  // 6000 s is the second pack's length: 60000 at ten per second.
  EXPECT_EQ(pack.Description, "+" + HelperStringConverter::GetStringFromFloat(moneyPerSec * 6000.0f));
}
