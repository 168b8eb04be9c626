// UISparkle: one twinkle of the burst that greets a purchase: it flies out from where it
// was placed, slows, shrinks and fades, then removes itself. With reduced motion it stays
// where it was placed and only fades.
#pragma once

#include "platform/Component.h"
#include "platform/Vector3.h"

class UISparkle : public Behaviour<UISparkle> {
 public:
  Vector3 Velocity;      // world units per second, set by whoever spawns it
  float LifeTime = 0.7f;  // seconds of unscaled time: a purchase made in a paused game still sparkles

  void Start() override;
  void Update() override;

 private:
  float elapsed_ = 0;
  float startAlpha_ = 1;
};
