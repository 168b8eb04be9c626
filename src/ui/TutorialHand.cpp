// The swing: a = sin(t * Speed) / 2 + 1/2 of the way from the start to the target.
#include "ui/TutorialHand.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "ui/ElementCentre.h"

void TutorialHand::Start() { StartPos = transform().position(); }

void TutorialHand::Update() {
  ElapsedTime += engine().time.deltaTime;
  if (!Target || Target->IsDestroyed()) return;
  const float a = std::sin(ElapsedTime * Speed) * 0.5f + 0.5f;
  transform().SetPosition(StartPos + (ElementCentre(*Target) - StartPos) * a);
}
