// PulsatingScript: makes any scene object pulse gently in size.
#pragma once

#include "platform/Component.h"

class PulsatingScript : public Behaviour<PulsatingScript> {
 public:
  float Speed = 3;         // radians of the pulse per second
  float ScaleDiff = 0.1f;  // the largest change of scale either way

  void Update() override;

 private:
  float ElapsedTime = 0;
};
