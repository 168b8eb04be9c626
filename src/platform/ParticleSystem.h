// ParticleSystem: a small emitter. Play starts emission, Stop ends it (particles already
// out live their lifetime). The simulation runs each frame; the renderer draws particles.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Vector3.h"

class ParticleSystem : public Behaviour<ParticleSystem> {
 public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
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
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }

  void Awake() override;
  void Update() override;

 private:
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float toEmit_ = 0;
};
