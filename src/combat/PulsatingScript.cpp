// The pulse: a sine of elapsed time around scale 1.
#include "combat/PulsatingScript.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

void PulsatingScript::Update() {
  ElapsedTime += engine().time.deltaTime;
  const float s = 1 + ScaleDiff * std::sin(ElapsedTime * Speed);
  transform().SetLocalScale({s, s, s});
}
