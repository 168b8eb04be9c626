// Element centres from the last layout pass.
#include "ui/ElementCentre.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

// Averages the world corners because a rectangle's position is its pivot, which can lie away from
// the middle.
Vector3 ElementCentre(const GameObject& element) {
  const RectTransform* rt = RectTransform::Of(element);
  if (!rt) return element.transform().position();
  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
}
