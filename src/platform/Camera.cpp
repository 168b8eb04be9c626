/*
 * Converts between screen pixels and world units, flipping y because pixels count downwards.
 */
#include "platform/Camera.h"

#include "platform/GameObject.h"

float Camera::WorldPerPixel(const Screen& screen) const {
  // With orthographicSize 10 and a height of 1000 pixels, 20 / 1000 gives 0.02 units per pixel.
  return screen.height > 0 ? orthographicSize * 2 / static_cast<float>(screen.height) : 0;
}

Vector3 Camera::ScreenToWorldPoint(const Screen& screen, float px, float py) const {
  const float k = WorldPerPixel(screen);
  const Vector3 c = transform().position();
  return {c.x + (px - screen.width * 0.5f) * k, c.y - (py - screen.height * 0.5f) * k, 0};
}

Vector3 Camera::WorldToScreenPoint(const Screen& screen, const Vector3& world) const {
  const float k = WorldPerPixel(screen);
  const Vector3 c = transform().position();
  // A zero scale would make the divisions below meaningless.
  if (k == 0) return {};
  return {(world.x - c.x) / k + screen.width * 0.5f, screen.height * 0.5f - (world.y - c.y) / k, world.z};
}
