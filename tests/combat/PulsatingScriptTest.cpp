// The pulse: a sine around scale 1 that peaks at ScaleDiff.
#include "combat/PulsatingScript.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Scene.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace {

// Runs a pulsating object for chosen times and reads its scale back. The limit on frame length is
// raised so that one long frame can jump straight to a peak or a trough.
struct PulsatingScriptTest : ::testing::Test, EngineFixture {
  PulsatingScriptTest() {
    engine.time.maximumDeltaTime = 100;
    pulse = &scene().CreateObject("Star").AddComponent<PulsatingScript>();
  }
  PulsatingScript* pulse = nullptr;
};

TEST_F(PulsatingScriptTest, GrowsToItsPeakAfterAQuarterPeriodAndShrinksAsMuchAfterThree) {
  EXPECT_EQ(pulse->Speed, 3);
  EXPECT_EQ(pulse->ScaleDiff, 0.1f);
  scene().Load();
  // At speed 3 the sine reaches its top after pi / 2 / 3, about 0.524 seconds, giving 1 + 0.1. Two
  // more quarters bring it to the bottom, 1 - 0.1.
  const float quarter = 3.14159265f / 2 / 3;
  Frames(1, quarter);
  EXPECT_NEAR(pulse->transform().localScale().x, 1.1f, 1e-5);
  Frames(1, 2 * quarter);
  EXPECT_NEAR(pulse->transform().localScale().y, 0.9f, 1e-5);
  EXPECT_EQ(pulse->transform().localScale().x, pulse->transform().localScale().z);
}

TEST_F(PulsatingScriptTest, StaysWithinItsRangeFrameAfterFrame) {
  pulse->ScaleDiff = 0.25f;
  pulse->Speed = 7;
  scene().Load();
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    const float s = pulse->transform().localScale().x;
    // The small margin allows for float rounding at the extremes.
    ASSERT_GE(s, 0.75f - 1e-6f);
    ASSERT_LE(s, 1.25f + 1e-6f);
  }
}

}  // namespace
