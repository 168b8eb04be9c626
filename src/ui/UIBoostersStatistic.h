// UIBoostersStatistic: the booster overview: the four multipliers the inventory applies
// (cooler, main damage, mini-cannon damage, money), each under its title, and the one-hour
// boosters running now with the time each has left.
#pragma once

#include "platform/Component.h"

class TextLabel;

class UIBoostersStatistic : public Behaviour<UIBoostersStatistic> {
 public:
  TextLabel* TextBoosterCooler = nullptr;
  TextLabel* TextBoosterDamage = nullptr;
  TextLabel* TextBoosterMiniCannonDamage = nullptr;
  TextLabel* TextBoosterMoney = nullptr;
  TextLabel* TextActiveBoosters = nullptr;

  void Update() override;
  void RemapReferences(const CloneMap& map) override;
};
