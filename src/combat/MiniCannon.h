// MiniCannon: a small cannon that fires at the enemy on its own at the rate of a stat,
// with criticals once that stat is bought. Hidden until the controller activates it.
#pragma once

#include "platform/Component.h"

class Animation;
class GameObject;
class PlayerController;
class ProjectileScript;

class MiniCannon : public Behaviour<MiniCannon> {
 public:
  ProjectileScript* ProjectileSimple = nullptr;  // template

 private:
  PlayerController* PC = nullptr;
  float RemainingCooldown = 0;

 public:
  GameObject* BulletEmmiter = nullptr;  // the muzzle; the mini-cannon's own place without it
  float AmplifyDamageModifier = 1;
  // Restarted by every shot; the object's own animation unless the scene gives another.
  Animation* CannonAnimation = nullptr;

  float GetBaseDamage() const;
  float GetRemainingCooldown() const { return RemainingCooldown; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool TestCriticalShoot();
  void Fire();
  void PlayAnimation();
};
