// Slider input: a screen point along the bar becomes its value.
#include "platform/ui/Slider.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

void Slider::SetValueFromScreenPoint(float px, float py) {
  // The track is the fill rectangle's parent when there is one, else the slider itself.
  const RectTransform* track = fillRect && fillRect->parentRect() ? fillRect->parentRect() : RectTransform::Of(gameObject());
  if (!track) return;
  const Rect& r = track->screenRect();
  float t = 0;
  switch (direction) {
    case Direction::LeftToRight: t = r.width > 0 ? (px - r.x) / r.width : 0; break;
    case Direction::RightToLeft: t = r.width > 0 ? (r.x + r.width - px) / r.width : 0; break;
    case Direction::BottomToTop: t = r.height > 0 ? (r.y + r.height - py) / r.height : 0; break;
    case Direction::TopToBottom: t = r.height > 0 ? (py - r.y) / r.height : 0; break;
  }
  SetValue(t);
}

void Slider::RemapReferences(const CloneMap& map) { fillRect = map.Map(fillRect); }
