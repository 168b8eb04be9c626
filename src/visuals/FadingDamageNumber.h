// FadingDamageNumber: the floating damage number of the classic enemy. It rises, fades to
// 0.4 opacity over its lifetime and then removes itself, so numbers never pile up.
#pragma once

#include "platform/Component.h"

class TextLabel;

class FadingDamageNumber : public Behaviour<FadingDamageNumber> {
 public:
  float Speed = 1.5f;     // world units per second, upwards
  float LifeTime = 0.8f;  // seconds

  void Start() override;
  void Update() override;

 private:
  TextLabel* label_ = nullptr;
  float startAlpha_ = 1;
  float total_ = 0;
};
