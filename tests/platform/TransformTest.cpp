// World placement composed from the parent chain.
#include "platform/Scene.h"
#include "platform/Transform.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

// Checks through a scene that a child's world position is built from its parent's scale, rotation
// and position, that a world position set on the child reads back the same, and that detaching a
// child leaves it where it was.
TEST(Transform, ComposesPositionScaleAndRotation) {
  EngineFixture f;
  auto& parent = f.scene().CreateObject("p");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalScale({2, 2, 1});
  parent.transform().SetLocalEulerAngles({0, 0, 90});
  auto& child = f.scene().CreateObject("c", &parent.transform());
  child.transform().SetLocalPosition({1, 0, 0});
  // Local (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees about z to (0, 2, 0) and moved by
  // the parent's (10, 0, 0) to (10, 2, 0).
  const Vector3 p = child.transform().position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  child.transform().SetPosition({0, 0, 0});
  const Vector3 back = child.transform().position();
  EXPECT_NEAR(back.x, 0, 1e-5);
  EXPECT_NEAR(back.y, 0, 1e-5);
}

TEST(Transform, ReparentingKeepsTheWorldPlacement) {
  EngineFixture f;
  auto& a = f.scene().CreateObject("a");
  a.transform().SetLocalPosition({3, 4, 0});
  a.transform().SetLocalScale({2, 2, 2});
  auto& c = f.scene().CreateObject("c", &a.transform());
  c.transform().SetLocalPosition({1, 1, 0});
  c.transform().SetParent(nullptr);
  // The old parent's placement is now part of c's own: 3 + 2 * 1 = 5, 4 + 2 * 1 = 6, and scale 2 *
  // 1 = 2.
  EXPECT_EQ(c.transform().position(), (Vector3{5, 6, 0}));
  EXPECT_EQ(c.transform().localScale(), (Vector3{2, 2, 2}));
  EXPECT_TRUE(a.transform().children().empty());
}
