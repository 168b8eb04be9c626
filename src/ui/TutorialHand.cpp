// The swing: a = sin(t * Speed) / 2 + 1/2 of the way from the start to the target; held still
// when the player asks for less motion.
#include "ui/TutorialHand.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "ui/ElementCentre.h"

void TutorialHand::Start() { StartPos = transform().position(); }

void TutorialHand::Update() {
  ElapsedTime += engine().time.deltaTime;
  if (!Target || Target->IsDestroyed()) return;
  const Vector3 target = ElementCentre(*Target);
  // Its place stays in line with the target, which the HUD may move (the bottom bar
  // re-centres when the bank's button comes).
  StartPos.x = target.x;
  // Without motion the hand rests pointing, a third of the way in.
  const float a = engine().accessibility.reduceMotion ? 0.35f : std::sin(ElapsedTime * Speed) * 0.5f + 0.5f;
  transform().SetPosition(StartPos + (target - StartPos) * a);
}
