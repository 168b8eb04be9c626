#include "scene/CombatSounds.h"

#include "combat/CannonScript.h"
#include "combat/EnemyScript.h"
#include "core/PlayerController.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"

bool CombatSounds::SoundOn() { return !PlayerController::MyPlayer || PlayerController::MyPlayer->bSoundOn; }

void CombatSounds::Start() {
  if (Cannon) lastElapsed_ = Cannon->ElapsedTimeFromLastFire;
  if (Enemy)
    hitSubscription_ = Enemy->SubscribeHit([this](const Vector3&, float, bool) {
      if (HitSound && SoundOn()) HitSound->Play();
    });
}

void CombatSounds::Update() {
  if (!Cannon) return;
  // The cannon adds the frame time to its time since the last shot every frame and every
  // volley sets it back to 0, so anything short of last + dt means it fired. (This runs
  // after the cannon's own step: the scene creates it later.)
  const float elapsed = Cannon->ElapsedTimeFromLastFire;
  if (elapsed < lastElapsed_ + engine().time.deltaTime && ShotSound && SoundOn()) ShotSound->Play();
  lastElapsed_ = elapsed;
}

void CombatSounds::OnDestroy() {
  if (Enemy && !Enemy->IsDestroyed()) Enemy->UnsubscribeHit(hitSubscription_);
}
