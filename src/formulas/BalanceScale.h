// BalanceScale: where the enemy worth and income formulas read the A/B balance time scale
// from. The formula set owns this seam, so it depends on nothing but its arguments and
// this one number: the A/B test manager answers the question and installs itself, and a
// tool can install a scale of its own.
#pragma once

namespace FormulasSpace {

class BalanceScale {
 public:
  // 1 is the game's own balance; the money-scale test's cohorts give 0.5 and 2.
  virtual float GetBalanseTimeScale() const = 0;

 protected:
  ~BalanceScale() = default;
};

}  // namespace FormulasSpace
