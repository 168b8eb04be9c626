/*
 * Pairs formulas with their names in one fixed array and hands it out as a read-only view. A
 * caller walks the rows and calls whichever of the two pointers is not null. The rows hold
 * function addresses, not results, so each value is computed at the call; FuncOppWorth and
 * FuncOppIncome therefore follow the balance scale installed at that moment.
 */
#include "formulas/FormulaColumns.h"

#include "formulas/Formulas.h"

using FormulasSpace::Formulas;

namespace {
// Each row sets exactly one pointer: `count` for FuncLetterStandartCostUpgrade, which returns an
// integer, and `value` for the rest. Functions that take experience, such as FuncLvlExp, or no
// argument do not fit either signature. Names are typed by hand, so renaming a formula means
// changing its string too, and moving a row moves its column.
const FormulaColumn kColumns[] = {
    {"FuncMyDmg", &Formulas::FuncMyDmg, nullptr},
    {"FuncShansCrit", &Formulas::FuncShansCrit, nullptr},
    {"FuncCrit", &Formulas::FuncCrit, nullptr},
    {"FuncColdPercent", &Formulas::FuncColdPercent, nullptr},
    {"FuncShinerPercent", &Formulas::FuncShinerPercent, nullptr},
    {"FuncAcedPercent", &Formulas::FuncAcedPercent, nullptr},
    {"FuncUnGumPercent", &Formulas::FuncUnGumPercent, nullptr},
    {"FuncTimeOrb", &Formulas::FuncTimeOrb, nullptr},
    {"FuncShrapnel", &Formulas::FuncShrapnel, nullptr},
    {"FuncStrenghtAced", &Formulas::FuncStrenghtAced, nullptr},
    {"FuncStrenghtShiner", &Formulas::FuncStrenghtShiner, nullptr},
    {"FuncChanceUnMiss", &Formulas::FuncChanceUnMiss, nullptr},
    {"FuncCountMiniCannon", &Formulas::FuncCountMiniCannon, nullptr},
    {"FuncCritMiniCannon", &Formulas::FuncCritMiniCannon, nullptr},
    {"FuncAttackSpeedMiniCannon", &Formulas::FuncAttackSpeedMiniCannon, nullptr},
    {"FuncAttackMiniCannon", &Formulas::FuncAttackMiniCannon, nullptr},
    {"FuncCoolerSpeed", &Formulas::FuncCoolerSpeed, nullptr},
    {"FuncMaxTemp", &Formulas::FuncMaxTemp, nullptr},
    {"FuncKoefBlockTemp", &Formulas::FuncKoefBlockTemp, nullptr},
    {"FuncStrenghtN2O", &Formulas::FuncStrenghtN2O, nullptr},
    {"FuncRecoverN2O", &Formulas::FuncRecoverN2O, nullptr},
    {"FuncVolumeN2O", &Formulas::FuncVolumeN2O, nullptr},
    {"FuncStrenghtCold", &Formulas::FuncStrenghtCold, nullptr},
    {"FuncMoneyMult", &Formulas::FuncMoneyMult, nullptr},
    {"FuncSimpleObject", &Formulas::FuncSimpleObject, nullptr},
    {"StCost", &Formulas::StCost, nullptr},
    {"FuncMaxBank", &Formulas::FuncMaxBank, nullptr},
    {"FuncNeedExp", &Formulas::FuncNeedExp, nullptr},
    {"FuncPercentRest", &Formulas::FuncPercentRest, nullptr},
    {"FuncCostHideAds", &Formulas::FuncCostHideAds, nullptr},
    {"FuncLetterStandartCostUpgrade", nullptr, &Formulas::FuncLetterStandartCostUpgrade},
    {"FuncOppHP", &Formulas::FuncOppHP, nullptr},
    {"FuncOppRegen", &Formulas::FuncOppRegen, nullptr},
    {"FuncOppDefense", &Formulas::FuncOppDefense, nullptr},
    {"FuncOppWorth", &Formulas::FuncOppWorth, nullptr},
    {"FuncOppIncome", &Formulas::FuncOppIncome, nullptr},
    {"FuncOppGumPercent", &Formulas::FuncOppGumPercent, nullptr},
    {"FuncOppMissPercent", &Formulas::FuncOppMissPercent, nullptr},
};
}  // namespace

// The span points at the static array without copying it, so it stays valid for the whole run.
std::span<const FormulaColumn> LevelFormulaColumns() { return kColumns; }
