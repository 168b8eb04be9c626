#include "core/OneStat.h"

#include "analytics/AnalyticsSystem.h"
#include "core/PlayerController.h"
#include "formulas/Formulas.h"
#include "localisation/Translator.h"

OneStat::OneStat(std::string _Name, GetValueDelegate DelegateFunction, int _MinimumLvlRequired, std::string _Postfix)
    : Name(std::move(_Name)),
      MinimumLvlRequired(_MinimumLvlRequired),
      Postfix(std::move(_Postfix)),
      GetValue(std::move(DelegateFunction)),
      GetCost([](int L) { return FormulasSpace::Formulas::StCost(L); }) {
  Value = GetValue(0);
}

void OneStat::SetLvl(int InLvl) {
  Lvl = InLvl;
  Value = GetValue(InLvl);
  OnUpgrade.Invoke();
}

void OneStat::Upgrade() {
  PlayerController* my = PlayerController::MyPlayer;
  if (!my) return;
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
  return my && GetCost(Lvl) <= my->Money && my->Lvl >= MinimumLvlRequired && Lvl < MaximumLvlUpgrade;
}

std::string OneStat::GetPostfix() const { return Translator::Translate(Postfix, -2); }
