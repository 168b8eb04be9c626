// MoneyItem: a money pack bought with crystals. It pays a number of seconds of the
// estimated income at the best enemy level, so its worth grows with the player.
#pragma once

#include <cstdint>

#include "shop/IBuyable.h"

class MoneyItem : public IBuyable {
 public:
  std::int32_t Cost = 100;
  // Seconds of estimated income the pack pays.
  float TimeValue = 1;

  void Buy() override;
  bool IsCanBuy() const override;
  int GetCost() const override;

  // Description = "+" and today's payout; the shop calls it every frame the pack is shown.
  void UpdateDescription();

  // The money the pack pays at the given estimate of money per second.
  float GetMoneyAmount(float MoneyPerSec) const { return MoneyPerSec * TimeValue; }

 private:
  static float CurrentMoneyPerSec();
};
