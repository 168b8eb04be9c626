// ABTestingSystem: the scene component that owns the game's A/B tests and answers the
// questions whose answers depend on this install's cohorts.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/Component.h"

// One A/B test. Cohort 0 is the control: the game's default behaviour, and what an install
// gets before any cohort is drawn.
class ABTest {
 public:
  explicit ABTest(std::string name) : Name(std::move(name)) {}

  std::string Name;      // also the remote-configuration key
  bool Enabled = false;  // switched on by the remote configuration; never stored

  // Accessors rather than a field, so the cohort can live in the preference store
  // without its readers changing.
  std::int32_t CurrentCohort() const { return currentCohort_; }
  void SetCurrentCohort(std::int32_t cohort) { currentCohort_ = cohort; }

 private:
  std::int32_t currentCohort_ = 0;
};

class ABTestingSystem : public Behaviour<ABTestingSystem> {
 public:
  // The first instance created; later ones leave it alone. Cleared when that instance
  // is destroyed, so nothing reads a dangling system.
  static ABTestingSystem* Instance;

  ABTestingSystem();
  ABTestingSystem(const ABTestingSystem& other);
  ~ABTestingSystem() override;

  ABTest TInter{"TInter"};
  ABTest TRewardCD{"TRewardCD"};
  ABTest TMoneyScale{"TMoneyScale"};
  ABTest TAdCoinShow{"TAdCoinShow"};

  // The answers read only the stored cohorts and need no scene, so tools can ask them too.
  // Interstitials are shown unless TInter is in cohort 1.
  bool IsShowInter() const;
  // Cooldown of the money gift in seconds: 60 in cohort 1 of TRewardCD, otherwise 120.
  float GetRewardedMoneyCooldown() const;
  // Scale of enemy worth and income: 0.5 in cohort 1 of TMoneyScale, 2 in cohort 2,
  // otherwise 1.
  float GetBalanseTimeScale() const;
  // The AdsCoin reward is shown unless TAdCoinShow is in cohort 1.
  bool IsShowAdsCoinRewardInUI() const;
};
