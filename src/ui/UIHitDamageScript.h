// UIHitDamageScript: a fly-off text. It rises in the UI's units, fades to 0.4 opacity over
// its lifetime and then removes itself.
#pragma once

#include "platform/Component.h"

class TextLabel;

class UIHitDamageScript : public Behaviour<UIHitDamageScript> {
 public:
  float LifeTime = 1;  // seconds
  float Speed = 100;   // UI units per second

  void Start() override;
  void Update() override;

 private:
  TextLabel* label_ = nullptr;
  float startAlpha_ = 1;
  float fadeSeconds_ = 0;
  float elapsed_ = 0;
};
