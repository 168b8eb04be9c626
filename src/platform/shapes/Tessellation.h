// Flattening a vector shape's curves into polylines, which the renderer fills and strokes.
// A quadratic segment is cut into as few equal steps as keep every chord within the
// tolerance of the curve.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Vector3.h"
#include "platform/shapes/ShapePath.h"

struct Polyline {
  std::vector<Vector3> points;
  bool closed = false;  // the last point joins the first
};

struct ShapeTessellation {
  std::vector<Polyline> polylines;  // one per path, in path order
  float tolerance = 0;              // the (rounded) tolerance they were made with
};

// The most steps one segment is ever cut into, so a huge curve or a tiny tolerance
// cannot make a shape cost more than a bounded amount of memory and time.
inline constexpr std::int32_t kMaxStepsPerSegment = 256;

// How many equal steps in t keep the segment's chords within `tolerance` of it: the
// curve's second derivative is the constant 2 (start - 2 control + end), and a chord over
// a step h strays at most |start - 2 control + end| h^2 / 4 from the curve.
std::int32_t StepsFor(const QuadraticSegment& segment, float tolerance);

// Appends the segment's points after its start (which the caller has already placed).
void FlattenQuadratic(const QuadraticSegment& segment, float tolerance, std::vector<Vector3>& out);

// One path as a polyline: consecutive equal points are merged, so a segment that is a
// single point adds nothing, and a gap between two segments is bridged by a straight line.
Polyline TessellatePath(const ShapePath& path, float tolerance);

// The tolerance the cache works with: rounded down to a power of two, and kept within
// sane bounds (a zero, negative or NaN tolerance means the finest allowed).
float RoundTolerance(float tolerance);
