// Vector shapes: every real change bumps the revision (paths also the geometry's), equal
// assignments do not, and the flattened polylines are made again only when the paths
// changed or a finer tolerance is asked for.
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/shapes/VectorShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "support/EngineFixture.h"

namespace {

// One open quadratic curve whose ends lie at height 0, with bend as the height of its control
// point. The curve itself reaches only half of that: a bend of -0.12 puts the middle at -0.06.
ShapePath Smile(float bend) {
  return {{{{-0.22f, 0, 0}, {0, bend, 0}, {0.22f, 0, 0}}}, false};
}

// The values set here are the starting point that the "same" and "equal" rows below repeat, so
// changing one means changing those rows too. The outline colour is left at its default, which the
// "same outline" row expects to be black.
struct VectorShapeTest : ::testing::Test, EngineFixture {
  VectorShapeTest() {
    shape = &scene().CreateObject("Face").AddComponent<VectorShape>();
    shape->SetPaths({Smile(-0.12f)});
    shape->SetFillColor({0.4f, 0.4f, 0.4f, 1});
    shape->SetOutlineWidth(0.1f);
  }
  VectorShape* shape = nullptr;
};

// The rows act on one shape in sequence, so their order matters. "Same paths" is an equal
// assignment only because "moved control point" has just set the bend to 0.05.
TEST_F(VectorShapeTest, RealChangesMarkTheShapeAndEqualAssignmentsDoNot) {
  struct Case {
    const char* what;
    std::function<void(VectorShape&)> change;
    bool redraw, geometry;
  };
  const Case cases[] = {
      {"same fill", [](VectorShape& s) { s.SetFillColor({0.4f, 0.4f, 0.4f, 1}); }, false, false},
      {"new fill", [](VectorShape& s) { s.SetFillColor({0.4f, 0.7f, 0.4f, 1}); }, true, false},
      {"fill opacity", [](VectorShape& s) { s.SetFillColor({0.4f, 0.7f, 0.4f, 0.5f}); }, true, false},
      {"same outline", [](VectorShape& s) { s.SetOutlineColor(Color::Black()); }, false, false},
      {"new outline", [](VectorShape& s) { s.SetOutlineColor({1, 0, 0, 1}); }, true, false},
      {"same width", [](VectorShape& s) { s.SetOutlineWidth(0.1f); }, false, false},
      {"new width", [](VectorShape& s) { s.SetOutlineWidth(0.05f); }, true, false},
      {"same segments", [](VectorShape& s) { s.SetSegments(Smile(-0.12f).segments); }, false, false},
      {"moved control point", [](VectorShape& s) { s.SetSegments(Smile(0.05f).segments); }, true, true},
      {"same paths", [](VectorShape& s) { s.SetPaths({Smile(0.05f)}); }, false, false},
      {"path closed", [](VectorShape& s) { s.SetPaths({{Smile(0.05f).segments, true}}); }, true, true},
      {"second path", [](VectorShape& s) { s.SetSegments(Smile(0).segments, 1); }, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both counters are read before the change and compared only for being different, so a setter
    // may raise them by any amount.
    const std::uint64_t revision = shape->revision();
    const std::uint64_t geometry = shape->geometryRevision();
    c.change(*shape);
    EXPECT_EQ(shape->revision() != revision, c.redraw);
    EXPECT_EQ(shape->geometryRevision() != geometry, c.geometry);
  }
  // The fixture made one path and the last row wrote to index 1, which appended the second.
  EXPECT_EQ(shape->paths().size(), 2u);
}

TEST_F(VectorShapeTest, SegmentsOfAPathBeyondTheShapeAreAddedAsOpenPaths) {
  // The shape has a single path, so writing index 3 must also create 1 and 2 as empty ones, giving
  // four.
  shape->SetSegments(Smile(0).segments, 3);
  ASSERT_EQ(shape->paths().size(), 4u);
  EXPECT_TRUE(shape->paths()[2].segments.empty());
  EXPECT_FALSE(shape->paths()[3].closed);
  // Reading past the end gives an empty list instead of failing.
  EXPECT_TRUE(shape->segments(7).empty());
}

// The steps share one cache, so each count includes the flattenings before it. Tolerances are
// rounded down to a power of two: 0.01 becomes 1/128, about 0.0078, which also satisfies 0.0079.
// Asking for 0.001 needs a finer result, and that one then serves 0.01 again without more work.
TEST_F(VectorShapeTest, FlattensAgainOnlyWhenThePathsChangeOrAFinerToleranceIsAsked) {
  struct Step {
    const char* what;
    std::function<void(VectorShape&)> change;
    float tolerance;
    std::int32_t count;  // flattenings so far
  };
  const Step steps[] = {
      {"first draw", nullptr, 0.01f, 1},
      {"next frame", nullptr, 0.01f, 1},
      {"the same power of two", nullptr, 0.0079f, 1},  // 0.01 and 0.0079 both use 1/128
      {"coarser: zoomed out", nullptr, 0.5f, 1},
      {"colours only", [](VectorShape& s) { s.SetFillColor({1, 0, 0, 1}); }, 0.01f, 1},
      {"width only", [](VectorShape& s) { s.SetOutlineWidth(0.02f); }, 0.01f, 1},
      {"equal curve", [](VectorShape& s) { s.SetSegments(Smile(-0.12f).segments); }, 0.01f, 1},
      {"finer: zoomed in", nullptr, 0.001f, 2},
      {"back out again", nullptr, 0.01f, 2},
      {"moved control point", [](VectorShape& s) { s.SetSegments(Smile(0.1f).segments); }, 0.01f, 3},
      {"and drawn again", nullptr, 0.01f, 3},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // A step without a change tests the tolerance alone.
    if (s.change) s.change(*shape);
    const ShapeTessellation& t = shape->Tessellate(s.tolerance);
    EXPECT_EQ(shape->tessellationCount(), s.count);
    ASSERT_EQ(t.polylines.size(), shape->paths().size());
    // The cached result may be finer than requested but never coarser.
    EXPECT_LE(t.tolerance, s.tolerance);
    // The cached polylines always follow the current curve.
    EXPECT_EQ(t.polylines[0].points.front(), shape->segments()[0].start);
    EXPECT_EQ(t.polylines[0].points.back(), shape->segments()[0].end);
  }
  // ... including its bend, not only its ends: the top of the new, frowning curve.
  const ShapeTessellation& t = shape->Tessellate(0.01f);
  // With the bend at 0.1 and both ends at height 0, the midpoint lies at 0.05, the highest point
  // of the curve.
  const Vector3 top = shape->segments()[0].PointAt(0.5f);
  // Starts below every point of this curve, whose heights run from 0 to 0.05.
  float highest = -1;
  for (const Vector3& p : t.polylines[0].points) highest = std::max(highest, p.y);
  EXPECT_NEAR(highest, top.y, 0.01f);
}

TEST_F(VectorShapeTest, CloneCopiesTheShape) {
  GameObject& templ = scene().CreateTemplate("Ring");
  VectorShape& original = templ.AddComponent<VectorShape>();
  original.SetPaths({CirclePath({}, 1)});
  original.SetFillColor(Color::Clear());
  // Set directly on the component, not through a setter, and still expected to carry over to the
  // clone.
  original.sortingOrder = -2;
  GameObject& copy = scene().Instantiate(templ);
  const VectorShape* cloned = copy.GetComponent<VectorShape>();
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->paths(), original.paths());
  EXPECT_EQ(cloned->fillColor(), Color::Clear());
  EXPECT_EQ(cloned->sortingOrder, -2);
}

}  // namespace
