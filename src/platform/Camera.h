// Camera: an orthographic view of the x-y plane. orthographicSize is half the visible
// height in world units; the width follows the screen's aspect.
#pragma once

#include "platform/Component.h"
#include "platform/Screen.h"
#include "platform/Vector3.h"

class Camera : public Behaviour<Camera> {
 public:
  float orthographicSize = 10;
  Color backgroundColor{0.08f, 0.09f, 0.14f, 1};

  // Screen pixels (y downwards) to the world plane z = 0, and back.
  Vector3 ScreenToWorldPoint(const Screen& screen, float px, float py) const;
  Vector3 WorldToScreenPoint(const Screen& screen, const Vector3& world) const;
  // World units per pixel.
  float WorldPerPixel(const Screen& screen) const;
};
