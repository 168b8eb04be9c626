// FlyWithGravity: lets a part knocked off the dragon fall and spin away, and removes it
// once its lifetime has passed so broken parts never pile up.
#pragma once

#include "platform/Component.h"
#include "platform/Vector3.h"

class FlyWithGravity : public Behaviour<FlyWithGravity> {
 public:
  Vector3 Speed;            // a displacement per frame, not per second
  float AngleRotation = 0;  // degrees per second
  float LifeTime = 3;       // seconds

  float GetElapsedTime() const { return ElapsedTime; }

  void Update() override;

 private:
  float ElapsedTime = 0;
};
