// The wing swing of the dragon.
#include "visuals/WingFlap.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

void WingFlap::Update() {
  phase_ += engine().time.deltaTime;
  constexpr float kTwoPi = 6.28318530718f;
  // The phase times the flap rate gives whole cycles. At the default 1.6 flaps per second a cycle
  // lasts 0.625 s, so about 0.156 s in, a quarter cycle, the swing reaches 12 degrees.
  const float swing = AmplitudeDegrees * std::sin(phase_ * FlapsPerSecond * kTwoPi);
  for (const Wing& w : Wings)
    if (w.Obj) w.Obj->transform().SetLocalEulerAngles({0, 0, swing * w.Side});
}

void WingFlap::OnDisable() {
  for (const Wing& w : Wings)
    if (w.Obj) w.Obj->transform().SetLocalEulerAngles({0, 0, 0});
}

void WingFlap::RemapReferences(const CloneMap& map) {
  for (Wing& w : Wings) w.Obj = map.Map(w.Obj);
}
