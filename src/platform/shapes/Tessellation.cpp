// Adaptive flattening of quadratic segments into polylines.
#include "platform/shapes/Tessellation.h"

#include <cmath>

namespace {
constexpr float kFinestTolerance = 1.0f / 65536;
constexpr float kCoarsestTolerance = 1024;
}  // namespace

std::int32_t StepsFor(const QuadraticSegment& s, float tolerance) {
  const Vector3 bend = s.start - s.control * 2 + s.end;
  const float t = tolerance > kFinestTolerance ? tolerance : kFinestTolerance;
  const double steps = std::ceil(std::sqrt(static_cast<double>(bend.Magnitude()) / (4.0 * t)));
  if (!(steps >= 1)) return 1;  // also a NaN control point: one chord, never a loop of NaNs
  return steps > kMaxStepsPerSegment ? kMaxStepsPerSegment : static_cast<std::int32_t>(steps);
}

void FlattenQuadratic(const QuadraticSegment& segment, float tolerance, std::vector<Vector3>& out) {
  const std::int32_t n = StepsFor(segment, tolerance);
  for (std::int32_t i = 1; i < n; ++i) {
    const Vector3 p = segment.PointAt(static_cast<float>(i) / static_cast<float>(n));
    if (out.empty() || !(out.back() == p)) out.push_back(p);
  }
  // The end exactly, not a rounded PointAt(1): joined segments must meet.
  if (out.empty() || !(out.back() == segment.end)) out.push_back(segment.end);
}

Polyline TessellatePath(const ShapePath& path, float tolerance) {
  Polyline line;
  line.closed = path.closed;
  for (const QuadraticSegment& s : path.segments) {
    if (line.points.empty() || !(line.points.back() == s.start)) line.points.push_back(s.start);
    FlattenQuadratic(s, tolerance, line.points);
  }
  // A closed path that came back to its first point needs no repeated last point.
  if (line.closed && line.points.size() > 1 && line.points.back() == line.points.front()) line.points.pop_back();
  return line;
}

float RoundTolerance(float tolerance) {
  if (!(tolerance > kFinestTolerance)) return kFinestTolerance;
  if (tolerance >= kCoarsestTolerance) return kCoarsestTolerance;
  int exponent = 0;
  std::frexp(tolerance, &exponent);  // tolerance = m * 2^exponent with m in [0.5, 1)
  return std::ldexp(1.0f, exponent - 1);
}
