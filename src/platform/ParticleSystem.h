// ParticleSystem: a small emitter. Play starts emission, Stop ends it (particles already
// out live their lifetime). A particle is kept as it was emitted (where, how fast, when);
// where it is now follows from its age under the system's gravity, worked out by whoever
// asks (the renderer), so a frame costs the particles emitted and expired, not all of them.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/Component.h"
#include "platform/Vector3.h"

class ParticleSystem : public Behaviour<ParticleSystem> {
 public:
  struct Particle {
    Vector3 position;  // where it was emitted
    Vector3 velocity;  // its velocity then
    double born = 0;   // the system's clock at its emission
    float lifetime = 1;
  };

  float emissionRate = 20;  // particles per second while emitting
  float lifetime = 1;
  float speed = 1;
  float spreadDegrees = 30;
  Vector3 direction{0, 1, 0};
  float gravity = 0;        // world units per second squared, downwards
  float size = 0.2f;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  bool playOnAwake = false;
  int maxParticles = 200;   // a hard bound: the effect never grows past it

  void Play();
  void Stop();
  bool isEmitting() const { return emitting_; }
  bool isPlaying() const { return emitting_ || start_ < particles_.size(); }
  // The live particles, oldest first.
  std::span<const Particle> particles() const { return {particles_.data() + start_, particles_.size() - start_}; }
  // Seconds of scaled game time since the particle's emission, and where that has taken it.
  float AgeOf(const Particle& p) const { return static_cast<float>(clock_ - p.born); }
  Vector3 PositionOf(const Particle& p) const;

  void Awake() override;
  void Update() override;

 private:
  void Emit();

  // The live ones from start_ on: particles that share a lifetime go oldest first, so those
  // that expire are dropped by moving start_, and the storage is tidied now and then
  // instead of every survivor moving down every frame.
  std::vector<Particle> particles_;
  std::size_t start_ = 0;
  bool mixedLifetimes_ = false;  // emitted under another lifetime than the last: any may go first
  double clock_ = 0;             // scaled game seconds this system has run
  bool emitting_ = false;
  float toEmit_ = 0;
  // atan2 of the direction, worked out again only when the direction changes.
  Vector3 angleOf_{0, 0, 0};
  float angle_ = 0;
  bool angleKnown_ = false;
};
