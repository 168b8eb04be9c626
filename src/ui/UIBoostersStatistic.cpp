// The booster overview's four lines and the running one-hour boosters.
#include "ui/UIBoostersStatistic.h"

#include <string>

#include "core/HelperStringConverter.h"
#include "core/PlayerController.h"
#include "localisation/Translator.h"
#include "platform/ui/TextLabel.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "shop/ConsumableBooster.h"
#include "shop/Inventory.h"
#include "ui/UIAdsQuest.h"

namespace {
// The title goes through Translate here, so callers pass the untranslated text. A label that is
// not set is skipped, which lets a scene leave lines out.
void Write(TextLabel* label, const char* title, float multiplier) {
  if (label) label->text = Translator::Translate(title) + " - x" + HelperStringConverter::GetStringFromFloat(multiplier);
}
}  // namespace

void UIBoostersStatistic::Update() {
  PlayerController* pc = PlayerController::MyPlayer;
  // Until both the player and the inventory exist, the labels keep the text they have.
  if (!pc || !pc->Inv) return;
  const Inventory& inv = *pc->Inv;
  Write(TextBoosterCooler, "Бустеры кулеров", inv.GetCoolerMultiplier());
  Write(TextBoosterDamage, "Бустеры урона", inv.GetMainDamageMultiplier());
  Write(TextBoosterMiniCannonDamage, "Бустеры урона мини-пушек", inv.GetMiniCannonDamageMultiplier());
  Write(TextBoosterMoney, "Бустеры денег", inv.GetMoneyMultiplier());
  if (TextActiveBoosters) {
    std::string lines;
    // Read once before the loop, so the times left in the list are all counted from the same
    // instant.
    const double now = engine().clock().NowMillis();
    // The order here is the order of the lines shown. The inventory must hold all four boosters,
    // running or not, since each pointer is used without a null test.
    for (const ConsumableBooster* b : {inv.BoosterCooler.get(), inv.BoosterMainDamage.get(),
                                       inv.BoosterMiniCannonDamage.get(), inv.BoosterMoney.get()}) {
      if (!b->IsActive()) continue;
      // The break goes in front of each line but the first, so the text has no trailing newline
      // and an empty string still means that no booster is running, which the choice of the
      // fallback text relies on.
      if (!lines.empty()) lines += "\n";
      lines += b->Name + ": " + CountdownText(b->ActiveUntil(), now);
    }
    TextActiveBoosters->text = lines.empty() ? Translator::Translate("Нет активных бустеров") : lines;
  }
}

void UIBoostersStatistic::RemapReferences(const CloneMap& map) {
  TextBoosterCooler = map.Map(TextBoosterCooler);
  TextBoosterDamage = map.Map(TextBoosterDamage);
  TextBoosterMiniCannonDamage = map.Map(TextBoosterMiniCannonDamage);
  TextBoosterMoney = map.Map(TextBoosterMoney);
  TextActiveBoosters = map.Map(TextActiveBoosters);
}
