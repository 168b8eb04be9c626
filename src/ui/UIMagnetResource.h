// UIMagnetResource: a resource icon that bursts out in a random direction, slows down and,
// after its start time, is pulled into its HUD counter, where it disappears.
#pragma once

#include "platform/Component.h"
#include "platform/Vector3.h"

class GameObject;

class UIMagnetResource : public Behaviour<UIMagnetResource> {
 public:
  GameObject* Target = nullptr;
  Vector3 Speed;  // world units per second
  Vector3 StartPos;
  float ElapsedTime = 0;
  float StartTime = 0.6f;

  void Start() override;
  void Update() override;
};
