// CannonScript: the player's main cannon. A tap fires a volley of a normal or critical
// projectile plus chance-rolled specials, extra cores and an AdsCoin; every firing heats
// the cannon, a fan cools it towards 20 °C, and a tap at the maximum overheats it.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Vector3.h"

class Animation;
class AudioSource;
class GameObject;
class ParticleSystem;
class PlayerController;
class ProjectileScript;

class CannonScript : public Behaviour<CannonScript> {
 public:
  // Templates, instantiated per shot.
  ProjectileScript* ProjectileSimple = nullptr;
  ProjectileScript* ProjectileShrapnel = nullptr;
  ProjectileScript* ProjectileAced = nullptr;
  ProjectileScript* ProjectileCold = nullptr;
  ProjectileScript* ProjectileUnGum = nullptr;
  ProjectileScript* ProjectileShiner = nullptr;
  ProjectileScript* ProjectileCritical = nullptr;
  GameObject* MiniCannonSpawn = nullptr;
  GameObject* BulletEmmiter = nullptr;  // the muzzle; the cannon's own place without it
  GameObject* FireSystem = nullptr;
  ParticleSystem* Smoke = nullptr;
  float CurrentTemperature = 0;  // °C
  float OverheatingTime = 0;     // seconds; overheated while above 0
  float CurrentNitro = 200;      // ml
  // Taps that reached the cannon, fired or not: a tap that did not was caught by something
  // over it (the headless summary counts those).
  std::int32_t TapsTaken = 0;

 private:
  PlayerController* My = nullptr;

 public:
  GameObject* HitReactionText = nullptr;
  float ElapsedTimeFromLastFire = 0;

  // Restarted by every firing tap and played on overheating; the cannon object's own
  // components unless the scene gives others.
  Animation* CannonAnimation = nullptr;
  AudioSource* CannonSound = nullptr;

  void OnCannonTap();
  void Fire();
  void Shoot();
  // Passive cooling and nitro refill over DeltaTime seconds; 0 means this frame's time.
  void TemperatureUpdate(float DeltaTime);
  void NitroUpdate(float DeltaTime);
  // Spends nitro for DeltaTime seconds; true while some is left.
  bool UseNitro(float DeltaTime);
  // Lowers the temperature by -DeltaTemperature, not below 0 °C; returns the change made.
  float ForceCooling(float DeltaTemperature);
  float GetCurrentTemperature() const { return CurrentTemperature; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnMouseDown() override;

 private:
  float GetTemperatureSpeed() const;
  void OverHeating();
  void EndOverHeating();
  void NormalTime();
  ProjectileScript* CreateProjectileWithObject(ProjectileScript* Template);
  void SetProjectileParams(ProjectileScript& Projectile);
  bool TestCriticalShoot();
  bool TestColdShoot();
  bool TestAcedShoot();
  bool TestUnGumShoot();
  bool TestShinerShoot();
  bool TestAdsProjectileShoot();
  bool TestTripleFileShoot();
  bool TestBulletMiss();
  bool TestEffectChance(float Chance);
  float GetBaseDamage() const;
  float GetFinalDamage() const;
  void PlayAnimation();
};
