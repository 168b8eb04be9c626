// Layer scaling to the screen by width or height, and the order of layers.
#include "platform/ui/UILayer.h"

#include <gtest/gtest.h>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIFixture.h"

namespace {

struct UILayerTest : ::testing::Test, UIFixture {};

TEST_F(UILayerTest, ReferenceResolutionScalesToTheMatchedSide) {
  struct Case {
    int w, h;
    UILayer::Match match;
    float scale;
    Vector2 size;         // the layer in its own units
    Rect topBar;          // a full-width bar 200 units tall pinned to the top
    Rect centredSquare;   // a 540-unit square in the middle
  };
  const Case cases[] = {
      {720, 1280, UILayer::Match::Width, 720.0f / 1080, {1080, 1920}, {0, 0, 720, 133.3333f}, {180, 460, 360, 360}},
      {720, 1280, UILayer::Match::Height, 1280.0f / 1920, {1080, 1920}, {0, 0, 720, 133.3333f}, {180, 460, 360, 360}},
      // A taller phone: matched by width the layer grows taller, by height it grows narrower.
      {1080, 2400, UILayer::Match::Width, 1, {1080, 2400}, {0, 0, 1080, 200}, {270, 930, 540, 540}},
      {1080, 2400, UILayer::Match::Height, 1.25f, {864, 1920}, {0, 0, 1080, 250}, {202.5f, 862.5f, 675, 675}},
  };
  UILayer& layer = Layer();
  RectTransform& bar = CreateUIElement(scene(), "Bar", &layer.transform());
  bar.anchorMin = {0, 1};
  bar.anchorMax = {1, 1};
  bar.pivot = {0.5f, 1};
  bar.sizeDelta = {0, 200};
  RectTransform& square = CreateUIElement(scene(), "Square", &layer.transform());
  square.sizeDelta = {540, 540};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.match == UILayer::Match::Width ? " width" : " height"));
    engine.screen.Resize(c.w, c.h);
    layer.match = c.match;
    LayoutUI(engine);
    EXPECT_NEAR(layer.scaleFactor(), c.scale, 1e-5f);
    EXPECT_NEAR(layer.size().x, c.size.x, 1e-2f);
    EXPECT_NEAR(layer.size().y, c.size.y, 1e-2f);
    for (auto [rt, want] : {std::pair{&bar, c.topBar}, std::pair{&square, c.centredSquare}}) {
      const Rect& r = rt->screenRect();
      EXPECT_NEAR(r.x, want.x, 1e-2f);
      EXPECT_NEAR(r.y, want.y, 1e-2f);
      EXPECT_NEAR(r.width, want.width, 1e-2f);
      EXPECT_NEAR(r.height, want.height, 1e-2f);
    }
  }
}

TEST_F(UILayerTest, HigherSortOrderDrawsLaterAndIsHitFirstWhateverTheCreationOrder) {
  UILayer& front = Layer(10, "Front");
  UILayer& main = Layer(0, "Main");
  RectTransform& onFront = Panel(front.transform(), 0, 0, 500, 500, "OnFront");
  RectTransform& onMain = Panel(main.transform(), 0, 0, 500, 500, "OnMain");

  UIDrawList list;
  list.Build(engine);
  std::vector<const RectTransform*> order;
  for (const UIDrawItem& item : list.items()) order.push_back(item.element);
  EXPECT_EQ(order, (std::vector<const RectTransform*>{&onMain, &onFront}));

  EXPECT_EQ(UIRaycast(engine, 250, 250), (std::vector<RectTransform*>{&onFront, &onMain}));

  // A disabled layer is neither drawn nor hit.
  front.SetEnabled(false);
  EXPECT_EQ(UIRaycast(engine, 250, 250), (std::vector<RectTransform*>{&onMain}));
}

}  // namespace
