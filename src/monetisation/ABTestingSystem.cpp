// ABTestingSystem: registration of the first instance and the cohort-dependent answers.
#include "monetisation/ABTestingSystem.h"

ABTestingSystem* ABTestingSystem::Instance = nullptr;

ABTestingSystem::ABTestingSystem() {
  if (Instance == nullptr) Instance = this;
}

// A clone made from a scene template is a new instance: it registers by the same rule.
ABTestingSystem::ABTestingSystem(const ABTestingSystem& other)
    : Behaviour<ABTestingSystem>(other),
      TInter(other.TInter),
      TRewardCD(other.TRewardCD),
      TMoneyScale(other.TMoneyScale),
      TAdCoinShow(other.TAdCoinShow) {
  if (Instance == nullptr) Instance = this;
}

ABTestingSystem::~ABTestingSystem() {
  if (Instance == this) Instance = nullptr;
}

bool ABTestingSystem::IsShowInter() const { return TInter.CurrentCohort() != 1; }

float ABTestingSystem::GetRewardedMoneyCooldown() const { return TRewardCD.CurrentCohort() == 1 ? 60.0f : 120.0f; }

bool ABTestingSystem::IsShowAdsCoinRewardInUI() const { return TAdCoinShow.CurrentCohort() != 1; }

float ABTestingSystem::GetBalanseTimeScale() const {
  switch (TMoneyScale.CurrentCohort()) {
    case 1:
      return 0.5f;
    case 2:
      return 2.0f;
    default:
      return 1.0f;
  }
}
