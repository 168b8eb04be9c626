// The upgrade table as the window manager shows it: one cell per stat in the stat
// table's order, the template's sample row gone, every cell registered with the root.
#include "ui/UIUpgradeTableScript.h"

#include <vector>

#include "core/PlayerController.h"
#include "ui/CellViewScript.h"
#include "ui/PanelsFixture.h"

namespace {

using UIUpgradeTable = PanelsTest;

TEST_F(UIUpgradeTable, HoldsOneCellPerStatInListOrderAndNoPlaceholder) {
  game.ui().ShowUpgradeTable();
  game.Frames(2);
  ASSERT_EQ(pc().AllStats.size(), 28u);
  ASSERT_NE(game.ui().UITableUpgrade, nullptr);
  std::vector<CellViewScript*> cells;
  game.ui().UITableUpgrade->GetComponentsInChildren<CellViewScript>(cells, true);
  ASSERT_EQ(cells.size(), 28u) << "placeholder cells must be gone";
  for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i]->CurrentStat, pc().AllStats[i]) << "cell " << i;
  ASSERT_EQ(game.ui().CellViewList.size(), 28u);
  for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(game.ui().CellViewList[i], &cells[i]->gameObject());
}

TEST_F(UIUpgradeTable, SecondShowingReusesTheBuiltCells) {
  game.ui().ShowUpgradeTable();
  game.Frames(1);
  GameObject* first = game.ui().UITableUpgrade;
  game.ui().DestroyAllWidgets();
  game.ui().ShowUpgradeTable();
  game.Frames(1);
  EXPECT_EQ(game.ui().UITableUpgrade, first);
  EXPECT_EQ(game.ui().CellViewList.size(), 28u);
}

}  // namespace
