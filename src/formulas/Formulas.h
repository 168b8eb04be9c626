// Formulas: every balance number of the game as a pure function of a level — player stat
// values and prices, the bank and experience curves, the enemy's numbers by level and the
// cannon's thermal constants. Single precision, evaluated in the order the designers wrote.
#pragma once

#include <cstdint>

#include "formulas/BalanceScale.h"

namespace FormulasSpace {

// Stateless. The only outside value read is the A/B balance time scale, by the enemy
// worth and income (scale 1 while none is installed).
//
// Integer steps that would overflow 32 bits at extreme levels (the armour's power term
// from level 106, the damage's square from level 46336, and the like) are carried in
// 64 bits, and float-to-integer truncations saturate instead of being undefined; at every
// level where 32 bits suffice the results are the 32-bit ones.
class Formulas {
 public:
  Formulas() = delete;

  // The scale FuncOppWorth and FuncOppIncome multiply by; null (the start) means 1. Whoever
  // installs one keeps it alive while installed and takes it out before it goes.
  static void SetBalanceScale(const BalanceScale* scale);
  static const BalanceScale* GetBalanceScale();
  // The scale those two multiply by now: the installed one's answer, or 1.
  static float CurrentBalanceTimeScale();

  // Player stat values by stat level (0 = never bought; levels <= 0 give the level-0 value).
  static float FuncMyDmg(std::int32_t Lvl);
  static float FuncShansCrit(std::int32_t Lvl);
  static float FuncCrit(std::int32_t Lvl);
  static float FuncColdPercent(std::int32_t Lvl);
  static float FuncShinerPercent(std::int32_t Lvl);
  static float FuncAcedPercent(std::int32_t Lvl);
  static float FuncUnGumPercent(std::int32_t Lvl);
  static float FuncTimeOrb(std::int32_t Lvl);
  static float FuncShrapnel(std::int32_t Lvl);
  static float FuncStrenghtAced(std::int32_t Lvl);
  static float FuncStrenghtShiner(std::int32_t Lvl);
  static float FuncChanceUnMiss(std::int32_t Lvl);
  static float FuncCountMiniCannon(std::int32_t Lvl);
  static float FuncCritMiniCannon(std::int32_t Lvl);
  static float FuncAttackSpeedMiniCannon(std::int32_t Lvl);
  static float FuncAttackMiniCannon(std::int32_t Lvl);
  static float FuncCoolerSpeed(std::int32_t Lvl);
  static float FuncMaxTemp(std::int32_t Lvl);
  static float FuncKoefBlockTemp(std::int32_t Lvl);
  static float FuncStrenghtN2O(std::int32_t Lvl);
  static float FuncRecoverN2O(std::int32_t Lvl);
  static float FuncVolumeN2O(std::int32_t Lvl);
  static float FuncStrenghtCold(std::int32_t Lvl);
  static float FuncMoneyMult(std::int32_t Lvl);
  static float FuncSimpleObject(std::int32_t Lvl);

  // The standard upgrade price ladder.
  static float StCost(std::int32_t Lvl);
  // The bank's capacity in money.
  static float FuncMaxBank(std::int32_t Lvl);

  // Experience: what level Lvl takes to complete, the level in progress with an amount of
  // experience, and what is still missing to complete it.
  static float FuncNeedExp(std::int32_t Lvl);
  static std::int32_t FuncLvlExp(float Exp);
  static float FuncLostExp(float Exp);

  static float FuncPercentRest(std::int32_t Lvl);
  static float FuncCostHideAds(std::int32_t Lvl);
  static std::int32_t FuncLetterStandartCostUpgrade(std::int32_t Lvl);
  static float FuncTimeImmune();

  // The enemy's numbers at enemy level Lvl.
  static float FuncOppHP(std::int32_t Lvl);
  static float FuncOppRegen(std::int32_t Lvl);
  static float FuncOppDefense(std::int32_t Lvl);
  static float FuncOppWorth(std::int32_t Lvl);
  static float FuncOppIncome(std::int32_t Lvl);
  static float FuncOppGumPercent(std::int32_t Lvl);
  static float FuncOppMissPercent(std::int32_t Lvl);

  // The cannon's thermal model. FuncBaseDecreaseTempPerSec has no real value below 19 °C
  // (NaN); callers only ask above 20 °C.
  static float FuncBaseDecreaseTempPerSec(float CurrentTemperature);
  static float FuncAddTemperaturePerShoot(float Damage);
  static float FuncThresholdTemperature();
  static float FuncOverheatingTime();
  static float FuncShrapnelKoef();
};

}  // namespace FormulasSpace
