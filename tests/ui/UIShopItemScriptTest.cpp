// The crystal shop's item buttons, tapped as a player would: button state by price,
// purchase through the confirmation window, badges, and two windows both answered yes.
#include "ui/UIShopItemScript.h"

#include "core/PlayerController.h"
#include "shop/ConsumableBooster.h"
#include "shop/Inventory.h"
#include "ui/GameUIScript.h"
#include "ui/PanelsFixture.h"
#include "ui/UIShopScript.h"
#include "ui/UiGame.h"

namespace {

class UIShopItem : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    Show<UIShopScript>();
  }
  // The fifth item is the permanent cooler booster: 100 crystals + 25 per unit owned.
  GameObject& CoolerButton() { return Find("ShopItem5"); }
  InventoryItem& Cooler() { return *pc().Inv->PermanentBoosterCooler; }
};

TEST_F(UIShopItem, OneButtonPerInventoryItemInListOrder) {
  const auto& items = pc().Inv->Items;
  ASSERT_EQ(items.size(), 12u);
  for (size_t i = 0; i < items.size(); ++i) {
    GameObject& button = Find("ShopItem" + std::to_string(i + 1));
    EXPECT_EQ(button.GetComponent<UIShopItemScript>()->Item, items[i]);
    EXPECT_EQ(Text(*button.FindDescendant("TextName")), items[i]->Name);
    EXPECT_EQ(Text(*button.FindDescendant("TextPrice")), std::to_string(items[i]->GetCost()));  // beside its crystal
  }
}

TEST_F(UIShopItem, ButtonEnablesExactlyWhenTheCrystalsCoverThePrice) {
  Cooler().Count = 2;  // price 150
  pc().Emerald = 149;
  game.Frames(1);
  EXPECT_FALSE(Interactable(CoolerButton()));
  Tap(CoolerButton());
  EXPECT_TRUE(game.ui().openWindows().empty()) << "a disabled button opened a window";

  pc().Emerald = 150;
  game.Frames(1);
  EXPECT_TRUE(Interactable(CoolerButton()));
}

TEST_F(UIShopItem, ConfirmedPurchaseSpendsCrystalsAndRaisesTheCountBadge) {
  Cooler().Count = 2;
  pc().Emerald = 150;
  game.Frames(1);
  GameObject* badge = CoolerButton().FindDescendant("PanelCount");
  ASSERT_NE(badge, nullptr);

  Tap(CoolerButton());
  ASSERT_EQ(game.ui().openWindows().size(), 1u);
  EXPECT_NE(game.ui().openWindows().front().object, 0u) << "the question is on screen";
  const std::string& question = game.ui().openWindows().front().text;
  EXPECT_NE(question.find(Cooler().Name), std::string::npos) << question;
  EXPECT_NE(question.find("150"), std::string::npos) << question;

  Answer(true);
  game.Frames(1);
  EXPECT_EQ(pc().Emerald, 0);
  EXPECT_EQ(Cooler().Count, 3);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(Text(*CoolerButton().FindDescendant("TextCount")), "3");
  EXPECT_EQ(Text(*CoolerButton().FindDescendant("TextPrice")), "175");
  // The purchase sparkles where it was pressed, and the twinkles go by themselves.
  EXPECT_EQ(game.uiRequests().Count("CelebratePurchase"), 1);
  auto sparkles = [this] {
    int n = 0;
    for (GameObject* o : scene().Objects()) n += o->name == "Sparkle" && o->activeInHierarchy() && !o->IsDestroyed();
    return n;
  };
  EXPECT_GT(sparkles(), 0);
  game.Seconds(1);
  EXPECT_EQ(sparkles(), 0);
}

TEST_F(UIShopItem, ARunningBoosterSaysHowLongItHasLeft) {
  ConsumableBooster& booster = *pc().Inv->BoosterMoney;
  GameObject* button = nullptr;
  for (GameObject* o : scene().Objects())
    if (auto* item = o->GetComponent<UIShopItemScript>(); item && item->Item == &booster) button = o;
  ASSERT_NE(button, nullptr);
  game.Frames(1);
  EXPECT_EQ(Text(*button->FindDescendant("TextDescription")), booster.Description);
  booster.Activate();
  game.Seconds(61);
  EXPECT_EQ(Text(*button->FindDescendant("TextDescription")), "Активен: 0ч 58м 59с");
}

TEST_F(UIShopItem, AnsweringNoBuysNothing) {
  pc().Emerald = 500;
  game.Frames(1);
  Tap(CoolerButton());
  Answer(false);
  EXPECT_EQ(pc().Emerald, 500);
  EXPECT_EQ(Cooler().Count, 0);
}

TEST_F(UIShopItem, TwoWindowsBothAnsweredYesNeverSpendBelowZero) {
  pc().Emerald = 120;  // enough for one booster at 100, not for two
  game.Frames(1);
  Tap(CoolerButton());
  // The open window covers the button, so the second window comes from a press that
  // reached the button before the first window was on screen.
  CoolerButton().GetComponent<UIShopItemScript>()->PressButton();
  ASSERT_EQ(game.ui().openWindows().size(), 2u);
  Answer(true);
  Answer(true);
  EXPECT_EQ(pc().Emerald, 20);
  EXPECT_EQ(Cooler().Count, 1);
}

TEST_F(UIShopItem, MoneyPackShowsItsIconAndTodaysPayout) {
  GameObject& pack = Find("ShopItem1");
  game.Frames(1);
  EXPECT_TRUE(pack.FindDescendant("MoneyImage")->activeSelf());
  EXPECT_FALSE(pack.FindDescendant("PanelCount")->activeSelf());
  EXPECT_EQ(Text(*pack.FindDescendant("TextDescription")), pc().Inv->Items[0]->Description);
  EXPECT_EQ(pc().Inv->Items[0]->Description.substr(0, 1), "+");
}

}  // namespace

namespace {

// The pill's "x3" is written with a Cyrillic letter in the catalogue; the English shop,
// opened with its button, shows the Latin one, and the Russian shop the Cyrillic one.
TEST(UIShopItemLanguage, ThePillsCountReadsInThePlayersAlphabet) {
  for (const auto& [language, shown] : {std::pair{"en", "x3"}, std::pair{"ru", "\xD1\x85" "3"}}) {
    SCOPED_TRACE(language);
    UiGame g({}, language);
    ASSERT_TRUE(g.Tap("ButtonShop"));
    g.Frames(2);
    GameObject* pill = g.scene().Find("ShopItem4");
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->FindDescendant("TextDescription")->GetComponent<TextLabel>()->displayText(), shown);
  }
}

}  // namespace
