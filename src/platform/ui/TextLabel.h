// TextLabel: a UI text element. The game writes `text`; the renderer draws it.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Vector3.h"

class TextLabel : public Behaviour<TextLabel> {
 public:
  enum class Alignment { Left, Center, Right };

  std::string text;
  float fontSize = 36;
  Color color = Color::White();
  Alignment alignment = Alignment::Center;
  bool bold = false;
};
