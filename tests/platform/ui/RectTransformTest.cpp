// Rectangles from anchors, pivot, size and offset; the pivot moving a panel; nesting and
// scale; the Transform kept in step both ways; clones and inactive elements.
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/ui/UILayer.h"
#include "platform/ui/UIFixture.h"

namespace {

// Compares laid-out screen rectangles with ones worked out by hand, to a thousandth of a pixel.
// The tests create elements under the layer's root, set anchors, pivot, size and position, run
// LayoutUI and only then read the result. Layout units have y upwards while screen rectangles have
// y downwards from the top, so vertical signs flip between what is set and what is expected. Later
// tests also write through the Transform and check that a layout pass brings both descriptions of
// the place into agreement.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

struct RectTransformTest : ::testing::Test, UIFixture {
  // Must stay above root, which is initialised from it; members are initialised in the order they
  // are declared.
  UILayer& layer = Layer();
  Transform& root = layer.transform();
};

TEST_F(RectTransformTest, AnchorsPivotSizeAndOffsetGiveTheScreenRectangle) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, position;
    Rect expected;  // pixels, y downwards, on the 1080 x 1920 screen
  };
  // The centred box starts at 540 - 100 = 440 and 960 - 50 = 910, and an offset of 50 up lowers y
  // to 860. With spread anchors sizeDelta is added to the anchored span: -40 on 1080 gives 1040.
  // The lower-right box ends at 1080 - 10 = 1070, so it starts at 970.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {440, 910, 200, 100}},
      {"offset up and right", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {100, 50}, {540, 860, 200, 100}},
      {"upper-left corner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {20, -30}, {20, 30, 100, 50}},
      {"lower-right corner", {1, 0}, {1, 0}, {1, 0}, {100, 50}, {-10, 10}, {970, 1860, 100, 50}},
      {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {0, 0}, {20, 30, 1040, 1860}},
      {"full-width band", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 200}, {0, 0}, {0, 860, 1080, 200}},
      {"bottom bar, pivot at its foot", {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 0}, {0, 1770, 1080, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Elements of earlier rows stay under the root; each one is placed against the root alone, so
    // they do not disturb one another.
    RectTransform& rt = CreateUIElement(scene(), c.name, &root);
    rt.SetAnchorMin(c.anchorMin);
    rt.SetAnchorMax(c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.position);
    LayoutUI(engine);
    ExpectRect(rt.screenRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
  }
}

TEST_F(RectTransformTest, MovingThePivotMovesThePanelOffScreenAndBack) {
  RectTransform& shop = CreateUIElement(scene(), "Shop", &root);
  shop.SetSizeDelta({800, 1200});
  LayoutUI(engine);
  ExpectRect(shop.screenRect(), 140, 360, 800, 1200);

  shop.SetPivot({-50, 0.5f});  // the pivot sits at the anchor: the panel lies 50 widths to its right
  LayoutUI(engine);
  // The left edge is the anchor minus pivot times width: 540 - (-50 * 800) = 40540. Floats of that
  // size are about 0.004 apart, hence the wider tolerance.
  EXPECT_NEAR(shop.screenRect().x, 540 + 50 * 800, 1e-2f);
  EXPECT_GT(shop.screenRect().x, engine.screen.width);

  shop.SetPivot({0.5f, 0.5f});
  LayoutUI(engine);
  ExpectRect(shop.screenRect(), 140, 360, 800, 1200);
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangleAndScale) {
  RectTransform& panel = CreateUIElement(scene(), "Panel", &root);
  panel.SetSizeDelta({400, 400});
  RectTransform& inner = CreateUIElement(scene(), "Inner", &panel.transform());
  // The insets run left, bottom, right, top, as the expected rectangle shows: x moves by 10 and y
  // by 40, while the width loses 10 + 30 and the height 20 + 40.
  inner.StretchToParent(10, 20, 30, 40);
  LayoutUI(engine);
  ExpectRect(inner.screenRect(), 340 + 10, 760 + 40, 400 - 40, 400 - 60);

  // Scale acts about the parent's pivot, on everything below it.
  panel.transform().SetLocalScale({0.5f, 0.5f, 1});
  LayoutUI(engine);
  ExpectRect(panel.screenRect(), 440, 860, 200, 200);
  // The panel shrinks about its centre at 540, 960. The insets halve with it, 10 to 5 and 40 to
  // 20, and the inner 360 x 340 becomes 180 x 170.
  ExpectRect(inner.screenRect(), 440 + 5, 860 + 20, 180, 170);
  EXPECT_FLOAT_EQ(inner.pixelsPerUnit().x, 0.5f);
}

TEST_F(RectTransformTest, OffsetsAreTheEdgesRelativeToTheAnchors) {
  RectTransform& rt = CreateUIElement(scene(), "Bar", &root);
  rt.SetAnchorMin({0, 1});
  rt.SetAnchorMax({1, 1});
  rt.SetPivot({0.5f, 1});
  // The first pair places the lower-left corner from the lower-left anchor, the second the
  // upper-right corner from the upper-right one. The width is 1080 - 15 - 25 = 1040, and the
  // height runs from -215 to -15, which is 200.
  rt.SetOffsets({15, -215}, {-25, -15});
  EXPECT_EQ(rt.offsetMin(), (Vector2{15, -215}));
  EXPECT_EQ(rt.offsetMax(), (Vector2{-25, -15}));
  LayoutUI(engine);
  ExpectRect(rt.screenRect(), 15, 15, 1040, 200);
}

TEST_F(RectTransformTest, TransformAndAnchoredPositionAreOnePlace) {
  RectTransform& icon = CreateUIElement(scene(), "Icon", &root);
  icon.SetSizeDelta({100, 100});
  icon.SetAnchoredPosition({200, 300});
  LayoutUI(engine);
  // The default anchor is the parent's centre, so here the local position and the anchored
  // position are the same numbers.
  EXPECT_FLOAT_EQ(icon.transform().localPosition().x, 200);
  EXPECT_FLOAT_EQ(icon.transform().localPosition().y, 300);

  // Code that moves the Transform (a rise in local units) moves the element.
  icon.transform().SetLocalPosition(icon.transform().localPosition() + Vector3(0, 112, 0));
  LayoutUI(engine);
  EXPECT_FLOAT_EQ(icon.anchoredPosition().y, 412);
  // 300 + 112 = 412 up, plus half the icon's height, puts the top at 960 - 462 = 498; the left
  // edge is 540 + 200 - 50 = 690.
  ExpectRect(icon.screenRect(), 540 + 150, 960 - 462, 100, 100);

  // And the anchored position written afterwards moves the Transform.
  icon.SetAnchoredPosition({0, 0});
  LayoutUI(engine);
  // The last write wins: the earlier move to 412 must not come back from the Transform.
  EXPECT_FLOAT_EQ(icon.transform().localPosition().y, 0);
}

TEST_F(RectTransformTest, WorldPositionsLineUpWithTheCamerasView) {
  engine.screen.Resize(720, 1280);
  Camera& cam = scene().CreateObject("Camera").AddComponent<Camera>();
  cam.orthographicSize = 10;
  // The camera stands away from the origin, so the check also covers its position, not only its
  // scale.
  cam.transform().SetLocalPosition({3, -2, -10});
  RectTransform& counter = CreateUIElement(scene(), "Counter", &root);
  counter.SetAnchor({0, 1});
  counter.SetPivot({0, 1});
  counter.SetAnchoredPosition({60, -90});
  counter.SetSizeDelta({300, 120});
  LayoutUI(engine);

  const Rect& r = counter.screenRect();
  Vector3 corners[4];
  counter.GetWorldCorners(corners);
  // The mean of the four corners is the centre whatever order they come in, and it must match the
  // centre of the pixel rectangle seen through the camera.
  const Vector3 centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
  const Vector3 expected = cam.ScreenToWorldPoint(engine.screen, r.centerX(), r.centerY());
  EXPECT_NEAR(centre.x, expected.x, 1e-4f);
  EXPECT_NEAR(centre.y, expected.y, 1e-4f);

  // A world position written by code (a flying icon) lands at that point on screen.
  const Vector3 target = cam.ScreenToWorldPoint(engine.screen, 100, 200);
  counter.transform().SetPosition(target);
  LayoutUI(engine);
  // This replaces the anchored position set above, so the 60, -90 offset no longer counts.
  EXPECT_NEAR(counter.screenRect().x, 100, 1e-2f);   // the pivot is the upper-left corner
  EXPECT_NEAR(counter.screenRect().y, 200, 1e-2f);
}

TEST_F(RectTransformTest, ClonesKeepTheTemplatesLayoutAndInactiveOrTemplateElementsAreNotPlaced) {
  GameObject& cellTemplate = scene().CreateTemplate("Cell", &root);
  RectTransform& t = cellTemplate.AddComponent<RectTransform>();
  t.SetAnchor({0.5f, 1});
  t.SetPivot({0.5f, 1});
  t.SetSizeDelta({900, 150});
  t.SetAnchoredPosition({0, -40});

  GameObject& clone = scene().Instantiate(cellTemplate, &root);
  RectTransform& hidden = CreateUIElement(scene(), "Hidden", &root);
  hidden.gameObject().SetActive(false);
  LayoutUI(engine);

  RectTransform* c = RectTransform::Of(clone);
  ASSERT_NE(c, nullptr);
  // Anchor and pivot are both top centre, so x is 540 - 900 / 2 = 90 and y is the 40 units below
  // the top edge.
  ExpectRect(c->screenRect(), 90, 40, 900, 150);
  // Placed elements are looked up by address, so the clone is told apart from the template it was
  // made from.
  const auto& placed = layer.elements();
  EXPECT_NE(std::find(placed.begin(), placed.end(), c), placed.end());
  EXPECT_EQ(std::find(placed.begin(), placed.end(), &t), placed.end());
  EXPECT_EQ(std::find(placed.begin(), placed.end(), &hidden), placed.end());
}

}  // namespace
