// The HUD's line for a screen reader, from the same numbers and formats the HUD shows.
#include "ui/SpokenStatus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/CannonScript.h"
#include "combat/EnemyScript.h"
#include "core/HelperStringConverter.h"
#include "core/PlayerController.h"
#include "localisation/TextFormat.h"
#include "localisation/Translator.h"

// Adds the parts in a fixed order: money, crystals and AdsCoin are in the line whatever else is
// passed, while the level needs an enemy and the heat needs a cannon, so either pointer may be
// null.
std::string SpokenStatus(const PlayerController& player, const CannonScript* cannon, const EnemyScript* enemy) {
  std::string line = Translator::Translate("Деньги: ") + HelperStringConverter::GetStringFromFloat(player.Money);
  line += ", " + Translator::Translate("Кристаллы: ") + std::to_string(player.Emerald);
  line += ", AdsCoin: " + std::to_string(player.AdsCoin);
  if (enemy)
    line += ", " + FormatText(Translator::Translate("Уровень {0}"), std::vector<std::string>{EnemyScript::GetTextFromLvl(enemy->Lvl)});
  if (cannon) {
    const float max = player.GetMaxTemperature();
    // A maximum of zero or less counts as no heat, which also avoids dividing by it. Heat past the
    // maximum stays at 100%.
    const float share = max > 0 ? std::clamp(cannon->CurrentTemperature / max, 0.0f, 1.0f) : 0.0f;
    // Rounds to the nearest ten: a share of 0.37 becomes 3.7, then 4, and is said as 40%.
    const int tens = static_cast<int>(std::lround(share * 10.0f)) * 10;
    line += ", " + Translator::Translate("Нагрев: ") + std::to_string(tens) + "%";
  }
  return line;
}
