// Falling debris: a per-frame step under a gentle gravity, a spin, and removal after its
// lifetime.
#include "combat/FlyWithGravity.h"

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace {

struct FlyWithGravityTest : ::testing::Test, EngineFixture {
  FlyWithGravityTest() {
    engine.time.maximumDeltaTime = 100;
    GameObject& parent = scene().CreateObject("Player");
    parent.transform().SetLocalScale({2, 2, 1});  // the step is in world units all the same
    part = &scene().CreateObject("Horn", &parent.transform()).AddComponent<FlyWithGravity>();
  }
  FlyWithGravity* part = nullptr;
};

TEST_F(FlyWithGravityTest, SpeedIsAStepPerFrameBentDownAndTheObjectSpins) {
  part->Speed = {0.1f, 0.2f, 0};
  part->AngleRotation = 90;
  scene().Load();
  Frames(1, 0.5f);
  const Vector3 speed = part->Speed;
  EXPECT_FLOAT_EQ(speed.x, 0.1f);
  EXPECT_FLOAT_EQ(speed.y, 0.2f - 0.3f * 0.5f);
  EXPECT_FLOAT_EQ(part->transform().position().x, speed.x);
  EXPECT_FLOAT_EQ(part->transform().position().y, speed.y);
  EXPECT_FLOAT_EQ(part->transform().worldRotationZ(), 45);

  // Two short frames move twice as far as one long one: the step does not scale with time.
  Frames(2, 0);
  EXPECT_FLOAT_EQ(part->transform().position().x, 3 * speed.x);
}

TEST_F(FlyWithGravityTest, PartIsRemovedOnceItsLifetimeHasPassed) {
  EXPECT_EQ(part->LifeTime, 3);
  scene().Load();
  Frames(6, 0.5f);
  EXPECT_NE(scene().Find("Horn"), nullptr);
  Frames(1, 0.5f);
  EXPECT_EQ(scene().Find("Horn"), nullptr);
}

}  // namespace
