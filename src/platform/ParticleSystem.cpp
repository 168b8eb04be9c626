#include "platform/ParticleSystem.h"

#include <cmath>

#include "platform/Engine.h"

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() { emitting_ = true; }

void ParticleSystem::Stop() {
  emitting_ = false;
  toEmit_ = 0;
}

void ParticleSystem::Update() {
  const float dt = engine().time.deltaTime;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_) return;
  toEmit_ += emissionRate * dt;
  const Vector3 origin = transform().position();
  const float baseAngle = std::atan2(direction.y, direction.x);
  while (toEmit_ >= 1 && static_cast<int>(particles_.size()) < maxParticles) {
    toEmit_ -= 1;
    const float a = baseAngle + engine().random.Range(-spreadDegrees, spreadDegrees) * 3.14159265f / 180.0f;
    particles_.push_back({origin, Vector3{std::cos(a), std::sin(a), 0} * speed, 0, lifetime});
  }
  if (toEmit_ > 1) toEmit_ = 1;
}
