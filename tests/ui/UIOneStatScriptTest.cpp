// The one-stat panel opened from a cell: its texts, the upgrade button's state, an
// upgrade with just enough money, and closing.
#include "ui/UIOneStatScript.h"

#include <cmath>
#include <string>

#include "core/HelperStringConverter.h"
#include "core/PlayerController.h"
#include "platform/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "ui/CellViewScript.h"
#include "ui/PanelsFixture.h"

namespace {

// Drives the one-stat panel the way a player does: the fixture opens the upgrade table, finds the
// cell bound to a stat, scrolls to it and taps it. The tests then compare the panel's labels with
// the stat's own cost and value functions. Money and player level have to be set before the panel
// opens, because the button's state is worked out then and again when the stat raises its upgrade
// event, not in each frame.
class UIOneStat : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    pc().Lvl = 1;  // past the damage stat's level gate
    game.ui().ShowUpgradeTable();
    game.Frames(2);
  }
  // Opens the panel by scrolling the stat's cell into view and tapping it.
  UIOneStatScript& Open(OneStat& stat) {
    const auto& cells = game.ui().CellViewList;
    for (size_t i = 0; i < cells.size(); ++i) {
      if (cells[i]->GetComponent<CellViewScript>()->CurrentStat != &stat) continue;
      auto* scroll = game.ui().UITableUpgrade->GetComponentInChildren<ScrollView>();
      // Position 1 is the first cell and 0 the last: with five cells, index 1 gives 1 - 1/4 =
      // 0.75. The list needs at least two cells, or the divisor is zero.
      scroll->SetVerticalNormalizedPosition(1 - static_cast<float>(i) / static_cast<float>(cells.size() - 1));
      Tap(*cells[i]);
    }
    auto panels = scene().FindObjectsOfType<UIOneStatScript>();
    // Throws because gtest's ASSERT macros work only in functions that return void.
    if (panels.empty()) throw std::runtime_error("no panel opened");
    return *panels.back();
  }
  static std::string F(float v) { return HelperStringConverter::GetStringFromFloat(v); }
};

TEST_F(UIOneStat, UpgradeWithJustEnoughMoneyShowsTheNextStepAndDisablesTheButton) {
  OneStat& s = *pc().Damage;
  const float price = s.GetCost(s.Lvl);
  // Exactly the price, so the purchase must accept equality and leave exactly zero.
  pc().Money = price;
  game.Frames(1);
  UIOneStatScript& panel = Open(s);
  ASSERT_TRUE(Interactable(panel.ButtonUpgrade->gameObject()));
  const int lvl = s.Lvl;

  Tap(Find("ButtonUpgradeStat"));
  EXPECT_EQ(s.Lvl, lvl + 1);
  EXPECT_EQ(pc().Money, 0.0f);
  EXPECT_EQ(panel.TextPrice->text, F(s.GetCost(lvl + 1)));
  // The stat now stands at lvl + 1, so the "next" value on the panel is the one for lvl + 2.
  EXPECT_NE(panel.TextValue->text.find(F(s.GetValue(lvl + 2))), std::string::npos) << panel.TextValue->text;
  EXPECT_FALSE(Interactable(panel.ButtonUpgrade->gameObject()));
}

TEST_F(UIOneStat, ButtonFollowsTheMoneyWhileOpen) {
  OneStat& s = *pc().Damage;
  pc().Money = 0;
  game.Frames(1);
  UIOneStatScript& panel = Open(s);
  EXPECT_FALSE(Interactable(panel.ButtonUpgrade->gameObject()));
  pc().Money = s.GetCost(s.Lvl);  // a kill pays for it
  game.Frames(1);
  EXPECT_TRUE(Interactable(panel.ButtonUpgrade->gameObject()));
  pc().Money = 0;
  game.Frames(1);
  EXPECT_FALSE(Interactable(panel.ButtonUpgrade->gameObject()));
}

TEST_F(UIOneStat, LevelGateDisablesTheButtonWhateverTheMoney) {
  OneStat& s = *pc().CliticalMiniCannon;
  // Far more than the price, which leaves the level gate as the only reason for a disabled button.
  pc().Money = 1e30f;
  pc().Lvl = 1;
  game.Frames(1);
  EXPECT_FALSE(Interactable(Open(s).ButtonUpgrade->gameObject()));
}

TEST_F(UIOneStat, ShowsTheValueNowAndNextOrMaxWithNoPrice) {
  OneStat& damage = *pc().Damage;
  // The expected text below is built from bare numbers, so it holds only while this stat has no
  // postfix.
  ASSERT_EQ(damage.GetPostfix(), "");
  UIOneStatScript& panel = Open(damage);
  EXPECT_EQ(panel.TextValue->text, F(damage.GetValue(damage.Lvl)) + "   >   " + F(damage.GetValue(damage.Lvl + 1)));
  Tap(Find("ButtonCancelStat"));
  // A mini-cannon is bought once: counted in digits, and "MAX" once it stands.
  OneStat& mini = *pc().MiniCannon_One;
  UIOneStatScript& before = Open(mini);
  EXPECT_EQ(before.TextValue->text, "0   >   1");
  Tap(Find("ButtonCancelStat"));
  mini.SetLvl(1);
  UIOneStatScript& bought = Open(mini);
  EXPECT_EQ(bought.TextValue->text, "1");
  EXPECT_EQ(bought.TextPrice->text, "МАКС");
}

// Every stat at its last reachable level, with all the money there is: the cell shows no
// price and is greyed, the panel shows "MAX" with its button off, and a press on it buys
// nothing, so no level is sold that the next start would take back (the bank's capacity at
// 166 showed MAX but sold 167, whose value is infinite, for money that was then lost).
TEST_F(UIOneStat, AtItsLastReachableLevelEveryStatShowsMaxAndAPressBuysNothing) {
  pc().Lvl = 1000;
  for (OneStat* s : pc().AllStats) {
    SCOPED_TRACE(s->Name);
    const int last = s->HighestReachableLvl();
    s->SetLvl(last);
    ASSERT_EQ(s->Lvl, last);
    pc().Money = 3e38f;
    game.Frames(1);
    EXPECT_FALSE(s->IsCanUpgrade());
    CellViewScript* cell = nullptr;
    for (GameObject* c : game.ui().CellViewList)
      if (c->GetComponent<CellViewScript>()->CurrentStat == s) cell = c->GetComponent<CellViewScript>();
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->PanelDisable->GetComponent<Image>()->enabled()) << "greyed";
    UIOneStatScript& panel = Open(*s);
    EXPECT_EQ(panel.TextPrice->text, "МАКС");
    EXPECT_FALSE(Interactable(panel.ButtonUpgrade->gameObject()));
    Tap(Find("ButtonUpgradeStat"));
    game.Frames(1);
    EXPECT_EQ(s->Lvl, last);
    EXPECT_EQ(pc().Money, 3e38f) << "nothing paid";
    Tap(Find("ButtonCancelStat"));
  }
  // The bank's capacity is the stat whose next value runs out first in the float range.
  EXPECT_FALSE(std::isfinite(pc().MaxBank->GetValue(pc().MaxBank->HighestReachableLvl() + 1)));
}

TEST_F(UIOneStat, CancelClosesThePanelAndStopsListening) {
  OneStat& s = *pc().Damage;
  UIOneStatScript& panel = Open(s);
  // Counted while the panel is open, so its own subscription is included and exactly one must go
  // on closing.
  const size_t listeners = s.OnUpgrade.Count();
  Tap(Find("ButtonCancelStat"));
  EXPECT_TRUE(scene().FindObjectsOfType<UIOneStatScript>().empty());
  EXPECT_EQ(s.OnUpgrade.Count(), listeners - 1);
  (void)panel;
}

// However the table closes, its stat window goes with it: never over the shop opened next.
TEST_F(UIOneStat, ClosesWithItsTable) {
  game.ui().DestroyAllWidgets();
  Tap(Find("ButtonUpgrade"));  // opened as a player opens it
  Open(*pc().Damage);
  Tap(Find("ButtonShop"));  // the first press closes the open widget, the second opens the shop
  Tap(Find("ButtonShop"));
  game.Frames(1);
  EXPECT_TRUE(scene().FindObjectsOfType<UIOneStatScript>().empty());
  EXPECT_TRUE(game.ui().UIShop->activeInHierarchy());
  game.ui().DestroyAllWidgets();
  Tap(Find("ButtonUpgrade"));
  Open(*pc().Damage);
  game.engine().QueueKey(Key::Back);  // the cross of the stat window first
  game.Frames(1);
  EXPECT_TRUE(scene().FindObjectsOfType<UIOneStatScript>().empty());
  EXPECT_TRUE(game.ui().UITableUpgrade->activeInHierarchy()) << "the table stays";
}

}  // namespace
