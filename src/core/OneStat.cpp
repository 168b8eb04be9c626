// OneStat: the level, its cached value, the purchase of the next level and its gates.
#include "core/OneStat.h"

#include <algorithm>
#include <cmath>

#include "analytics/AnalyticsSystem.h"
#include "core/HelperStringConverter.h"
#include "core/PlayerController.h"
#include "formulas/Formulas.h"
#include "localisation/Translator.h"

OneStat::OneStat(std::string _Name, GetValueDelegate DelegateFunction, int _MinimumLvlRequired, std::string _Postfix)
    : Name(std::move(_Name)),
      MinimumLvlRequired(_MinimumLvlRequired),
      Postfix(std::move(_Postfix)),
      GetValue(std::move(DelegateFunction)),
      GetCost([](int L) { return FormulasSpace::Formulas::StCost(L); }) {
  // DelegateFunction has been moved from by now, so the value at level 0 comes from the member
  // GetValue.
  Value = GetValue(0);
}

void OneStat::SetLvl(int InLvl) {
  Lvl = std::clamp<std::int32_t>(InLvl, 0, HighestReachableLvl());
  Value = GetValue(Lvl);
  OnUpgrade.Invoke();
}

std::int32_t OneStat::HighestReachableLvl() const {
  const auto reachable = [this](std::int32_t level) {
    return std::isfinite(GetCost(level - 1)) && std::isfinite(GetValue(level));
  };
  std::int32_t lo = 0;  // level 0 is where every stat starts
  std::int32_t hi = std::max<std::int32_t>(MaximumLvlUpgrade, 0);
  // One probe settles it when the cap itself is reachable; a cap of 0 that fails skips the loop
  // and gives 0.
  if (reachable(hi)) return hi;
  // reachable(lo) holds and reachable(hi) does not.
  while (hi - lo > 1) {
    // With a cap of 10 and level 6 the last reachable one, mid goes 5, 7, 6 and lo ends at 6.
    const std::int32_t mid = lo + (hi - lo) / 2;
    (reachable(mid) ? lo : hi) = mid;
  }
  return lo;
}

void OneStat::Upgrade() {
  PlayerController* my = PlayerController::MyPlayer;
  if (!my) return;
  // This is the price of going from Lvl to Lvl + 1, so it is read before Lvl moves. Only money is
  // checked here; the level gate and the cap are tested in IsCanUpgrade.
  const float price = GetCost(Lvl);
  if (price > my->Money) return;
  my->Money -= price;
  Lvl += 1;
  Value = GetValue(Lvl);
  OnUpgrade.Invoke();
  if (AnalyticsSystem::Instance) AnalyticsSystem::Instance->Upgrade(Translator::Translate(Name, 1), Lvl);
}

bool OneStat::IsCanUpgrade() const {
  const PlayerController* my = PlayerController::MyPlayer;
  // IsMaxed comes last because it may have to search the levels; a cheaper test that fails skips
  // it.
  return my && my->Lvl >= MinimumLvlRequired && GetCost(Lvl) <= my->Money && !IsMaxed();
}

std::string OneStat::GetPostfix() const { return Translator::Translate(Postfix, -2); }

std::string OneStat::GetValueText(int level) const {
  const float value = GetValue(level);
  // The 1e9 limit keeps the cast within long long; 2.9 shows as 2.
  if (MaximumLvlUpgrade <= 1 && std::isfinite(value) && std::fabs(value) < 1e9f)
    return std::to_string(static_cast<long long>(std::trunc(value))) + GetPostfix();
  return HelperStringConverter::GetStringFromFloat(value) + GetPostfix();
}
