// The wing animation: mirrored swings while enabled, wings at rest once disabled.
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "visuals/WingFlap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/EngineFixture.h"

namespace {

// One flapping component drives two child objects with opposite signs, and their z angles are read
// after hand-stepped frames.
TEST(WingFlap, SwingsLeftAndRightWingsMirroredAndRestsWhenDisabled) {
  EngineFixture f;
  GameObject& body = f.scene().CreateObject("Body");
  GameObject& left = f.scene().CreateObject("Left", &body.transform());
  GameObject& right = f.scene().CreateObject("Right", &body.transform());
  auto& flap = body.AddComponent<WingFlap>();
  flap.Wings = {{&left, 1}, {&right, -1}};
  f.scene().Load();
  // A zero-length frame lets the start steps run before any animation time passes.
  f.Frames(1, 0);
  f.Frames(1, 0.1f);
  const float swing = left.transform().localEulerAngles().z;
  // Without this, two motionless wings would also satisfy the mirror check below.
  EXPECT_NE(swing, 0);
  EXPECT_LE(std::abs(swing), flap.AmplitudeDegrees);
  EXPECT_FLOAT_EQ(right.transform().localEulerAngles().z, -swing);
  flap.SetEnabled(false);
  // No frame has run since disabling, so SetEnabled itself must reset the angles.
  EXPECT_EQ(left.transform().localEulerAngles().z, 0);
  EXPECT_EQ(right.transform().localEulerAngles().z, 0);
  f.Frames(1, 0.1f);
  EXPECT_EQ(left.transform().localEulerAngles().z, 0);
}

}  // namespace
