// AnalyticsSystem: the event identifiers, the first-time flags and the gameplay-time
// bookkeeping behind the facade's reporting operations.
#include "analytics/AnalyticsSystem.h"

#include "core/PrefsExtension.h"
#include "platform/Engine.h"
#include "platform/sdk/GameAnalyticsSdk.h"

// Play time gathers in NotSavedGameplayTime as frames pass, and each report first folds it into
// the stored total, then builds an event identifier and hands it to the SDK. The order matters: a
// value sent from gameplayTime() would otherwise lack the seconds since the last fold. First-time
// flags and level start times sit in the same preference store under keys composed from the level,
// upgrade or menu, so they outlast the object. The focus, pause, quit and destroy hooks do nothing
// but fold.
AnalyticsSystem* AnalyticsSystem::Instance = nullptr;

namespace {

// The SDK dashboards group events by these exact spellings.
const char* BoolText(bool value) { return value ? "True" : "False"; }

// Level 3 with "Started" gives "Level3Started". These are stored keys: a changed spelling would
// make existing installs report their first times again.
std::string LevelKey(std::int32_t levelID, const char* suffix) {
  return "Level" + std::to_string(levelID) + suffix;
}

}  // namespace

AnalyticsSystem::~AnalyticsSystem() {
  if (Instance == this) Instance = nullptr;
}

bool AnalyticsSystem::isLaunchedFirstTime() const { return PrefsExtension::GetBool(engine().prefs(), "IsLaunched"); }

void AnalyticsSystem::isLaunchedFirstTime(bool value) { PrefsExtension::SetBool(engine().prefs(), "IsLaunched", value); }

float AnalyticsSystem::gameplayTime() const { return engine().prefs().GetFloat("GameplayTime", 0.0f); }

void AnalyticsSystem::gameplayTime(float value) { engine().prefs().SetFloat("GameplayTime", value); }

// A stored 120 with 1.5 pending becomes 121.5. Zeroing the pending part makes back-to-back calls
// harmless, since the second adds 0.
void AnalyticsSystem::SetGameplayTime() {
  gameplayTime(gameplayTime() + NotSavedGameplayTime);
  NotSavedGameplayTime = 0;
}

// The flag is set before the caller sends anything, so a key yields true once and later calls skip
// the event.
bool AnalyticsSystem::TakeFirstTime(const std::string& key) {
  Prefs& prefs = engine().prefs();
  const bool seen = PrefsExtension::GetBool(prefs, key);
  if (!seen) PrefsExtension::SetBool(prefs, key, true);
  return !seen;
}

void AnalyticsSystem::GameLaunch() {
  SetGameplayTime();
  const bool launched = isLaunchedFirstTime();
  // True here means the launch was already reported, so later launches only fold their time.
  if (launched) return;
  isLaunchedFirstTime(true);
  engine().gameAnalytics().NewDesignEvent("GameLaunched");
}

void AnalyticsSystem::LevelStart(std::int32_t levelID) {
  SetGameplayTime();
  GameAnalyticsSdk& sdk = engine().gameAnalytics();
  const std::string level = std::to_string(levelID);
  if (TakeFirstTime(LevelKey(levelID, "Started"))) {
    const float now = gameplayTime();
    // Baseline for LevelComplete. It is written on the first start alone, so replaying the level
    // does not move it.
    engine().prefs().SetFloat(LevelKey(levelID, "StartedTime"), now);
    sdk.NewDesignEvent("Levels:" + level + ":Started", now);
  }
  // Outside the first-time check: replays send a progression event too.
  sdk.NewProgressionEvent(ProgressionStatus::Start, "Level " + level);
}

void AnalyticsSystem::LevelComplete(std::int32_t levelID) {
  SetGameplayTime();
  GameAnalyticsSdk& sdk = engine().gameAnalytics();
  const std::string level = std::to_string(levelID);
  if (TakeFirstTime(LevelKey(levelID, "Completed"))) {
    // A level whose start predates the facade has no start time: it counts from install.
    const float startedAt = engine().prefs().GetFloat(LevelKey(levelID, "StartedTime"), 0.0f);
    // First started at a total of 100 seconds and first completed at 340, the level reports 240,
    // including play spent on other levels in between.
    sdk.NewDesignEvent("Levels:" + level + ":Completed", gameplayTime() - startedAt);
  }
  sdk.NewProgressionEvent(ProgressionStatus::Complete, "Level " + level);
}

void AnalyticsSystem::RewardedSuggested(std::int32_t levelID, const std::string& rewardedName) {
  SetGameplayTime();
  engine().gameAnalytics().NewDesignEvent("Rewarded:" + std::to_string(levelID) + ":Suggested:" + rewardedName);
}

void AnalyticsSystem::RewardedTriggered(std::int32_t levelID, const std::string& rewardedName) {
  SetGameplayTime();
  // Name before level here, unlike RewardedSuggested: the dashboards were built on it.
  engine().gameAnalytics().NewDesignEvent("Rewarded:" + rewardedName + ":Triggered:" + std::to_string(levelID));
}

void AnalyticsSystem::InterstitialShowSucceed(std::int32_t levelID, bool showSucceeded) {
  SetGameplayTime();
  engine().gameAnalytics().NewDesignEvent(std::string("Interstitials:") + BoolText(showSucceeded) + ":" +
                                        std::to_string(levelID));
}

void AnalyticsSystem::InterstitialClosed(std::int32_t levelID, bool closed) {
  SetGameplayTime();
  engine().gameAnalytics().NewDesignEvent(std::string("Interstitials:") + BoolText(closed) + ":" +
                                        std::to_string(levelID));
}

void AnalyticsSystem::Upgrade(const std::string& upgradeName, std::int32_t upgradeLevel) {
  SetGameplayTime();
  GameAnalyticsSdk& sdk = engine().gameAnalytics();
  // The flag is per upgrade name, not per level: the first purchase sends the bare name with the
  // play time, and every purchase also sends the name with its level.
  if (TakeFirstTime(upgradeName + "Launched")) sdk.NewDesignEvent("FirstUpgrades:" + upgradeName, gameplayTime());
  sdk.NewDesignEvent("FirstUpgrades:" + upgradeName + ":" + std::to_string(upgradeLevel));
}

void AnalyticsSystem::IAPPurchase(const std::string& IAPName, std::int32_t IAPNumber) {
  SetGameplayTime();
  GameAnalyticsSdk& sdk = engine().gameAnalytics();
  // No first-time flag here, so repeat purchases are reported each time, once by number with the
  // play time and once by name.
  sdk.NewDesignEvent("IAPPurchase:" + std::to_string(IAPNumber), gameplayTime());
  sdk.NewDesignEvent("IAPPurchased:" + IAPName);
}

void AnalyticsSystem::ItemPurchase(const std::string& itemName) {
  SetGameplayTime();
  engine().gameAnalytics().NewDesignEvent("ItemPurchased:" + itemName);
}

void AnalyticsSystem::MenuOpen(const std::string& menuName) {
  SetGameplayTime();
  if (TakeFirstTime("Menu" + menuName + "Opened"))
    engine().gameAnalytics().NewDesignEvent("MenuFirstOpened:" + menuName, gameplayTime());
}

void AnalyticsSystem::OnApplicationFocus(bool /*hasFocus*/) { SetGameplayTime(); }

void AnalyticsSystem::OnApplicationPause(bool /*paused*/) { SetGameplayTime(); }

void AnalyticsSystem::OnApplicationQuit() { SetGameplayTime(); }

void AnalyticsSystem::Awake() {
  if (Instance == nullptr) Instance = this;
  // Not only the Instance: a second facade still asks the SDK to start.
  engine().gameAnalytics().Initialize();
}

// Scaled time, so a paused game (an advert on screen) does not count as play.
void AnalyticsSystem::Update() { NotSavedGameplayTime += engine().time.deltaTime; }

// The scene is torn down with the application: the last seconds must reach the total.
void AnalyticsSystem::OnDestroy() { SetGameplayTime(); }
