// ABTestingSystem: the scene component that owns the game's A/B tests, draws this
// install's cohorts once from the remote configuration, keeps them in the preference
// store, and answers the questions whose answers depend on them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "formulas/BalanceScale.h"
#include "platform/Component.h"

class Engine;

// One A/B test. Cohort 0 is the control: the game's default behaviour, and what an install
// gets before any cohort is drawn.
class ABTest {
 public:
  explicit ABTest(std::string name) : Name(std::move(name)) {}

  std::string Name;      // also the remote-configuration key
  bool Enabled = false;  // switched on by the remote configuration; never stored

  // Stored under "ABTest_" + Name + "_CurrentCohort" once the test is bound to a store;
  // a test of its own (the balance tool's) keeps the cohort in memory.
  std::int32_t CurrentCohort() const;
  void SetCurrentCohort(std::int32_t cohort);
  std::string PrefsKey() const { return "ABTest_" + Name + "_CurrentCohort"; }
  // Binds the test to the engine's store, random numbers and reports.
  void BindTo(Engine* engine);

  // Draws a cohort from 0 to CountCohort - 1 when the test is enabled, else keeps the stored
  // one, and logs either way. Returns the cohort the test is in afterwards. Unbound, it
  // draws nothing.
  std::int32_t InitCohort(std::int32_t CountCohort);

 private:
  std::int32_t currentCohort_ = 0;
  Engine* engine_ = nullptr;
  std::string key_;
  // The cohort as last read from the store, and the store's revision then: the balance
  // formulas ask on every kill and many times an estimate.
  mutable std::int32_t readCohort_ = 0;
  mutable std::uint64_t readRevision_ = 0;
  mutable bool read_ = false;
};

// The Instance is also the balance scale the formulas read: it installs itself there when
// it becomes the Instance and takes itself out when it goes.
class ABTestingSystem : public Behaviour<ABTestingSystem>, public FormulasSpace::BalanceScale {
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

  // Stored as the boolean "isTestInitialized": true once the cohorts have been drawn.
  bool isTestInitialized() const;
  void isTestInitialized(bool value);

  // One attempt to draw the cohorts; repeated every 2 seconds of game time from start
  // until one succeeds. Returns whether the cohorts are drawn afterwards.
  bool CheckGAConfig();

  // The answers read only the stored cohorts and need no scene, so tools can ask them too.
  // Interstitials are shown unless TInter is in cohort 1.
  bool IsShowInter() const;
  // Cooldown of the money gift in seconds: 60 in cohort 1 of TRewardCD, otherwise 120.
  float GetRewardedMoneyCooldown() const;
  // Scale of enemy worth and income: 0.5 in cohort 1 of TMoneyScale, 2 in cohort 2,
  // otherwise 1.
  float GetBalanseTimeScale() const override;
  // The AdsCoin reward is shown unless TAdCoinShow is in cohort 1.
  bool IsShowAdsCoinRewardInUI() const;

  void Awake() override;
  void Start() override;

 private:
  void Register();
};
