// WingFlap: the dragon's wing animation. While enabled it swings each wing about its own
// pivot, the left and right ones mirrored; disabled, it puts them back at rest.
#pragma once

#include <vector>

#include "platform/Component.h"

class GameObject;

class WingFlap : public Behaviour<WingFlap> {
 public:
  struct Wing {
    GameObject* Obj = nullptr;
    float Side = 1;  // +1 swings counter-clockwise on the up-stroke, -1 the mirror image
  };

  std::vector<Wing> Wings;
  float AmplitudeDegrees = 12;
  float FlapsPerSecond = 1.6f;

  void Update() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  float phase_ = 0;  // seconds of flapping, so a re-enabled animation resumes smoothly
};
