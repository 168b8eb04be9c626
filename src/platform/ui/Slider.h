// Slider: shows a value from 0 to 1.
#pragma once

#include <algorithm>

#include "platform/Component.h"

class Slider : public Behaviour<Slider> {
 public:
  float value() const { return value_; }
  void SetValue(float v) { value_ = std::clamp(v, 0.0f, 1.0f); }

 private:
  float value_ = 0;
};
