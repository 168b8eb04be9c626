// Safe areas as anchors: the screen's y runs down from the top, anchors up from the bottom.
#include "ui/layout/SafeAreaFilter.h"

#include <gtest/gtest.h>

#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

TEST(SafeAreaFilter, AnchorsFollowTheSafeArea) {
  struct Case {
    const char* name;
    int w, h;
    Rect safe;
    Vector2 min, max;
  };
  const Case cases[] = {
      {"full screen", 720, 1280, {0, 0, 720, 1280}, {0, 0}, {1, 1}},
      {"notch at the top", 1080, 2400, {0, 120, 1080, 2280}, {0, 0}, {1, 2280.0f / 2400}},
      {"bar at the bottom", 1000, 2000, {0, 0, 1000, 1900}, {0, 0.05f}, {1, 1}},
      {"rounded sides", 1000, 2000, {50, 100, 900, 1800}, {0.05f, 0.05f}, {0.95f, 0.95f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    f.engine.screen.width = c.w;
    f.engine.screen.height = c.h;
    f.engine.screen.safeArea = c.safe;
    GameObject& o = f.scene().CreateObject("SafeArea");
    RectTransform& rt = o.AddComponent<RectTransform>();
    o.AddComponent<SafeAreaFilter>();
    f.scene().Load();
    EXPECT_NEAR(rt.anchorMin.x, c.min.x, 1e-6);
    EXPECT_NEAR(rt.anchorMin.y, c.min.y, 1e-6);
    EXPECT_NEAR(rt.anchorMax.x, c.max.x, 1e-6);
    EXPECT_NEAR(rt.anchorMax.y, c.max.y, 1e-6);
  }
}

}  // namespace
