// CalculatedStats: the money-per-second estimate against one enemy level.
#pragma once

#include <cstdint>
#include <string>

struct CalculatedStats {
  float MoneyPerSec = 0;
  float MoneyPerSecFromEnemy = 0;
  float IncomePerSec = 0;
  std::int32_t MaxLvl = 0;
  std::int32_t Lvl = 0;
  float DegreesPerSecTotal = 0;
  float DegreesPerShootTotal = 0;
  float ShootPerSec = 0;
  float TimePartUnArmor = 0;
  float TimePartUnGum = 0;
  float TimePartAced = 0;
  float EVTotalDamagePerSec = 0;
  float EVDamageFromMiniCannonPerSec = 0;
  float ChangeHPPerSec = 0;
  float CountShoots = 0;
  bool bCanKill = false;

  // The debug-log text form.
  std::string ToString() const;
};
