// ABTestingSystem: the stored cohorts, the once-per-install draw from the remote
// configuration, and the cohort-dependent answers.
#include "monetisation/ABTestingSystem.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <optional>

#include "core/PlayerController.h"
#include "core/PrefsExtension.h"
#include "formulas/Formulas.h"
#include "platform/Engine.h"
#include "platform/sdk/AppMetricsSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"

using FormulasSpace::Formulas;

ABTestingSystem* ABTestingSystem::Instance = nullptr;

namespace {

constexpr float kCheckSeconds = 2;

// A decimal integer as the remote configuration writes it: optional blanks around, an
// optional sign, digits, within 32 bits. Anything else is not a number of a cohort switch.
std::optional<std::int32_t> ParseDecimal(const std::string& text) {
  std::size_t a = 0, b = text.size();
  while (a < b && (text[a] == ' ' || text[a] == '\t')) ++a;
  while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t')) --b;
  std::size_t i = a;
  if (i < b && (text[i] == '+' || text[i] == '-')) ++i;
  if (i == b) return std::nullopt;
  for (std::size_t j = i; j < b; ++j)
    if (text[j] < '0' || text[j] > '9') return std::nullopt;
  errno = 0;
  const long long v = std::strtoll(text.substr(a, b - a).c_str(), nullptr, 10);
  if (errno == ERANGE || v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(v);
}

}  // namespace

// The key is kept: the balance formulas ask for the cohort on every kill and estimate.
void ABTest::BindTo(Engine* engine) {
  engine_ = engine;
  key_ = PrefsKey();
  read_ = false;
}

// Read again only once the store has changed since the last read, whoever changed it.
std::int32_t ABTest::CurrentCohort() const {
  if (!engine_) return currentCohort_;
  const Prefs& prefs = engine_->prefs();
  if (!read_ || readRevision_ != prefs.revision()) {
    readCohort_ = prefs.GetInt(key_, 0);
    readRevision_ = prefs.revision();
    read_ = true;
  }
  return readCohort_;
}

void ABTest::SetCurrentCohort(std::int32_t cohort) {
  if (engine_)
    engine_->prefs().SetInt(key_, cohort);
  else
    currentCohort_ = cohort;
}

std::int32_t ABTest::InitCohort(std::int32_t CountCohort) {
  if (!engine_) return CurrentCohort();
  if (Enabled) {
    const std::int32_t cohort = engine_->random.RangeInt(0, CountCohort);
    SetCurrentCohort(cohort);
    engine_->appMetrics().ReportEvent("ABTestInitialization", {{Name, std::to_string(cohort)}});
    engine_->log.Debug("ABInit: Test =" + Name + " Cohort = " + std::to_string(cohort));
    return cohort;
  }
  const std::int32_t cohort = CurrentCohort();
  engine_->log.Debug("ABInit: Test =" + Name + " Cohort = " + std::to_string(cohort) + "DISABLED");
  return cohort;
}

ABTestingSystem::ABTestingSystem() { Register(); }

// A clone made from a scene template is a new instance: it registers by the same rule.
ABTestingSystem::ABTestingSystem(const ABTestingSystem& other)
    : Behaviour<ABTestingSystem>(other),
      TInter(other.TInter),
      TRewardCD(other.TRewardCD),
      TMoneyScale(other.TMoneyScale),
      TAdCoinShow(other.TAdCoinShow) {
  Register();
}

ABTestingSystem::~ABTestingSystem() {
  if (Instance == this) Instance = nullptr;
  if (Formulas::GetBalanceScale() == this) Formulas::SetBalanceScale(nullptr);
}

void ABTestingSystem::Register() {
  if (Instance != nullptr) return;
  Instance = this;
  Formulas::SetBalanceScale(this);
}

void ABTestingSystem::Awake() {
  for (ABTest* t : {&TInter, &TRewardCD, &TMoneyScale, &TAdCoinShow}) t->BindTo(&engine());
  engine().gameAnalytics().Initialize();
}

// The repetition is never cancelled: once the cohorts are drawn each call stops at once.
void ABTestingSystem::Start() {
  if (!isTestInitialized()) InvokeRepeating("CheckGAConfig", kCheckSeconds, kCheckSeconds, [this] { CheckGAConfig(); });
}

bool ABTestingSystem::isTestInitialized() const {
  return PrefsExtension::GetBool(engine().prefs(), "isTestInitialized");
}

void ABTestingSystem::isTestInitialized(bool value) {
  PrefsExtension::SetBool(engine().prefs(), "isTestInitialized", value);
}

bool ABTestingSystem::CheckGAConfig() {
  if (isTestInitialized()) return true;
  // A player past the first level has already played the control's game.
  if (PlayerController::MyPlayer && PlayerController::MyPlayer->Lvl > 1) return false;
  const GameAnalyticsSdk& sdk = engine().gameAnalytics();
  if (!sdk.IsRemoteConfigsReady()) return false;

  for (ABTest* t : {&TInter, &TRewardCD, &TMoneyScale, &TAdCoinShow}) {
    const std::string text = sdk.GetRemoteConfigsValueAsString(t->Name, "0");
    const std::optional<std::int32_t> value = ParseDecimal(text);
    if (!value) {
      // The whole attempt ends here; the next one, 2 seconds on, reads the values again.
      engine().log.Exception("ABTestingSystem: the remote value of " + t->Name + ", \"" + text +
                             "\", is not a decimal integer");
      return false;
    }
    t->Enabled = *value != 0;
  }

  TInter.InitCohort(2);
  TRewardCD.InitCohort(2);
  TMoneyScale.InitCohort(3);
  TAdCoinShow.InitCohort(2);
  isTestInitialized(true);
  // The cohorts decide the game from now on: they must be on disk before the next autosave.
  if (!engine().prefs().Save()) engine().log.Exception("ABTestingSystem: the store could not be written");
  return true;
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
