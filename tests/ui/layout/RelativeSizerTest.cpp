// Fitting a sprite to a share of the reference canvas and placing its anchor point.
#include "platform/Scene.h"
#include "ui/layout/RelativeSizer.h"

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILayer.h"
#include "support/EngineFixture.h"

namespace {

// A 1000 x 2000 pixel screen on a canvas scaled to 10 x 20 world units.
struct RelativeSizerTest : ::testing::Test, EngineFixture {
  RelativeSizerTest() {
    engine.screen.Resize(1000, 2000);
    canvas = &scene().CreateObject("Canvas");
    canvas->transform().SetLocalScale({0.01f, 0.01f, 1});
    GameObject& o = scene().CreateObject("Enemy");
    sprite = &o.AddComponent<SpriteRenderer>();
    sprite->size = {2, 1, 0};
    sizer = &o.AddComponent<RelativeSizer>();
    sizer->CanvasRef = canvas;
    sizer->RelWidth = 0.5f;
    sizer->RelHeight = 0.5f;
  }
  GameObject* canvas = nullptr;
  SpriteRenderer* sprite = nullptr;
  RelativeSizer* sizer = nullptr;
};

TEST_F(RelativeSizerTest, ScalesToTheSmallerOfTheTwoAllowedShares) {
  struct Case {
    float relWidth, relHeight;
    float scale;
  };
  const Case cases[] = {
      {0.5f, 0.5f, 2.5f},  // width-limited: 5 wide, 2.5 high
      {0.5f, 0.1f, 2.0f},  // height-limited: 4 wide, 2 high
      {1, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    sizer->RelWidth = c.relWidth;
    sizer->RelHeight = c.relHeight;
    sizer->UpdateSize();
    EXPECT_FLOAT_EQ(sizer->transform().localScale().x, c.scale);
    EXPECT_FLOAT_EQ(sizer->transform().localScale().y, c.scale);
    EXPECT_EQ(sizer->transform().localScale().z, 1);
    EXPECT_FLOAT_EQ(sizer->CurrentBounds.size().x, 2 * c.scale);
  }
}

TEST_F(RelativeSizerTest, FitDoesNotDependOnTheScaleItStartsFrom) {
  sizer->transform().SetLocalScale({7, 0.3f, 1});
  sizer->UpdateSize();
  EXPECT_FLOAT_EQ(sizer->transform().localScale().x, 2.5f);
  sizer->UpdateSize();
  EXPECT_FLOAT_EQ(sizer->transform().localScale().x, 2.5f);
}

TEST_F(RelativeSizerTest, PutsTheAnchorPointOnTheTargetPoint) {
  struct Case {
    RelativeSizer::Vector2 relPosition, anchor;
    Vector3 anchorWorld;  // where the sprite's anchor point ends up
  };
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0, 0}},  // centred on the canvas centre
      {{0, 0}, {0, 0}, {-5, -10, 0}},           // lower-left on lower-left
      {{1, 1}, {1, 1}, {5, 10, 0}},             // upper-right on upper-right
      {{0.5f, 0.75f}, {0.5f, 0}, {0, 5, 0}},    // bottom middle three quarters up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anchorWorld.x);
    sizer->RelPosition = c.relPosition;
    sizer->AnchorPoint = c.anchor;
    sizer->UpdateSize();
    const RelativeSizer::Bounds& b = sizer->CurrentBounds;
    const Vector3 lowerLeft = b.center - b.extents;
    const Vector3 anchor = lowerLeft + Vector3(c.anchor.x * b.size().x, c.anchor.y * b.size().y, 0);
    EXPECT_NEAR(anchor.x, c.anchorWorld.x, 1e-4);
    EXPECT_NEAR(anchor.y, c.anchorWorld.y, 1e-4);
  }
}

TEST_F(RelativeSizerTest, FitsOnceAtStart) {
  scene().Load();
  Frames(1, 0);
  EXPECT_FLOAT_EQ(sizer->transform().localScale().x, 2.5f);
  EXPECT_FLOAT_EQ(sizer->CurrentBounds.size().y, 2.5f);
}

TEST_F(RelativeSizerTest, WithoutACanvasTheCamerasViewIsTheCanvas) {
  sizer->CanvasRef = nullptr;
  Camera& camera = scene().CreateObject("Camera").AddComponent<Camera>();
  camera.orthographicSize = 10;  // 20 units high on 2000 pixels
  EXPECT_FLOAT_EQ(sizer->CanvasSize().x, 10);
  EXPECT_FLOAT_EQ(sizer->CanvasSize().y, 20);
  sizer->UpdateSize();
  EXPECT_FLOAT_EQ(sizer->transform().localScale().x, 2.5f);
}

// On a UI layer the fit reads the layer's last layout: refitting, as every kill does twice,
// lays nothing out, and a new screen is laid out once before the next fit reads it.
TEST_F(RelativeSizerTest, OnALayerTheFitReadsTheLastLayout) {
  UILayer& layer = CreateUILayer(scene(), "Layer");
  InstallUIInput(engine);
  engine.SetMainCamera(&scene().CreateObject("Camera").AddComponent<Camera>());
  for (int i = 0; i < 30; ++i) CreateUIElement(scene(), "Row", &layer.transform());
  sizer->CanvasRef = &layer.gameObject();
  scene().Load();
  Frames(1, 0);
  const std::uint64_t placed = layer.placements();
  const Vector3 before = sizer->CanvasSize();
  for (int i = 0; i < 100; ++i) sizer->UpdateSize();
  EXPECT_EQ(layer.placements(), placed);

  engine.screen.Resize(2000, 2000);
  const Vector3 after = sizer->CanvasSize();
  EXPECT_EQ(layer.placements(), placed + 31);
  EXPECT_FLOAT_EQ(after.x, before.x * 2);
  EXPECT_FLOAT_EQ(after.y, before.y);
  sizer->UpdateSize();
  EXPECT_EQ(layer.placements(), placed + 31);
}

// A bar pinned to the layer's top edge reaching down over the sprite's fitted place: the
// sprite comes down below it, keeping the headroom; it follows the bar as the bar moves
// (a new safe area), back up to its own place, and not with a shaking camera.
TEST_F(RelativeSizerTest, StaysBelowTheElementItKeepsBelowWithItsHeadroom) {
  UILayer& layer = CreateUILayer(scene(), "Layer");
  InstallUIInput(engine);
  Camera& camera = scene().CreateObject("Camera").AddComponent<Camera>();
  engine.SetMainCamera(&camera);
  RectTransform& bar = CreateUIElement(scene(), "Bar", &layer.transform());
  bar.SetAnchor({0.5f, 1});
  bar.SetPivot({0.5f, 1});
  bar.SetSizeDelta({100, 800});
  sizer->CanvasRef = &layer.gameObject();
  sizer->RelPosition = {0.5f, 0.8f};
  sizer->KeepBelow = &bar.gameObject();
  sizer->Headroom = 0.2f;
  sizer->HeadroomUnits = 40;
  scene().Load();
  Frames(1, 0);
  auto edge = [&bar] {
    Vector3 corners[4];
    bar.GetWorldCorners(corners);
    return corners[0].y;
  };
  auto top = [this] { return sizer->CurrentBounds.center.y + sizer->CurrentBounds.extents.y; };
  const float height = sizer->CurrentBounds.size().y;
  const float unit = sizer->CanvasSize().y / layer.size().y;
  const float free = 0.2f * height + 40 * unit;
  EXPECT_NEAR(top(), edge() - free, 1e-3) << "down under the bar, just clear of it";

  bar.SetSizeDelta({100, 1000});
  Frames(1, 0);
  EXPECT_NEAR(top(), edge() - free, 1e-3) << "followed the bar down";
  const float low = top();

  camera.transform().SetPosition({0, 0.5f, -10});
  Frames(1, 0);
  EXPECT_NEAR(top(), low, 1e-4) << "a shaking camera moves no edge";
  camera.transform().SetPosition({0, 0, -10});

  bar.SetSizeDelta({100, 10});
  Frames(1, 0);
  sizer->KeepBelow = nullptr;
  sizer->UpdateSize();
  const float own = top();
  sizer->KeepBelow = &bar.gameObject();
  sizer->UpdateSize();
  EXPECT_NEAR(top(), own, 1e-4) << "back at its own place, clear of a short bar";
  EXPECT_GT(own, low);
}

TEST_F(RelativeSizerTest, SpriteWithoutAreaKeepsUnitScale) {
  sprite->size = {0, 0, 0};
  sizer->UpdateSize();
  EXPECT_EQ(sizer->transform().localScale(), Vector3(1, 1, 1));
}

}  // namespace
