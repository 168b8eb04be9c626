// The booster overview's four lines: translated title and the inventory's multiplier.
#include "ui/UIBoostersStatistic.h"

#include "core/HelperStringConverter.h"
#include "core/PlayerController.h"
#include "localisation/Translator.h"
#include "shop/Inventory.h"
#include "ui/PanelsFixture.h"

namespace {

using UIBoostersStatisticPanel = PanelsTest;

// Sets two booster counts straight in the inventory, opens the overview through the UI and gives
// it one frame to fill its labels. The expected lines are rebuilt from the same inventory's
// getters, so the test ties each label to its multiplier without repeating the formula.
TEST_F(UIBoostersStatisticPanel, ShowsEachMultiplierUnderItsTitle) {
  pc().Inv->PermanentBoosterCooler->Count = 2;
  pc().Inv->PermanentBoosterMoney->Count = 1;
  game.ui().ShowBoosterStatistics();
  game.Frames(1);
  UIBoostersStatistic& stats = Panel<UIBoostersStatistic>();
  const Inventory& inv = *pc().Inv;
  auto line = [](const char* title, float m) {
    return Translator::Translate(title) + " - x" + HelperStringConverter::GetStringFromFloat(m);
  };
  EXPECT_EQ(stats.TextBoosterCooler->text, line("Бустеры кулеров", inv.GetCoolerMultiplier()));
  EXPECT_EQ(stats.TextBoosterDamage->text, line("Бустеры урона", inv.GetMainDamageMultiplier()));
  EXPECT_EQ(stats.TextBoosterMiniCannonDamage->text,
            line("Бустеры урона мини-пушек", inv.GetMiniCannonDamageMultiplier()));
  EXPECT_EQ(stats.TextBoosterMoney->text, line("Бустеры денег", inv.GetMoneyMultiplier()));
  // A literal on purpose: the checks above take both sides from one getter and would not notice
  // the value changing.
  EXPECT_EQ(stats.TextBoosterCooler->text, "Бустеры кулеров - x1.40");
}

}  // namespace
