// The perk shop's buttons: sold-out state of limited perks, the count of unlimited ones,
// purchase through the confirmation window, and two windows both answered yes.
#include "ui/UIShopAdsItemScript.h"

#include "core/PlayerController.h"
#include "shop/AdsCoinShop.h"
#include "ui/PanelsFixture.h"
#include "ui/UIShopAdsScript.h"

namespace {

class UIShopAdsItem : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    Show<UIShopAdsScript>();
  }
  AdsCoinShop& perks() { return *pc().AdsPerks; }
  // Buttons are numbered in the perk list's order: 1 is unlimited, 4 the small cooler perk.
  GameObject& Button(int n) { return Find("PerkItem" + std::to_string(n)); }
};

TEST_F(UIShopAdsItem, OneButtonPerPerkInListOrder) {
  ASSERT_EQ(perks().Items.size(), 23u);
  for (size_t i = 0; i < perks().Items.size(); ++i) {
    auto* script = Button(static_cast<int>(i + 1)).GetComponent<UIShopAdsItemScript>();
    EXPECT_EQ(script->Item, perks().Items[i]);
    EXPECT_EQ(script->TextPrice->text, std::to_string(perks().Items[i]->Cost));  // beside its AdsCoin
  }
}

TEST_F(UIShopAdsItem, LimitedPerkBoughtOutIsSoldOutWhateverTheAdsCoin) {
  AdsCoinShopPerk& perk = *perks().Items[3];
  ASSERT_EQ(perk.MaxCount, 1);
  pc().AdsCoin = perk.Cost;
  game.Frames(1);
  GameObject* sold = Button(4).FindDescendant("PanelSolded");
  EXPECT_FALSE(sold->activeSelf());
  Tap(Button(4));
  ASSERT_EQ(game.ui().openWindows().size(), 1u);
  Answer(true);
  pc().AdsCoin = 1000000;
  game.Frames(1);
  EXPECT_EQ(perk.Count, 1);
  EXPECT_TRUE(sold->activeSelf());
  EXPECT_TRUE(Button(4).FindDescendant("TextSolded")->activeSelf());
  EXPECT_FALSE(Interactable(Button(4)));
}

TEST_F(UIShopAdsItem, UnlimitedPerkShowsItsCountAndNeverSellsOut) {
  AdsCoinShopPerk& perk = *perks().Items[0];
  ASSERT_EQ(perk.MaxCount, -1);
  pc().AdsCoin = perk.Cost * 7;
  game.Frames(1);
  EXPECT_FALSE(Button(1).FindDescendant("PanelCount")->activeSelf());
  for (int i = 0; i < 7; ++i) {
    Tap(Button(1));
    Answer(true);
  }
  pc().AdsCoin = perk.Cost;
  game.Frames(1);
  EXPECT_EQ(perk.Count, 7);
  EXPECT_TRUE(Button(1).FindDescendant("PanelCount")->activeSelf());
  EXPECT_EQ(Text(*Button(1).FindDescendant("TextCount")), "7");
  EXPECT_FALSE(Button(1).FindDescendant("PanelSolded")->activeSelf());
  EXPECT_TRUE(Interactable(Button(1)));
}

TEST_F(UIShopAdsItem, TwoWindowsBothAnsweredYesNeverSpendBelowZero) {
  AdsCoinShopPerk& perk = *perks().Items[0];
  pc().AdsCoin = perk.Cost + perk.Cost / 2;
  game.Frames(1);
  Tap(Button(1));
  // The open window covers the button, so the second window comes from a press that
  // reached the button before the first window was on screen.
  Button(1).GetComponent<UIShopAdsItemScript>()->PressButton();
  ASSERT_EQ(game.ui().openWindows().size(), 2u);
  Answer(true);
  Answer(true);
  EXPECT_EQ(perk.Count, 1);
  EXPECT_EQ(pc().AdsCoin, perk.Cost / 2);
}

TEST_F(UIShopAdsItem, QuestionCarriesTheDetailedDescriptionFirst) {
  AdsCoinShopPerk& perk = *perks().HandCoolerPerk;
  int n = 0;
  for (size_t i = 0; i < perks().Items.size(); ++i)
    if (perks().Items[i] == &perk) n = static_cast<int>(i + 1);
  pc().AdsCoin = perk.Cost;
  game.Frames(1);
  Button(n).GetComponent<UIShopAdsItemScript>()->PressButton();
  ASSERT_EQ(game.ui().openWindows().size(), 1u);
  const std::string& text = game.ui().openWindows().front().text;
  EXPECT_EQ(text.rfind(perk.DetailedDescription + "\n\n", 0), 0u) << text;
}

TEST_F(UIShopAdsItem, QuestionOfAPerkWithoutALongTextStartsWithTheQuestion) {
  AdsCoinShopPerk& perk = *perks().Items[3];  // the small cooler perk: no long text
  ASSERT_TRUE(perk.DetailedDescription.empty());
  pc().AdsCoin = perk.Cost;
  game.Frames(1);
  Tap(Button(4));
  ASSERT_EQ(game.ui().openWindows().size(), 1u);
  const std::string& text = game.ui().openWindows().front().text;
  EXPECT_EQ(text.find('\n'), std::string::npos) << text;
}

}  // namespace
