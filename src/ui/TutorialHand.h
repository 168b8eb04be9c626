// TutorialHand: a pointing hand that swings down to the top edge of the HUD element it
// points at, from a place just above it.
#pragma once

#include "platform/Component.h"
#include "platform/Vector3.h"

class GameObject;

class TutorialHand : public Behaviour<TutorialHand> {
 public:
  GameObject* Target = nullptr;
  float Speed = 1;  // radians per second of the swing
  // Where along its target's top edge the finger comes down, in the target's widths from
  // its middle (negative: to the left), to keep clear of a neighbour on one side.
  float Lean = 0;
  Vector3 StartPos;
  float ElapsedTime = 0;

  void Start() override;
  void Update() override;
};
