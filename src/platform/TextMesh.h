// TextMesh: a text drawn in the world (not on a UI layer), at its object's transform.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Vector3.h"

class TextMesh : public Behaviour<TextMesh> {
 public:
  std::string text;
  Color color = Color::White();
  float characterSize = 0.5f;  // world units of the text's height
  int sortingOrder = 10;
};
