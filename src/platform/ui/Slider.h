// Slider: shows a value from 0 to 1, as a bar that fills in one direction. With a fill
// rectangle the layout drives that rectangle's anchors (a new value, direction or fill
// marks the slider for the next pass); when interactable, a press or drag on it sets the
// value.
#pragma once

#include <algorithm>

#include "platform/Component.h"
#include "platform/Event.h"

class RectTransform;

class Slider : public Behaviour<Slider> {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Slider() = default;
  // A clone keeps the value and settings, not the listeners.
  Slider(const Slider& other)
      : Behaviour<Slider>(other),
        interactable(other.interactable),
        fillRect_(other.fillRect_),
        direction_(other.direction_),
        value_(other.value_) {}

  // Stretched by the layout from the start edge to the value; null: the renderer draws a
  // plain bar over the slider's own rectangle. The fill is normally the slider's child,
  // placed right after it; a fill elsewhere in the tree follows one pass later.
  RectTransform* fillRect() const { return fillRect_; }
  void SetFillRect(RectTransform* fill);
  Direction direction() const { return direction_; }
  void SetDirection(Direction direction);
  // Every slider of the game is a gauge, so pointer input is opt-in.
  bool interactable = false;
  Event<float> onValueChanged;  // only when the value really changes

  float value() const { return value_; }
  // A new value moves the fill at the next layout pass.
  void SetValue(float v);

  // The value under a screen pixel, for a press or drag on an interactable slider.
  void SetValueFromScreenPoint(float px, float py);

  void RemapReferences(const CloneMap& map) override;

 private:
  RectTransform* fillRect_ = nullptr;
  Direction direction_ = Direction::LeftToRight;
  float value_ = 0;
};
