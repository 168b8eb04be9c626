// ShapePath: the geometry of a vector shape, as lists of quadratic curve segments each
// given by three control points, and builders for the figures the game draws.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Vector3.h"

// A quadratic Bézier segment: it leaves `start` heading for `control` and arrives at `end`.
struct QuadraticSegment {
  Vector3 start;
  Vector3 control;
  Vector3 end;

  constexpr bool operator==(const QuadraticSegment& o) const {
    return start == o.start && control == o.control && end == o.end;
  }
  Vector3 PointAt(float t) const;
  // A straight piece: the control point halfway, so the curve is the chord itself.
  static QuadraticSegment Line(const Vector3& from, const Vector3& to);
};

struct ShapePath {
  std::vector<QuadraticSegment> segments;
  // A closed path returns to its first point and is filled; an open one is only stroked.
  bool closed = false;

  bool operator==(const ShapePath& o) const { return closed == o.closed && segments == o.segments; }
};

// An ellipse of `segmentCount` (at least 4) arcs. Each arc's control point sits where the
// tangents at its two ends meet, so the curve touches the true ellipse at every joint and
// bulges out at most 0.4 % of the radius between them with the default 8 arcs.
ShapePath EllipsePath(const Vector3& center, float radiusX, float radiusY, std::int32_t segmentCount = 8);
inline ShapePath CirclePath(const Vector3& center, float radius, std::int32_t segmentCount = 8) {
  return EllipsePath(center, radius, radius, segmentCount);
}
