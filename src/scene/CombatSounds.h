// CombatSounds: the sounds of the fight that no game component plays itself: a shot
// whenever the cannon fires and a thud whenever a projectile hits the enemy, both
// silent while the player has switched the sound off.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

class AudioSource;
class CannonScript;
class EnemyScript;

class CombatSounds : public Behaviour<CombatSounds> {
 public:
  CannonScript* Cannon = nullptr;
  EnemyScript* Enemy = nullptr;
  AudioSource* ShotSound = nullptr;
  AudioSource* HitSound = nullptr;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static bool SoundOn();
  float lastElapsed_ = 0;
  SubscriptionId hitSubscription_ = 0;
};
