// The swing: the hand rests above its target, finger down, and comes down until the finger
// touches the target's top edge, a = sin(t * Speed) / 2 + 1/2 of the way; held still when
// the player asks for less motion. Its place is taken from the target's rectangle each
// frame, so it follows a resize, a turn or a new safe area as the target does.
#include "ui/TutorialHand.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/ElementCentre.h"

namespace {
// How far the hand swings, in its own heights.
constexpr float kSwing = 0.4f;
}  // namespace

void TutorialHand::Start() { StartPos = transform().position(); }

void TutorialHand::Update() {
  ElapsedTime += engine().time.deltaTime;
  if (!Target || Target->IsDestroyed()) return;
  const RectTransform* target = RectTransform::Of(*Target);
  const RectTransform* own = RectTransform::Of(gameObject());
  if (!target || !own) {
    // Outside the UI there is no edge to stop at: the old swing to the centre.
    const float a = engine().accessibility.reduceMotion ? 0.35f : std::sin(ElapsedTime * Speed) * 0.5f + 0.5f;
    transform().SetPosition(StartPos + (ElementCentre(*Target) - StartPos) * a);
    return;
  }
  Vector3 t[4], h[4];
  target->GetWorldCorners(t);
  own->GetWorldCorners(h);
  const float top = std::max(t[1].y, t[2].y);
  const float height = std::fabs(h[1].y - h[0].y);
  // Where the hand's centre is against where its pivot is.
  const Vector3 centre = (h[0] + h[1] + h[2] + h[3]) * 0.25f;
  const Vector3 pivot = transform().position() - centre;
  // The finger at the target's top edge: the hand never lies over what the target says
  // (a level's number, a caption), and the rest place clears it by a swing.
  const float across = (t[0].x + t[2].x) * 0.5f + Lean * std::fabs(t[2].x - t[0].x);
  const Vector3 touch{across, top + height * 0.5f, centre.z};
  StartPos = touch + Vector3{0, height * kSwing, 0};
  const float a = engine().accessibility.reduceMotion ? 0.65f : std::sin(ElapsedTime * Speed) * 0.5f + 0.5f;
  transform().SetPosition(StartPos + (touch - StartPos) * a + pivot);
}
