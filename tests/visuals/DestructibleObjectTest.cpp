// A breakable part's two thresholds: knocked off once below the lower, grown back once
// above the upper, nothing in between, and nothing at all for a part the level lacks.
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "visuals/DestructibleObject.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

TEST(DestructibleObject, ReactsOnceAtEachThresholdAndNeverBetween) {
  DestructibleObject horn(nullptr, 0.9f, 0.8f);
  horn.Enabled = true;
  struct Step {
    float share;
    int reaction;
    bool shown;
  };
  const Step steps[] = {
      {1.0f, 2, true},    // a fresh record grows in at full hit points
      {1.0f, 0, true},
      {0.85f, 0, true},
      {0.8f, 0, true},    // at the threshold is not below it
      {0.79f, 1, false},
      {0.5f, 0, false},   // already off: no second piece of debris
      {0.85f, 0, false},
      {0.9f, 0, false},   // at the threshold is not above it
      {0.91f, 2, true},
      {0.0f, 1, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.share);
    EXPECT_EQ(horn.UpdateHpAndReaction(s.share), s.reaction);
    EXPECT_EQ(horn.StateActive, s.shown);
  }
}

TEST(DestructibleObject, PartOutsideTheLevelsLookNeverReacts) {
  DestructibleObject wing(nullptr, 0.7f, 0.6f);
  for (float share : {1.0f, 0.1f, 1.0f}) EXPECT_EQ(wing.UpdateHpAndReaction(share), 0);
  EXPECT_FALSE(wing.StateActive);
  wing.StateActive = true;  // shown at an earlier level, then the level changed
  EXPECT_EQ(wing.UpdateHpAndReaction(0.1f), 0);
  EXPECT_TRUE(wing.StateActive);
}

TEST(DestructibleObject, InitEnablesExactlyTheShownParts) {
  EngineFixture f;
  GameObject& part = f.scene().CreateObject("Wing");
  DestructibleObject d(&part, 0.7f, 0.6f);
  d.StateActive = true;
  d.Init();
  EXPECT_TRUE(d.Enabled);
  part.SetActive(false);
  d.Init();
  EXPECT_FALSE(d.Enabled);
  EXPECT_TRUE(d.StateActive);  // Init leaves the shown state alone
  DestructibleObject none(nullptr, 0.7f, 0.6f);
  none.Init();
  EXPECT_FALSE(none.Enabled);
}

}  // namespace
