// ProjectileScript: a shot of the main cannon or of a mini-cannon. It flies a ballistic
// path under its own gravity, asks the enemy on contact whether it hits, bounces off the
// rubber shell harmlessly, and removes itself after 4 seconds.
#pragma once

#include "platform/Component.h"
#include "platform/Vector3.h"

class GameObject;

class ProjectileScript : public Behaviour<ProjectileScript> {
 public:
  static constexpr float Gravity = 15;  // units per second squared, downwards
  static constexpr float BounceKoef = 1.3f;

  GameObject* RefTrail = nullptr;  // a child of the projectile, or absent
  double Damage = 0;

 private:
  float RemainingLive = 4;

 public:
  bool bIsCritical = false;
  bool bIsAced = false;
  bool bIsShrapnel = false;
  bool bIsCold = false;
  bool bIsUngum = false;
  bool bIsShiner = false;

 private:
  Vector3 Speed;
  bool bDamageable = false;
  bool bMissed = false;

 public:
  // Aimed throw at the enemy, a little off its centre.
  void SetRandomNormalSpeed();
  // High lob at the enemy starting upwards at Y units per second.
  void SetSpeedWithY(float Y);
  // Falls short of the enemy; marks the projectile as missed.
  void SetMissSpeed();
  void SetSlowSpeed();
  bool IsMissed() const { return bMissed; }

  // The throws without their random draws, for a known target point. ThrowAt passes
  // through the target after a flight of (target.x - own.x) / vx seconds; LobAt returns
  // false, and leaves the speed alone, when the target lies above the lob's apex.
  void ThrowAt(const Vector3& target, float vx);
  bool LobAt(const Vector3& target, float Y);

  const Vector3& GetSpeed() const { return Speed; }
  float GetRemainingLive() const { return RemainingLive; }
  bool IsDamageable() const { return bDamageable; }

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void RemapReferences(const CloneMap& map) override;

 private:
  // Where the throws aim: the scene's enemy, or false when there is none.
  bool EnemyPosition(Vector3& out) const;
};
