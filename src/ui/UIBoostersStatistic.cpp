// The booster overview's four lines.
#include "ui/UIBoostersStatistic.h"

#include <string>

#include "core/HelperStringConverter.h"
#include "core/PlayerController.h"
#include "localisation/Translator.h"
#include "platform/ui/TextLabel.h"
#include "shop/Inventory.h"

namespace {
void Write(TextLabel* label, const char* title, float multiplier) {
  if (label) label->text = Translator::Translate(title) + " - x" + HelperStringConverter::GetStringFromFloat(multiplier);
}
}  // namespace

void UIBoostersStatistic::Update() {
  PlayerController* pc = PlayerController::MyPlayer;
  if (!pc || !pc->Inv) return;
  const Inventory& inv = *pc->Inv;
  Write(TextBoosterCooler, "Бустеры кулеров", inv.GetCoolerMultiplier());
  Write(TextBoosterDamage, "Бустеры урона", inv.GetMainDamageMultiplier());
  Write(TextBoosterMiniCannonDamage, "Бустеры урона мини-пушек", inv.GetMiniCannonDamageMultiplier());
  Write(TextBoosterMoney, "Бустеры денег", inv.GetMoneyMultiplier());
}

void UIBoostersStatistic::RemapReferences(const CloneMap& map) {
  TextBoosterCooler = map.Map(TextBoosterCooler);
  TextBoosterDamage = map.Map(TextBoosterDamage);
  TextBoosterMiniCannonDamage = map.Map(TextBoosterMiniCannonDamage);
  TextBoosterMoney = map.Map(TextBoosterMoney);
}
