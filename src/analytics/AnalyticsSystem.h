// AnalyticsSystem: the game's one analytics facade. Reports play milestones to the
// game-analytics SDK, turning many of them into first-time-only events through flags in
// the preference store, and keeps the install's running total of gameplay seconds.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"

class AnalyticsSystem : public Behaviour<AnalyticsSystem> {
 public:
  // The first facade woken; later ones leave it alone. Cleared when that facade is
  // destroyed, so nothing reports through a dangling pointer (and tests start clean).
  static AnalyticsSystem* Instance;

  AnalyticsSystem() = default;
  AnalyticsSystem(const AnalyticsSystem& other) = default;
  ~AnalyticsSystem() override;

  // Scaled seconds of play not yet added to the stored total.
  float NotSavedGameplayTime = 0;

  // Stored in "IsLaunched". True once the first launch has been reported, whatever
  // the name suggests.
  bool isLaunchedFirstTime() const;
  void isLaunchedFirstTime(bool value);

  // Stored in "GameplayTime": total gameplay seconds of this install.
  float gameplayTime() const;
  void gameplayTime(float value);

  // Moves the pending seconds into the stored total. Only writes the store: the
  // controller's autosave flushes it, so the disk is not touched on every event.
  void SetGameplayTime();

  void GameLaunch();
  void LevelStart(std::int32_t levelID);
  void LevelComplete(std::int32_t levelID);
  void RewardedSuggested(std::int32_t levelID, const std::string& rewardedName);
  void RewardedTriggered(std::int32_t levelID, const std::string& rewardedName);
  void InterstitialShowSucceed(std::int32_t levelID, bool showSucceeded);
  void InterstitialClosed(std::int32_t levelID, bool closed);
  void Upgrade(const std::string& upgradeName, std::int32_t upgradeLevel);
  void IAPPurchase(const std::string& IAPName, std::int32_t IAPNumber);
  void ItemPurchase(const std::string& itemName);
  void MenuOpen(const std::string& menuName);

  // Called by the front end when the application gains or loses focus, is paused or
  // resumed, or quits: the moments the total must be safe in the store.
  void OnApplicationFocus(bool hasFocus);
  void OnApplicationPause(bool paused);
  void OnApplicationQuit();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Reads a first-time flag and sets it; true when this was the first time.
  bool TakeFirstTime(const std::string& key);
};
