// Safe areas as anchors: the screen's y runs down from the top, anchors up from the bottom;
// the fit is made at creation and again on every change of the screen.
#include "platform/GameObject.h"
#include "platform/Scene.h"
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
    EXPECT_NEAR(rt.anchorMin().x, c.min.x, 1e-6);
    EXPECT_NEAR(rt.anchorMin().y, c.min.y, 1e-6);
    EXPECT_NEAR(rt.anchorMax().x, c.max.x, 1e-6);
    EXPECT_NEAR(rt.anchorMax().y, c.max.y, 1e-6);
  }
}

// A phone that turns, then gets a notch: the engine announces each change and the filter
// refits; a screen written without announcing is heard at the next frame.
TEST(SafeAreaFilter, RefitsWheneverTheScreenOrItsSafeAreaChanges) {
  EngineFixture f;
  GameObject& o = f.scene().CreateObject("SafeArea");
  RectTransform& rt = o.AddComponent<RectTransform>();
  o.AddComponent<SafeAreaFilter>();
  f.scene().Load();
  EXPECT_EQ(rt.anchorMax().y, 1);

  f.engine.SetScreen(2400, 1080, {0, 0, 2400, 1080});
  EXPECT_EQ(rt.anchorMax().y, 1);
  f.engine.SetScreen(2400, 1080, {120, 0, 2160, 1080});
  EXPECT_NEAR(rt.anchorMin().x, 0.05f, 1e-6);
  EXPECT_NEAR(rt.anchorMax().x, 0.95f, 1e-6);

  f.engine.screen.Resize(1080, 2400);
  f.engine.screen.safeArea = {0, 120, 1080, 2280};
  EXPECT_NEAR(rt.anchorMin().x, 0.05f, 1e-6) << "not before the frame";
  f.Frames(1);
  EXPECT_NEAR(rt.anchorMin().x, 0, 1e-6);
  EXPECT_NEAR(rt.anchorMax().y, 2280.0f / 2400, 1e-6);
}

// A panel laid out with margins keeps them, as shares of the safe area; a clone made
// after the fit starts from the layout it was given, not from the fitted anchors.
TEST(SafeAreaFilter, APanelKeepsItsMarginsInsideTheSafeArea) {
  EngineFixture f;
  f.engine.SetScreen(1000, 2000, {0, 200, 1000, 1600});
  GameObject& o = f.scene().CreateObject("Panel");
  RectTransform& rt = o.AddComponent<RectTransform>();
  rt.SetAnchors({0.1f, 0.25f}, {0.9f, 0.75f});
  o.AddComponent<SafeAreaFilter>().fit = SafeAreaFilter::Fit::KeepAnchors;
  f.scene().Load();
  // The safe area runs from 0.1 to 0.9 of the height, anchors upwards.
  EXPECT_NEAR(rt.anchorMin().x, 0.1f, 1e-6);
  EXPECT_NEAR(rt.anchorMin().y, 0.1f + 0.25f * 0.8f, 1e-6);
  EXPECT_NEAR(rt.anchorMax().y, 0.1f + 0.75f * 0.8f, 1e-6);

  GameObject& copy = f.scene().Instantiate(o, nullptr);
  f.Frames(1);
  const RectTransform& c = *RectTransform::Of(copy);
  EXPECT_NEAR(c.anchorMin().y, rt.anchorMin().y, 1e-6);
  EXPECT_NEAR(c.anchorMax().y, rt.anchorMax().y, 1e-6);
  f.engine.SetScreen(1000, 2000, {0, 0, 1000, 2000});
  EXPECT_NEAR(c.anchorMin().y, 0.25f, 1e-6);
  EXPECT_NEAR(rt.anchorMax().y, 0.75f, 1e-6);
}

}  // namespace
