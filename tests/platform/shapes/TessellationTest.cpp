// Flattening quadratic segments: every point of the curve stays within the tolerance of
// the polyline, joints meet exactly, and odd input (points, NaNs, huge curves) stays bounded.
#include "platform/shapes/Tessellation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Measures how closely flattened curves follow the true ones. DistanceToPolyline takes the
// smallest DistanceToSegment over the pieces of a line, and the first test holds sampled curve
// points against the tolerance with it. The other tests cover the step count StepsFor picks, the
// way TessellatePath joins segments into one polyline, and the rounding of tolerances.
float DistanceToSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = ab.SqrMagnitude();
  // Projects p onto ab as a fraction of its length. When a and b coincide, len2 is 0 and t stays
  // 0, which gives the distance to a instead of dividing by zero.
  float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y + (p.z - a.z) * ab.z) / len2 : 0;
  // Without the clamp, a point beyond either end would be measured to the endless line through a
  // and b, and the distance would come out too small.
  t = std::clamp(t, 0.0f, 1.0f);
  return (p - (a + ab * t)).Magnitude();
}

float DistanceToPolyline(const Vector3& p, const std::vector<Vector3>& line) {
  // A single point has no pieces, so the loop below would never run and best would stay at the
  // largest float.
  if (line.size() == 1) return (p - line[0]).Magnitude();
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i + 1 < line.size(); ++i) best = std::min(best, DistanceToSegment(p, line[i], line[i + 1]));
  return best;
}

TEST(Tessellation, EveryPointOfTheCurveLiesWithinTheToleranceOfThePolyline) {
  const QuadraticSegment curves[] = {
      {{-0.22f, 0, 0}, {0, -0.12f, 0}, {0.22f, 0, 0}},  // the classic face's smile
      {{0, 0, 0}, {5, 10, 0}, {10, 0, 0}},
      {{0, 0, 0}, {10, 0, 0}, {0, 0.1f, 0}},  // a hairpin
      {{1, 1, 0}, {-3, 2, 0}, {4, -6, 0}},
  };
  for (const QuadraticSegment& c : curves) {
    for (float tolerance : {0.5f, 0.05f, 0.001f}) {
      SCOPED_TRACE(testing::Message() << c.control.x << " at " << tolerance);
      std::vector<Vector3> line{c.start};
      FlattenQuadratic(c, tolerance, line);
      EXPECT_EQ(line.back(), c.end);
      for (int i = 0; i <= 1000; ++i) {
        const Vector3 p = c.PointAt(static_cast<float>(i) / 1000);
        // The slack is for float rounding only: at a tolerance of 0.001 the limit is 0.001002.
        ASSERT_LE(DistanceToPolyline(p, line), tolerance * 1.001f + 1e-6f) << "t = " << i / 1000.0;
      }
    }
  }
}

TEST(Tessellation, FinerToleranceTakesMoreStepsAndStraightPiecesTakeOne) {
  // Split into n equal steps, this arc strays at most 5 / n² from its chords, so 0.0016 needs
  // about 56 steps and 0.0004 about 112.
  const QuadraticSegment arc{{0, 0, 0}, {5, 10, 0}, {10, 0, 0}};
  EXPECT_LT(StepsFor(arc, 0.1f), StepsFor(arc, 0.01f));
  // Four times finer needs about twice the steps: the error falls with the square.
  EXPECT_NEAR(static_cast<double>(StepsFor(arc, 0.0004f)) / StepsFor(arc, 0.0016f), 2, 0.1);
  EXPECT_EQ(StepsFor(QuadraticSegment::Line({0, 0, 0}, {100, 50, 0}), 1e-6f), 1);
}

TEST(Tessellation, OddSegmentsStayBounded) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    QuadraticSegment segment;
    float tolerance;
    std::int32_t steps;
  };
  // Counts stay between 1 and kMaxStepsPerSegment. A NaN ends at the low bound, while a huge bend
  // or a zero tolerance, which would ask for steps without end, stops at the high one.
  const Case cases[] = {
      {{{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, 0.01f, 1},         // a single point
      {{{0, 0, 0}, {nan, 0, 0}, {1, 0, 0}}, 0.01f, 1},       // a NaN control point
      {{{0, 0, 0}, {1e30f, 1e30f, 0}, {1, 0, 0}}, 0.01f, kMaxStepsPerSegment},
      {{{0, 0, 0}, {5, 10, 0}, {10, 0, 0}}, 0, kMaxStepsPerSegment},  // no tolerance at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    EXPECT_EQ(StepsFor(c.segment, c.tolerance), c.steps);
  }
}

TEST(Tessellation, PathMergesRepeatedPointsBridgesGapsAndClosesWithoutASeam) {
  const QuadraticSegment smile{{-0.22f, 0, 0}, {0, -0.12f, 0}, {0.22f, 0, 0}};
  const QuadraticSegment folded{{0.22f, 0, 0}, {0.22f, 0, 0}, {0.22f, 0, 0}};
  const Polyline alone = TessellatePath({{smile}, false}, 0.001f);
  const Polyline withFold = TessellatePath({{smile, folded}, false}, 0.001f);
  EXPECT_EQ(withFold.points, alone.points);  // the folded segment draws nothing
  EXPECT_FALSE(withFold.closed);

  // The second line starts at (1, 1, 0), not where the first ended, so both points are kept and a
  // straight piece bridges them.
  const Polyline gap = TessellatePath(
      {{QuadraticSegment::Line({0, 0, 0}, {1, 0, 0}), QuadraticSegment::Line({1, 1, 0}, {0, 1, 0})}, false}, 0.01f);
  const std::vector<Vector3> expected{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  EXPECT_EQ(gap.points, expected);

  const Polyline square = TessellatePath({{QuadraticSegment::Line({0, 0, 0}, {1, 0, 0}),
                                           QuadraticSegment::Line({1, 0, 0}, {1, 1, 0}),
                                           QuadraticSegment::Line({1, 1, 0}, {0, 0, 0})},
                                          true},
                                         0.01f);
  EXPECT_TRUE(square.closed);
  EXPECT_EQ(square.points.size(), 3u);  // the return to the start is implied by closed
}

TEST(Tessellation, ToleranceIsRoundedDownToAPowerOfTwoWithinBounds) {
  struct Case {
    float asked, used;
  };
  // Rounding goes down, so within the bounds the result is never coarser than asked: 0.3 gives
  // 0.25 and 3 gives 2, while exact powers stay. Zero, negative and NaN input gives the lower
  // bound, 1 / 65536, and 1e9 is cut to 1024.
  const Case cases[] = {
      {0.3f, 0.25f}, {0.25f, 0.25f}, {0.26f, 0.25f}, {0.24f, 0.125f}, {1, 1}, {3, 2},
      {0, 1.0f / 65536}, {-1, 1.0f / 65536}, {std::nanf(""), 1.0f / 65536}, {1e9f, 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(RoundTolerance(c.asked), c.used);
  }
}

}  // namespace
