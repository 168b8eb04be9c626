// The geometry builders: points on a segment, straight pieces, and ellipses made of arcs
// that join without gaps and hug the true curve.
#include "platform/shapes/ShapePath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/shapes/Tessellation.h"

namespace {

TEST(ShapePath, SegmentRunsFromStartToEndAndALineBendsNowhere) {
  const QuadraticSegment s{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
  EXPECT_EQ(s.PointAt(0), s.start);
  EXPECT_EQ(s.PointAt(1), s.end);
  EXPECT_EQ(s.PointAt(0.5f), Vector3(1, 1, 0));  // halfway between the chord and the control point
  const QuadraticSegment line = QuadraticSegment::Line({0, 0, 0}, {4, 2, 0});
  EXPECT_EQ(line.PointAt(0.25f), Vector3(1, 0.5f, 0));
}

TEST(ShapePath, CircleIsClosedJoinedAndWithinAFewThousandthsOfItsRadius) {
  for (std::int32_t arcs : {4, 8, 16}) {
    SCOPED_TRACE(arcs);
    const Vector3 c{2, -1, 0};
    const float r = 0.5f;
    const ShapePath circle = CirclePath(c, r, arcs);
    EXPECT_TRUE(circle.closed);
    ASSERT_EQ(circle.segments.size(), static_cast<std::size_t>(arcs));
    for (std::size_t i = 0; i < circle.segments.size(); ++i)
      EXPECT_EQ(circle.segments[i].end, circle.segments[(i + 1) % circle.segments.size()].start);
    const float bulge = arcs == 4 ? 0.07f : 0.004f;  // four arcs are too few to look round
    for (const Vector3& p : TessellatePath(circle, 0.0001f).points) {
      const float d = (p - c).Magnitude();
      EXPECT_GE(d, r * (1 - 1e-5f));
      EXPECT_LE(d, r * (1 + bulge));
    }
  }
  EXPECT_EQ(CirclePath({}, 1, 2).segments.size(), 4u);  // fewer than four arcs cannot turn
}

TEST(ShapePath, EllipseJointsLieOnTheEllipse) {
  const ShapePath e = EllipsePath({0, 0, 0}, 0.15f, 0.1f);
  for (const QuadraticSegment& s : e.segments) {
    const float x = s.start.x / 0.15f, y = s.start.y / 0.1f;
    EXPECT_NEAR(x * x + y * y, 1, 1e-5);
  }
}

}  // namespace
