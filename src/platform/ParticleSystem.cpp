#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Transform.h"

namespace {

// The unit vector at an angle, to a few millionths: a particle's heading needs no more,
// and the library's sine and cosine cost a frame of thousands of trail particles more than
// their flight does. The angle is brought into [-pi, pi], folded into [-pi/2, pi/2] and
// fed to a ninth-order Taylor sine, with no division and no library call.
Vector3 Heading(float radians) {
  constexpr float kPi = 3.14159265f, kTwoPi = 6.28318531f, kHalfPi = 1.57079633f;
  auto sine = [&](float x) {
    if (!(std::fabs(x) <= 4 * kPi)) x = std::remainder(x, kTwoPi);  // far out, or not a number
    while (x > kPi) x -= kTwoPi;
    while (x < -kPi) x += kTwoPi;
    if (x > kHalfPi) x = kPi - x;
    if (x < -kHalfPi) x = -kPi - x;
    const float x2 = x * x;
    return x * (1.0f - x2 * (1.0f / 6) * (1.0f - x2 * (1.0f / 20) * (1.0f - x2 * (1.0f / 42) * (1.0f - x2 * (1.0f / 72)))));
  };
  return {sine(radians + kHalfPi), sine(radians), 0};
}

}  // namespace

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() { emitting_ = true; }

void ParticleSystem::Stop() {
  emitting_ = false;
  toEmit_ = 0;
}

Vector3 ParticleSystem::PositionOf(const Particle& p) const {
  const float t = AgeOf(p);
  return p.position + p.velocity * t - Vector3(0, 0.5f * gravity * t * t, 0);
}

void ParticleSystem::Update() {
  const float dt = engine().time.deltaTime;
  clock_ += dt;
  const std::size_t end = particles_.size();
  if (mixedLifetimes_) {
    particles_.erase(std::remove_if(particles_.begin() + static_cast<std::ptrdiff_t>(start_), particles_.end(),
                                    [this](const Particle& p) { return AgeOf(p) >= p.lifetime; }),
                     particles_.end());
  } else {
    while (start_ < end && AgeOf(particles_[start_]) >= particles_[start_].lifetime) ++start_;
  }
  if (start_ == particles_.size()) {
    particles_.clear();
    start_ = 0;
    mixedLifetimes_ = false;
  } else if (start_ > 0 && 2 * start_ >= particles_.size()) {
    particles_.erase(particles_.begin(), particles_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  if (!emitting_) return;
  toEmit_ += emissionRate * dt;
  auto room = [this] { return static_cast<int>(particles_.size() - start_) < maxParticles; };
  if (toEmit_ >= 1 && room()) Emit();
  if (toEmit_ > 1) toEmit_ = 1;
}

// Where the system is and which way it points are looked up only in a frame that emits.
void ParticleSystem::Emit() {
  const Vector3 origin = transform().position();
  if (!angleKnown_ || !(direction == angleOf_)) {
    angle_ = std::atan2(direction.y, direction.x);
    angleOf_ = direction;
    angleKnown_ = true;
  }
  const float baseAngle = angle_;
  if (particles_.capacity() == 0) {
    // Room once for what the effect holds at most (the live particles and as many dead
    // ones before they are dropped), instead of growing through doublings: a projectile's
    // trail is a new system for every shot.
    const float alive = std::min(static_cast<float>(std::max(maxParticles, 1)), std::ceil(emissionRate * lifetime) + 1);
    particles_.reserve(2 * static_cast<std::size_t>(alive > 1 ? alive : 1));
  }
  while (toEmit_ >= 1 && static_cast<int>(particles_.size() - start_) < maxParticles) {
    toEmit_ -= 1;
    const float a = baseAngle + engine().random.Range(-spreadDegrees, spreadDegrees) * 3.14159265f / 180.0f;
    if (start_ < particles_.size() && particles_.back().lifetime != lifetime) mixedLifetimes_ = true;
    particles_.push_back({origin, Heading(a) * speed, clock_, lifetime});
  }
}
