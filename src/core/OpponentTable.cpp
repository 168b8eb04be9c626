// The scanned levels' numbers, kept with the balance scale they were worked out under.
#include "core/OpponentTable.h"

#include "formulas/Formulas.h"

using FormulasSpace::Formulas;

OpponentNumbers OpponentNumbers::AtLevel(std::int32_t lvl) {
  OpponentNumbers n;
  n.HP = Formulas::FuncOppHP(lvl);
  n.Regen = Formulas::FuncOppRegen(lvl);
  n.Defense = Formulas::FuncOppDefense(lvl);
  n.Worth = Formulas::FuncOppWorth(lvl);
  n.Income = Formulas::FuncOppIncome(lvl);
  n.GumPercent = Formulas::FuncOppGumPercent(lvl);
  n.MissPercent = Formulas::FuncOppMissPercent(lvl);
  return n;
}

OpponentNumbers OpponentTable::At(std::int32_t lvl) {
  if (lvl < kFirstLevel || lvl > kLastLevel) return OpponentNumbers::AtLevel(lvl);
  // Compared by value: the same scale gives the same numbers whoever answers it.
  const float scale = Formulas::CurrentBalanceTimeScale();
  if (!filled_ || !(scale == scale_)) {
    for (std::int32_t l = kFirstLevel; l <= kLastLevel; ++l) rows_[l - kFirstLevel] = OpponentNumbers::AtLevel(l);
    scale_ = scale;
    filled_ = true;
  }
  return rows_[lvl - kFirstLevel];
}
