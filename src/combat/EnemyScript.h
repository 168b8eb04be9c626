// EnemyScript: the one enemy on the scene. It holds its level, hit points and stats,
// turns special projectiles into timed effects, bounces projectiles off its rubber shell,
// takes damage less armour, regenerates, dies and comes back at the same level.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Vector3.h"

class GameObject;
class OneStat;
class PlayerController;
class ProjectileScript;
class ResizeNotifier;
class VisualEnemyScript;

// The six numbers of an enemy level, copied by value.
struct EnemyStats {
  float Regen = 0;       // hit points per second
  float Armor = 0;       // subtracted from every hit
  float Wotrh = 0;       // money paid for a kill
  float Income = 0;      // money per second added for a kill
  float ChanceMiss = 0;  // percent of the main cannon's shots that miss
  float ChanceGum = 0;   // percent of projectiles the shell bounces off
};

class EnemyScript : public Behaviour<EnemyScript> {
 public:
  using RestartDelegate = Event<>::Handler;
  using DeathDelegate = Event<EnemyScript&>::Handler;
  using HitDelegate = Event<const Vector3&, float, bool>::Handler;

  EnemyScript() = default;
  // A clone is a fresh enemy: its subscriptions and its hook on the money stat stay behind.
  EnemyScript(const EnemyScript& other);

  GameObject* LetterLeft = nullptr;
  GameObject* LetterRight = nullptr;
  VisualEnemyScript* Visual = nullptr;
  // 1 from construction, so a restart that comes before the start step (the controller's
  // catch-up) already sets up a real level.
  std::int32_t Lvl = 1;
  double HitPoints = 0;
  double MaxHitPoints = 0;
  EnemyStats BaseStats;
  EnemyStats ModifyStats;
  float RemainingTimeAced = -1;
  float RemainingTimeUnGum = -1;
  float RemainingTimeShiner = -1;

  SubscriptionId SubscribeRestart(RestartDelegate d) { return OnRestart.Subscribe(std::move(d)); }
  void UnsubscribeRestart(SubscriptionId id) { OnRestart.Unsubscribe(id); }
  SubscriptionId SubscribeDeath(DeathDelegate d) { return OnDeath.Subscribe(std::move(d)); }
  void UnsubscribeDeath(SubscriptionId id) { OnDeath.Unsubscribe(id); }
  SubscriptionId SubscribeHit(HitDelegate d) { return OnHit.Subscribe(std::move(d)); }
  void UnsubscribeHit(SubscriptionId id) { OnHit.Unsubscribe(id); }

  bool IsCanGoOnPrevLvl() const;
  void PrevLvl();
  bool IsCanGoOnNextLvl() const;
  void NextLvl();
  static std::string GetTextFromLvl(int Lvl);

  // Sets the enemy up for level L; the field Lvl is the caller's to set first.
  void Restart(int L);
  // A projectile touched the enemy: true if it hit, false if the shell bounced it off.
  bool TryHit(ProjectileScript& Bullet);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  const Vector3& GetDefaultScale() const { return DefaultScale; }

 private:
  void UpdateStats();
  void UpdateModifiers();
  void ResetModifiers();
  void CalculateIncome();
  void UpdateScaleWIthStart();
  void Hit(ProjectileScript& Bullet);
  void Death();
  void KeepIncomeHook();
  void DropIncomeHook();
  void Refit();

  Event<> OnRestart;
  Event<EnemyScript&> OnDeath;
  Event<const Vector3&, float, bool> OnHit;
  PlayerController* PC = nullptr;
  Vector3 DefaultScale = Vector3::One();
  float RemainingAnimationTime = 0;

  // The money stat our CalculateIncome hangs on, so a restart never adds a second hook.
  OneStat* incomeHookStat_ = nullptr;
  SubscriptionId incomeHook_ = 0;
  // The canvas our sizer fits us to: a new screen refits us, and the grow-in must then
  // aim at the new size, not the one fitted at the last restart.
  ResizeNotifier* resizeNotifier_ = nullptr;
  SubscriptionId resize_ = 0;
};
