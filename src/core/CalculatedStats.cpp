/*
 * Writes an income estimate as labelled lines for the debug log, each float in the shortest form
 * that reads back to the same value. MoneyPerSecFromEnemy, Lvl, EVDamageFromMiniCannonPerSec and
 * bCanKill are not printed, so a log without them says nothing about their values.
 */
#include "core/CalculatedStats.h"

#include "core/FloatText.h"

std::string CalculatedStats::ToString() const {
  return "MoneyPerSec = " + ShortestFloatText(MoneyPerSec) + "\n IncomePerSec = " + ShortestFloatText(IncomePerSec) +
         "\n MaxLvl = " + std::to_string(MaxLvl) + "\n DegreesPerSecTotal = " + ShortestFloatText(DegreesPerSecTotal) +
         "\n DegreesPerShootTotal = " + ShortestFloatText(DegreesPerShootTotal) +
         "\n ShootPerSec = " + ShortestFloatText(ShootPerSec) +
         "\n TimePartUnArmor = " + ShortestFloatText(TimePartUnArmor) +
         "\n TimePartUnGum = " + ShortestFloatText(TimePartUnGum) +
         "\n TimePartAced = " + ShortestFloatText(TimePartAced) +
         "\n EVTotalDamagePerSec = " + ShortestFloatText(EVTotalDamagePerSec) +
         "\n ChangeHPPerSec = " + ShortestFloatText(ChangeHPPerSec) +
         "\n CountShoots = " + ShortestFloatText(CountShoots);
}
