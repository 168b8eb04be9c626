// Upgrade-table cells: the named labels, the greyed overlay and the panel a tap opens.
#include "ui/CellViewScript.h"

#include <string>

#include "core/HelperStringConverter.h"
#include "core/PlayerController.h"
#include "localisation/Translator.h"
#include "platform/ui/Image.h"
#include "ui/PanelsFixture.h"
#include "ui/UIOneStatScript.h"

namespace {

class CellView : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    game.ui().ShowUpgradeTable();
    game.Frames(2);
  }
  GameObject& Cell(OneStat* stat) {
    for (GameObject* cell : game.ui().CellViewList)
      if (cell->GetComponent<CellViewScript>()->CurrentStat == stat) return *cell;
    throw std::runtime_error("no cell for " + stat->Name);
  }
  bool Greyed(GameObject& cell) { return cell.FindDescendant("PanelDisable")->GetComponent<Image>()->enabled(); }
};

TEST_F(CellView, FillsEveryNamedLabelFromItsStat) {
  OneStat& s = *pc().AllStats[0];
  GameObject& cell = Cell(&s);
  EXPECT_EQ(Text(*cell.FindDescendant("NameStat")), Translator::Translate(s.Name));
  EXPECT_EQ(Text(*cell.FindDescendant("CurValue")), HelperStringConverter::GetStringFromFloat(s.GetValue(s.Lvl)) + s.GetPostfix());
  EXPECT_EQ(Text(*cell.FindDescendant("NextValue")),
            HelperStringConverter::GetStringFromFloat(s.GetValue(s.Lvl + 1)) + s.GetPostfix());
  EXPECT_EQ(Text(*cell.FindDescendant("Cost")), HelperStringConverter::GetStringFromFloat(s.GetCost(s.Lvl)));
  EXPECT_EQ(Text(*cell.FindDescendant("LvlRequired")), std::to_string(s.MinimumLvlRequired));
}

// A stat bought once counts in digits; once nothing is left to buy it reads "MAX" with
// no price (nor its coin), as does a stat whose next price would no longer be a number.
TEST_F(CellView, AMaxedStatShowsMaxAndNoPrice) {
  OneStat& mini = *pc().MiniCannon_One;
  GameObject& cell = Cell(&mini);
  game.Frames(1);
  EXPECT_EQ(Text(*cell.FindDescendant("CurValue")), "0");
  EXPECT_EQ(Text(*cell.FindDescendant("NextValue")), "1");
  const Image& coin = *cell.FindDescendant("CostIcon")->GetComponent<Image>();
  EXPECT_TRUE(coin.enabled());
  mini.SetLvl(1);
  game.Frames(1);
  EXPECT_EQ(Text(*cell.FindDescendant("CurValue")), "1");
  EXPECT_EQ(Text(*cell.FindDescendant("NextValue")), "МАКС");
  EXPECT_EQ(Text(*cell.FindDescendant("Cost")), "");
  EXPECT_FALSE(coin.enabled()) << "a coin with no amount";
  OneStat& damage = *pc().Damage;
  damage.SetLvl(1000000);  // as far as finite prices go
  game.Frames(1);
  EXPECT_EQ(Text(*Cell(&damage).FindDescendant("NextValue")), "МАКС");
}

TEST_F(CellView, GreyedWhileTheStatCannotBeUpgraded) {
  struct Case {
    const char* what;
    OneStat* stat;
    bool maxOut;
  };
  const Case cases[] = {
      {"level gate above the player", pc().CliticalMiniCannon, false},
      {"mini-cannon at its cap", pc().MiniCannon_One, true},
  };
  for (const Case& c : cases) {
    pc().Lvl = 1;
    if (c.maxOut) {
      pc().Lvl = c.stat->MinimumLvlRequired;
      c.stat->SetLvl(c.stat->MaximumLvlUpgrade);
    }
    pc().Money = 1e30f;
    game.Frames(1);
    EXPECT_FALSE(c.stat->IsCanUpgrade()) << c.what;
    EXPECT_TRUE(Greyed(Cell(c.stat))) << c.what;
  }
}

TEST_F(CellView, OverlayGoesInTheFrameTheMoneySuffices) {
  OneStat& s = *pc().AllStats[0];
  pc().Lvl = s.MinimumLvlRequired;
  pc().Money = s.GetCost(s.Lvl) - 1;
  game.Frames(1);
  EXPECT_TRUE(Greyed(Cell(&s)));
  pc().Money = s.GetCost(s.Lvl);
  game.Frames(1);
  EXPECT_FALSE(Greyed(Cell(&s)));
}

TEST_F(CellView, TapOpensAOneStatPanelEvenWhenGreyed) {
  OneStat& s = *pc().AllStats[0];
  pc().Money = 0;
  game.Frames(1);
  Tap(Cell(&s));
  auto panels = scene().FindObjectsOfType<UIOneStatScript>();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0]->Stat, &s);
}

// Taps on cells while a panel is open never pile panels up: the last stat tapped shows.
TEST_F(CellView, APanelAtATimeShowsTheLastStatTapped) {
  OneStat& first = *pc().AllStats[0];
  Tap(Cell(&first));
  Tap(Cell(&first));
  // A cell the open panel leaves uncovered, further down the table.
  OneStat* other = nullptr;
  for (OneStat* s : pc().AllStats) {
    const Rect& r = RectTransform::Of(Cell(s))->screenRect();
    const std::vector<RectTransform*> hits = UIRaycast(game.engine(), r.centerX(), r.centerY());
    if (s != &first && !hits.empty() && hits.front()->gameObject().name == "CellStat") {
      other = s;
      break;
    }
  }
  ASSERT_NE(other, nullptr);
  Tap(Cell(other));
  game.Frames(1);
  const auto panels = scene().FindObjectsOfType<UIOneStatScript>();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0]->Stat, other);
}

}  // namespace
