// PlayerController: the one central component of the game. It holds the whole player
// state (currencies, bank, income, level, the 28 stats, the inventory and the AdsCoin
// perks, advert counters, tutorial flags), builds the stat table, saves and loads, runs
// the per-frame bookkeeping and receives the ad SDK's callbacks. Reached through MyPlayer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CalculatedStats.h"
#include "core/GameEvents.h"
#include "core/OneStat.h"
#include "core/OpponentTable.h"
#include "platform/Component.h"
#include "platform/Event.h"

class GameObject;
class TextLabel;
class Inventory;
class AdsCoinShop;
class EnemyScript;
class CannonScript;

class PlayerController : public Behaviour<PlayerController> {
 public:
  // The first controller constructed; cleared only when that one is destroyed (tests).
  static PlayerController* MyPlayer;

  PlayerController();
  PlayerController(const PlayerController& other);
  ~PlayerController() override;

  GameObject* MiniCannon1 = nullptr;
  GameObject* MiniCannon2 = nullptr;
  GameObject* MiniCannon3 = nullptr;
  GameObject* MiniCannon4 = nullptr;
  GameObject* MiniCannonFromAds = nullptr;
  GameObject* HandCooler = nullptr;
  std::int32_t bNoAds = 0;
  std::int32_t Emerald = 0;
  std::int32_t AdsCoin = 0;
  float Money = 0;
  float BankMoney = 0;
  float BankCapacity = 0;
  float IncomeMoney = 0;
  std::int32_t Lvl = 0;
  double LastUpdate = 0;

  OneStat* Damage = nullptr;
  OneStat* CoolerSpeed = nullptr;
  OneStat* MaxTemperature = nullptr;
  OneStat* ChanceCold = nullptr;
  OneStat* StrenghtCold = nullptr;
  OneStat* KoefBlockTemperature = nullptr;
  OneStat* MultiplierMoney = nullptr;
  OneStat* MaxBank = nullptr;
  OneStat* ChanceAced = nullptr;
  OneStat* ChanceCritical = nullptr;
  OneStat* Critical = nullptr;
  OneStat* ChanceUnGum = nullptr;
  OneStat* TimeOrbEffects = nullptr;
  OneStat* MultiplierShrapnel = nullptr;
  OneStat* ChanceShiner = nullptr;
  OneStat* StrenghtNitro = nullptr;
  OneStat* SpeedRecoveryNitro = nullptr;
  OneStat* ChanceUnMiss = nullptr;
  OneStat* StrenghtAced = nullptr;
  OneStat* VolumeNitro = nullptr;
  OneStat* StrenghtShiner = nullptr;
  OneStat* MiniCannon_One = nullptr;
  OneStat* MiniCannon_Two = nullptr;
  OneStat* MiniCannon_Three = nullptr;
  OneStat* MiniCannon_Four = nullptr;
  OneStat* AttackMiniCannon = nullptr;
  OneStat* AttackSpeedMiniCannon = nullptr;
  OneStat* CliticalMiniCannon = nullptr;
  // The same 28 stats in display order; empty before the start step.
  std::vector<OneStat*> AllStats;

  TextLabel* DebugText = nullptr;
  TextLabel* InterstitialTimerText = nullptr;
  TextLabel* TextFPS = nullptr;
  bool bSoundOn = true;
  std::unique_ptr<Inventory> Inv;
  std::unique_ptr<AdsCoinShop> AdsPerks;
  std::int32_t CountEmeraldAds = 0;
  double TimeRefreshAds = 0;
  std::int32_t CountAdsQuest = 0;
  double TimeRefreshQuestAds = 0;
  std::int32_t AdsQuestLevel = 0;
  std::int32_t AdsQuestCapacity = 10;
  std::int32_t AdsQuestFinished = 0;
  std::int32_t IAPCounter = 0;
  RewardedPlacement CurrentPlacement = RewardedPlacement::Money;
  std::int32_t bShowTutorialUpgrade = 0;
  std::int32_t bShowTutorialAdsCoinShop = 0;
  // The ad-mediation SDK's application key: 8 lowercase hexadecimal characters.
  std::string AdAppKey = "7e1fa02c";

  // Game events, in subscription order.
  SubscriptionId SubscribeGameEvent(GameEventDelegate d) { return OnGameEvent.Subscribe(std::move(d)); }
  void UnsubscribeGameEvent(SubscriptionId id) { OnGameEvent.Unsubscribe(id); }

  // An absence paid for (the catch-up at load, or after more than 90 seconds without
  // frames): its seconds and what the bank took in meanwhile, so the player hears of it.
  Event<float, float> OnAbsencePaid;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Crystal-reward videos granted each period.
  static constexpr std::int32_t kEmeraldAdsPerPeriod = 5;

  // Level progression and economy.
  // The highest player level: the last enemy level whose numbers (hit points, armour,
  // regeneration, worth, income) are finite floats. A kill there raises the level no
  // further, since the next enemy would pay infinite money.
  static std::int32_t HighestReachableLvl();
  float GetMaxTemperature() const;
  float GetHeatResistance() const;
  bool IsCanBuy(float Price) const;
  bool TryBuy(float Price);
  void GetMoneyFromBank();
  void ProcessEnemyDeath(EnemyScript& Enemy);
  void OverHeating();

  // Persistence. Every GameSave ends by raising OnSaveOutcome with whether the store
  // took it; a save that fails leaves the store as it was and is tried again by the next.
  // Until the load at the controller's start has read the save, GameSave writes nothing
  // at all: the fields still hold a new game's defaults, and a game closed, hidden or
  // ended before its first frame would store them over the player's progress.
  void GameSave();
  bool SaveRead() const { return saveRead_; }
  Event<bool> OnSaveOutcome;
  void LoadAdsPerks();

  // Income estimation.
  CalculatedStats CalculationMoneyPerSec(int OppLvl) const;
  CalculatedStats CalculationMoneyPerSecWithShootingSpeed(int OppLvl, float DesireShootPerSec) const;
  CalculatedStats CalculationMoneyPerSecBestOpp() const;

  // Adverts and rewards.
  int GetCountEmeraldForAds() const;
  int GetCountAdsCoinForRewardedAds() const;
  float GetRewardValueSeconds() const;
  void GetRewardMoneyRequest();
  void PressShowAds();
  void ClaimAdsQuest();

  // Now, in milliseconds since 0001-01-01 of local time, from the engine's clock.
  double CountMilliSecondsNow() const;

  float GetInterstitialTimer() const { return InterstitialTimer; }
  float GetSmoothFrameTime() const { return SmoothFrameTime; }

 private:
  void BuildStatTable();
  void SetDescription();
  void GameLoad();
  void UpdateManyTime();
  double GetDoubleFromPrefs(const std::string& str) const;
  void UpdateIncomeMoney(float DeltaTime);
  void UpdateMiniCannons();
  void UpdateHandCooler();
  void NewLvl(int InLvl);
  void CheckTutorialUpgrade();
  void ShowTutorialUpgrade();
  void CheckTutorialAdsCoinShop();
  void ShowTutorialAdsCoinShop();
  void MediationRewardedVideoInit();
  void MediationInterstitialInit();
  void TryShowInterstitial();
  void CheckTimeRefreshAds();
  void CheckTimeQuestAds();
  void GetRewardEmeraldRequest();
  // The scene's cannon and enemy, found once and then by id (they live as long as the scene).
  CannonScript* FindCannon() const;
  EnemyScript* FindEnemy() const;

  Event<TypeEvent, const std::string&> OnGameEvent;
  float InterstitialTimer = 0;
  float SmoothFrameTime = 0.02f;
  float TimeToSave = 3;
  std::vector<std::unique_ptr<OneStat>> ownedStats_;
  std::vector<std::function<void()>> adSubscriptions_;
  mutable std::uint64_t cannonObject_ = 0;
  mutable std::uint64_t enemyObject_ = 0;  // undo the SDK subscriptions
  // The enemy numbers the income estimate scans, kept between estimates.
  mutable OpponentTable opponents_;
  // HighestReachableLvl under the balance scale it was found for: a kill asks for it, and
  // finding it runs the enemy formulas over every level.
  std::int32_t KnownHighestReachableLvl();
  std::int32_t highest_ = 0;
  float highestScale_ = 0;
  bool highestKnown_ = false;
  bool saveRead_ = false;
};
