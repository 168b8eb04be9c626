// Slider input: a screen point along the bar becomes its value.
#include "platform/ui/Slider.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

void Slider::SetFillRect(RectTransform* fill) {
  if (fill == fillRect_) return;
  fillRect_ = fill;
  LayoutInputsChanged();
}

void Slider::SetDirection(Direction direction) {
  if (direction == direction_) return;
  direction_ = direction;
  LayoutInputsChanged();
}

void Slider::SetValue(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  if (v == value_) return;
  value_ = v;
  if (fillRect_) LayoutInputsChanged();
  onValueChanged.Invoke(value_);
}

void Slider::SetValueFromScreenPoint(float px, float py) {
  // The track is the fill rectangle's parent when there is one, else the slider itself.
  const RectTransform* track = fillRect_ && fillRect_->parentRect() ? fillRect_->parentRect() : RectTransform::Of(gameObject());
  if (!track) return;
  const Rect& r = track->screenRect();
  float t = 0;
  switch (direction_) {
    case Direction::LeftToRight: t = r.width > 0 ? (px - r.x) / r.width : 0; break;
    case Direction::RightToLeft: t = r.width > 0 ? (r.x + r.width - px) / r.width : 0; break;
    case Direction::BottomToTop: t = r.height > 0 ? (r.y + r.height - py) / r.height : 0; break;
    case Direction::TopToBottom: t = r.height > 0 ? (py - r.y) / r.height : 0; break;
  }
  SetValue(t);
}

void Slider::RemapReferences(const CloneMap& map) { fillRect_ = map.Map(fillRect_); }
