// Projectile throws, flight, lifetime, and the hit-or-bounce contact with the enemy.
#include "combat/ProjectileScript.h"

#include <algorithm>
#include <cmath>

#include "combat/EnemyScript.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"

bool ProjectileScript::EnemyPosition(Vector3& out) const {
  const EnemyScript* enemy = scene().FindObjectOfType<EnemyScript>();
  if (!enemy) return false;
  out = enemy->transform().position();
  return true;
}

void ProjectileScript::SetRandomNormalSpeed() {
  Random& random = engine().random;
  const float rx = random.Range(-0.5f, 0.5f);
  const float ry = random.Range(-0.5f, 0.5f);
  const float vx = random.Range(10, 20);
  Vector3 enemy;
  if (!EnemyPosition(enemy)) {
    SetSlowSpeed();  // nothing to aim at
    return;
  }
  ThrowAt(enemy + Vector3(rx, ry, 0), vx);
}

void ProjectileScript::ThrowAt(const Vector3& target, float vx) {
  const Vector3 own = transform().position();
  const float t = (target.x - own.x) / vx;
  if (t == 0 || !std::isfinite(t)) {
    // No flight time to solve for: a target straight above or below the muzzle. Throw
    // straight up to one unit above the target, so the shot falls back through it.
    const float rise = std::max(target.y - own.y, 0.0f) + 1;
    Speed = {0, std::sqrt(2 * Gravity * rise), 0};
    return;
  }
  const float vy = -((own.y - target.y) + t * t * (-15.0f) * 0.5f) / t;
  Speed = {vx, vy, 0};
}

void ProjectileScript::SetSpeedWithY(float Y) {
  Random& random = engine().random;
  const float rx = random.Range(-0.5f, 0.5f);
  const float ry = random.Range(-0.5f, 0.5f);
  Vector3 enemy;
  if (!EnemyPosition(enemy)) {
    SetSlowSpeed();
    return;
  }
  // A target above the apex has no fall time; such a shot is thrown the aimed way.
  if (!LobAt(enemy + Vector3(rx, ry, 0), Y)) SetRandomNormalSpeed();
}

bool ProjectileScript::LobAt(const Vector3& target, float Y) {
  const Vector3 own = transform().position();
  const float tUp = Y / 15.0f;
  const float h = Y * 0.5f * tUp + own.y - target.y;
  if (!(h >= 0)) return false;
  const float tDown = std::sqrt(2 * h / 15.0f);
  const float flight = tUp + tDown;
  if (!(flight > 0)) return false;
  Speed = {(target.x - own.x) / flight, Y, 0};
  return true;
}

void ProjectileScript::SetMissSpeed() {
  bMissed = true;
  Random& random = engine().random;
  const float vx = random.Range(7, 8);
  const float vy = random.Range(3, 5);
  Speed = {vx, vy, 0};
}

void ProjectileScript::SetSlowSpeed() { Speed = {4, 5, 0}; }

void ProjectileScript::Start() { bDamageable = true; }

void ProjectileScript::Update() {
  const float dt = engine().time.deltaTime;
  Speed.y -= 15.0f * dt;
  transform().Translate(Speed * dt);
  RemainingLive -= dt;
  if (RemainingLive < 0) scene().Destroy(gameObject());
}

void ProjectileScript::OnTriggerEnter(Collider& other) {
  if (!bDamageable) return;
  EnemyScript* enemy = other.gameObject().GetComponent<EnemyScript>();
  if (!enemy) return;
  if (enemy->TryHit(*this)) {
    bDamageable = false;  // gone at the end of the frame; no second hit meanwhile
    if (RefTrail && !RefTrail->IsDestroyed()) {
      // The trail outlives the projectile and fades out on its own.
      RefTrail->transform().SetParent(nullptr, true);
      RefTrail->transform().SetLocalScale({0.6f, 0.6f, 0.6f});
      scene().Destroy(*RefTrail, 4);
      if (ParticleSystem* particles = RefTrail->GetComponent<ParticleSystem>()) particles->Stop();
    }
    scene().Destroy(gameObject());
    return;
  }
  bDamageable = false;
  const Vector3 n = (transform().position() - other.transform().position()).Normalized();
  Speed += n * std::sqrt(Speed.x * Speed.x + Speed.y * Speed.y) * BounceKoef;
}

void ProjectileScript::RemapReferences(const CloneMap& map) { RefTrail = map.Map(RefTrail); }
