// BalanceCohort: makes a stand-alone A/B system with the chosen TMoneyScale cohort the scale
// the formulas read, for as long as it lives, and puts back whatever was there before. The
// balance sheet and its plot evaluate the formulas of a cohort without any game.
#pragma once

#include <cstdint>

#include "formulas/Formulas.h"
#include "monetisation/ABTestingSystem.h"

class BalanceCohort {
 public:
  explicit BalanceCohort(std::int32_t cohort) : previous_(FormulasSpace::Formulas::GetBalanceScale()) {
    system_.TMoneyScale.SetCurrentCohort(cohort);
    FormulasSpace::Formulas::SetBalanceScale(&system_);
  }
  ~BalanceCohort() { FormulasSpace::Formulas::SetBalanceScale(previous_); }
  BalanceCohort(const BalanceCohort&) = delete;
  BalanceCohort& operator=(const BalanceCohort&) = delete;

 private:
  const FormulasSpace::BalanceScale* previous_;
  ABTestingSystem system_;
};
