// Points on quadratic segments and the ellipse builder.
#include "platform/shapes/ShapePath.h"

#include <algorithm>
#include <cmath>

Vector3 QuadraticSegment::PointAt(float t) const {
  const float u = 1 - t;
  return start * (u * u) + control * (2 * u * t) + end * (t * t);
}

QuadraticSegment QuadraticSegment::Line(const Vector3& from, const Vector3& to) {
  return {from, (from + to) * 0.5f, to};
}

ShapePath EllipsePath(const Vector3& center, float radiusX, float radiusY, std::int32_t segmentCount) {
  const std::int32_t n = std::max<std::int32_t>(segmentCount, 4);
  constexpr double kTwoPi = 6.283185307179586;
  const double step = kTwoPi / n;
  // On the unit circle the tangents at two ends step apart meet at 1 / cos(step / 2)
  // along the bisector; stretching the circle into the ellipse keeps that true.
  const double reach = 1.0 / std::cos(step / 2);
  auto on = [&](double angle, double r) {
    return Vector3{center.x + static_cast<float>(std::cos(angle) * r * radiusX),
                   center.y + static_cast<float>(std::sin(angle) * r * radiusY), center.z};
  };
  ShapePath path;
  path.closed = true;
  path.segments.reserve(static_cast<std::size_t>(n));
  Vector3 first = on(0, 1);
  Vector3 previous = first;
  for (std::int32_t i = 0; i < n; ++i) {
    // The last arc ends exactly where the first began, so the outline has no seam.
    const Vector3 next = i + 1 == n ? first : on(step * (i + 1), 1);
    path.segments.push_back({previous, on(step * (i + 0.5), reach), next});
    previous = next;
  }
  return path;
}
