// Image: a UI picture or coloured rectangle, with a fill amount for bars.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Vector3.h"

class Image : public Behaviour<Image> {
 public:
  std::string sprite;
  Color color = Color::White();
  float fillAmount = 1;
  bool raycastTarget = true;  // takes pointer presses
};
