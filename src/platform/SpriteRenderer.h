// SpriteRenderer: draws a sprite (an image loaded by resource path, or drawn by our own
// art code under that path) at its object's transform, tinted, in sorting order.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Vector3.h"

class SpriteRenderer : public Behaviour<SpriteRenderer> {
 public:
  std::string sprite;        // resource path of the image
  Color color = Color::White();
  int sortingOrder = 0;      // higher draws later (on top)
  Vector3 size{1, 1, 0};     // world units at scale 1
  bool flipX = false;
};
