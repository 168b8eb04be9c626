// Slider: shows a value from 0 to 1, as a bar that fills in one direction. With a fill
// rectangle it drives that rectangle's anchors; when interactable, a press or drag on it
// sets the value.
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
        fillRect(other.fillRect),
        direction(other.direction),
        interactable(other.interactable),
        value_(other.value_) {}

  // Stretched by the layout from the start edge to the value; null: the renderer draws a
  // plain bar over the slider's own rectangle.
  RectTransform* fillRect = nullptr;
  Direction direction = Direction::LeftToRight;
  // Every slider of the game is a gauge, so pointer input is opt-in.
  bool interactable = false;
  Event<float> onValueChanged;  // only when the value really changes

  float value() const { return value_; }
  void SetValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value_) return;
    value_ = v;
    onValueChanged.Invoke(value_);
  }

  // The value under a screen pixel, for a press or drag on an interactable slider.
  void SetValueFromScreenPoint(float px, float py);

  void RemapReferences(const CloneMap& map) override;

 private:
  float value_ = 0;
};
