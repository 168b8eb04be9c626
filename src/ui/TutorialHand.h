// TutorialHand: a pointing hand that swings between its place and the middle of the HUD
// element it points at.
#pragma once

#include "platform/Component.h"
#include "platform/Vector3.h"

class GameObject;

class TutorialHand : public Behaviour<TutorialHand> {
 public:
  GameObject* Target = nullptr;
  float Speed = 1;  // radians per second of the swing
  Vector3 StartPos;
  float ElapsedTime = 0;

  void Start() override;
  void Update() override;
};
