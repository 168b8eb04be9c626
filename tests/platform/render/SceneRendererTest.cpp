// The scene drawn into pixels: sprites land on the rectangles their transforms give, in
// sorting order, tinted, turned and mirrored; texts, particles and vector shapes show
// where they are; nothing the scene holds can stop the frame from drawing.
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/desktop/render/RenderFixture.h"
#include "platform/shapes/VectorShape.h"

namespace {
using F = RenderFixture;
}

TEST(SceneRenderer, RedSpriteFillsTheRectangleItsTransformGives) {
  RenderFixture f;
  // 2 x 1 units centred at (1, 2): pixels x 100..140, y 50..70.
  f.Sprite("Test/Red", {1, 2, 0}, {2, 1, 0});
  f.Draw();
  for (auto [x, y] : {std::pair{103, 53}, {137, 53}, {103, 67}, {137, 67}, {120, 60}})
    EXPECT_TRUE(PixelIs(*f.canvas, x, y, F::kRed));
  for (auto [x, y] : {std::pair{96, 60}, {144, 60}, {120, 46}, {120, 74}, {10, 10}})
    EXPECT_TRUE(PixelIs(*f.canvas, x, y, F::kBackground));
}

TEST(SceneRenderer, HigherSortingOrderDrawsOnTopAndTiesKeepSceneOrder) {
  RenderFixture f;
  f.Sprite("Test/Red", {-2, 0, 0}, {2, 2, 0}, 5);
  f.Sprite("Test/Blue", {-2, 0, 0}, {2, 2, 0}, 1);  // created later, drawn earlier
  f.Sprite("Test/Red", {2, 0, 0}, {2, 2, 0}, 3);
  f.Sprite("Test/Blue", {2, 0, 0}, {2, 2, 0}, 3);  // same order: the later one on top
  f.Draw();
  EXPECT_TRUE(PixelIs(*f.canvas, 60, 100, F::kRed));
  EXPECT_TRUE(PixelIs(*f.canvas, 140, 100, F::kBlue));
}

TEST(SceneRenderer, RotationTurnsAndFlipMirrorsThePicture) {
  RenderFixture f;
  // The split picture (red left, blue right), 4 x 2 units.
  f.Sprite("Test/Split", {0, 2.5f, 0}, {4, 2, 0});
  GameObject& mirrored = f.Sprite("Test/Split", {0, -2.5f, 0}, {4, 2, 0});
  mirrored.GetComponent<SpriteRenderer>()->flipX = true;
  f.Draw();
  EXPECT_TRUE(PixelIs(*f.canvas, 70, 50, F::kRed));
  EXPECT_TRUE(PixelIs(*f.canvas, 130, 50, F::kBlue));
  EXPECT_TRUE(PixelIs(*f.canvas, 70, 150, F::kBlue));
  EXPECT_TRUE(PixelIs(*f.canvas, 130, 150, F::kRed));

  // A quarter turn counter-clockwise puts the picture's left half at the bottom.
  RenderFixture g;
  GameObject& turned = g.Sprite("Test/Split", {0, 0, 0}, {4, 2, 0});
  turned.transform().SetLocalEulerAngles({0, 0, 90});
  g.Draw();
  EXPECT_TRUE(PixelIs(*g.canvas, 100, 130, F::kRed));
  EXPECT_TRUE(PixelIs(*g.canvas, 100, 70, F::kBlue));
  EXPECT_TRUE(PixelIs(*g.canvas, 70, 100, F::kBackground));
}

TEST(SceneRenderer, ChildrenDrawWhereTheirParentsPlaceAndScaleThem) {
  RenderFixture f;
  GameObject& parent = f.scene().CreateObject("Parent");
  parent.transform().SetLocalPosition({-2, 0, 0});
  parent.transform().SetLocalScale({2, 2, 1});
  GameObject& child = f.Sprite("Test/Red", {1, 0, 0}, {1, 1, 0});
  child.transform().SetParent(&parent.transform(), false);
  f.Draw();
  // World centre (0, 0), 2 x 2 units: pixels 80..120.
  EXPECT_TRUE(PixelIs(*f.canvas, 83, 83, F::kRed));
  EXPECT_TRUE(PixelIs(*f.canvas, 117, 117, F::kRed));
  EXPECT_TRUE(PixelIs(*f.canvas, 76, 100, F::kBackground));
  EXPECT_TRUE(PixelIs(*f.canvas, 124, 100, F::kBackground));
}

TEST(SceneRenderer, TintMultipliesColoursAndItsAlphaBlends) {
  RenderFixture f;
  f.Sprite("Test/White", {-2, 0, 0}, {2, 2, 0}, 0, {0, 1, 0, 1});
  f.Sprite("Test/Red", {2, 0, 0}, {2, 2, 0}, 0, {1, 1, 1, 0.5f});
  f.Sprite("Test/White", {0, 3, 0}, {2, 2, 0}, 0, {0.2f, 0.2f, 0.2f, 1});
  f.Draw();
  EXPECT_TRUE(PixelIs(*f.canvas, 60, 100, {0, 1, 0, 1}));
  EXPECT_TRUE(PixelIs(*f.canvas, 140, 100, {0.75f, 0.25f, 0.25f, 1}));
  EXPECT_TRUE(PixelIs(*f.canvas, 100, 40, {0.2f, 0.2f, 0.2f, 1}));
}

TEST(SceneRenderer, InactiveDisabledAndTransparentSpritesDrawNothing) {
  RenderFixture f;
  f.Sprite("Test/Red", {-3, 0, 0}, {2, 2, 0}).SetActive(false);
  f.Sprite("Test/Red", {0, 0, 0}, {2, 2, 0}).GetComponent<SpriteRenderer>()->SetEnabled(false);
  f.Sprite("Test/Red", {3, 0, 0}, {2, 2, 0}, 0, {1, 1, 1, 0});
  f.Draw();
  EXPECT_EQ(f.Marked(0, 0, 200, 200), 0);
  EXPECT_EQ(f.sceneRenderer.lastFrame().sprites, 0);
}

TEST(SceneRenderer, CollapsedAndNonFiniteTransformsDrawNothingAndStopNothing) {
  RenderFixture f;
  f.Sprite("Test/Blue", {-3, 0, 0}, {2, 2, 0}).transform().SetLocalScale({0, 0, 1});  // growing in from 0
  f.Sprite("Test/Blue", {0, 3, 0}, {2, 2, 0}).transform().SetLocalPosition({std::nanf(""), 3, 0});
  f.Sprite("Test/Blue", {0, -3, 0}, {0, 2, 0});
  f.Sprite("Test/Red", {3, 0, 0}, {2, 2, 0});
  f.Draw();
  EXPECT_TRUE(PixelIs(*f.canvas, 160, 100, F::kRed));
  EXPECT_EQ(f.Marked(0, 0, 130, 200), 0);
}

TEST(SceneRenderer, UnknownPicturePathShowsThePlaceholder) {
  RenderFixture f;
  f.Sprite("Images/NobodyDrewThis", {0, 0, 0}, {4, 4, 0});
  f.Draw();
  // Magenta and black squares, never the background and never a crash.
  EXPECT_TRUE(PixelIs(*f.canvas, 70, 90, {1, 0, 1, 1}, 20));
  EXPECT_TRUE(PixelIs(*f.canvas, 66, 76, Color::Black(), 20));
  EXPECT_GT(f.Marked(60, 60, 140, 140), 80 * 80 * 9 / 10);
}

TEST(SceneRenderer, TextMeshShowsItsCyrillicTextInsideTheBoxItTakes) {
  RenderFixture f;
  GameObject& o = f.scene().CreateObject("Label");
  auto& t = o.AddComponent<TextMesh>();
  t.text = "ЖЖЖ";
  t.color = Color::Black();
  t.characterSize = 2;  // 40 pixels an em
  f.Draw();
  ASSERT_TRUE(f.fonts);
  const float width = f.fonts->Advance(FontFace::Regular, U'Ж') * 3 * 40;
  const float height = f.fonts->LineHeight(FontFace::Regular) * 40;
  const int x0 = static_cast<int>(100 - width / 2) - 1, x1 = static_cast<int>(100 + width / 2) + 2;
  const int y0 = static_cast<int>(100 - height / 2) - 1, y1 = static_cast<int>(100 + height / 2) + 2;
  const int inside = f.Marked(x0, y0, x1, y1);
  EXPECT_GT(inside, (x1 - x0) * (y1 - y0) / 6);                   // the letters cover a good part of the box
  EXPECT_EQ(f.Marked(0, 0, 200, 200), inside);                    // and nothing lies outside it
  EXPECT_TRUE(PixelIs(*f.canvas, 100, 100, Color::Black(), 60));  // the middle letter's stem
}

TEST(SceneRenderer, ParticlesShowTheirColourOverTheirLife) {
  RenderFixture f;
  GameObject& o = f.scene().CreateObject("Effect");
  o.transform().SetLocalPosition({-2, -2, 0});
  auto& p = o.AddComponent<ParticleSystem>();
  p.emissionRate = 600;  // ten in one frame of 1/60 s
  p.lifetime = 1;
  p.speed = 0;
  p.size = 1;  // 20 pixels across
  p.startColor = {1, 0, 0, 1};
  p.endColor = {0, 0, 1, 1};
  p.Play();
  f.Draw();
  EXPECT_TRUE(PixelIs(*f.canvas, 60, 140, F::kRed, 20));
  EXPECT_TRUE(PixelIs(*f.canvas, 60, 155, F::kBackground));
  p.Stop();
  f.Frames(29);  // about half their life
  f.Draw();
  EXPECT_TRUE(PixelIs(*f.canvas, 60, 140, {0.5f, 0, 0.5f, 1}, 25));
  EXPECT_EQ(f.sceneRenderer.lastFrame().particles, 10);
}

TEST(SceneRenderer, ParticlesDrawJustBelowTheSpriteTheyBelongTo) {
  RenderFixture f;
  GameObject& owner = f.Sprite("Test/Blue", {0, 0, 0}, {2, 2, 0}, 4);
  GameObject& trail = f.scene().CreateObject("Trail", &owner.transform());
  auto& p = trail.AddComponent<ParticleSystem>();
  p.emissionRate = 600;
  p.speed = 0;
  p.size = 3;
  p.startColor = p.endColor = {1, 0, 0, 1};
  p.Play();
  f.Draw();
  EXPECT_TRUE(PixelIs(*f.canvas, 100, 100, F::kBlue));     // the sprite covers its own trail
  EXPECT_TRUE(PixelIs(*f.canvas, 100, 124, F::kRed, 40));  // which shows around it
}

TEST(SceneRenderer, VectorShapesFillClosedPathsAndRedrawAfterAChange) {
  RenderFixture f;
  GameObject& body = f.scene().CreateObject("Body");
  auto& circle = body.AddComponent<VectorShape>();
  circle.SetPaths({CirclePath({0, 0, 0}, 2)});
  circle.SetFillColor({0, 0, 1, 1});
  circle.SetOutlineColor(Color::Black());
  circle.SetOutlineWidth(0.2f);

  GameObject& mouth = f.scene().CreateObject("Mouth");
  mouth.transform().SetLocalPosition({0, 3.5f, 0});
  auto& smile = mouth.AddComponent<VectorShape>();
  smile.sortingOrder = 1;
  ShapePath open;
  open.segments = {{{-2, 0, 0}, {0, -1, 0}, {2, 0, 0}}};
  smile.SetPaths({open});
  smile.SetFillColor({1, 0, 0, 1});  // an open path is never filled
  smile.SetOutlineColor(Color::Black());
  smile.SetOutlineWidth(0.2f);
  f.Draw();
  EXPECT_TRUE(PixelIs(*f.canvas, 100, 100, F::kBlue));
  EXPECT_TRUE(PixelIs(*f.canvas, 100, 60, Color::Black(), 40));  // the circle's outline at its top
  EXPECT_TRUE(PixelIs(*f.canvas, 100, 40, Color::Black(), 60));  // the curve's lowest point
  EXPECT_TRUE(PixelIs(*f.canvas, 100, 33, F::kBackground));      // inside the curve: no fill

  // The frown: the curve's middle moves up, and the next frame shows it.
  open.segments = {{{-2, 0, 0}, {0, 1, 0}, {2, 0, 0}}};
  smile.SetPaths({open});
  f.Draw();
  EXPECT_TRUE(PixelIs(*f.canvas, 100, 40, F::kBackground));
  EXPECT_TRUE(PixelIs(*f.canvas, 100, 20, Color::Black(), 60));
}

TEST(SceneRenderer, TheCameraClearsTheFrameAndNoCameraMeansBlack) {
  RenderFixture f;
  f.Draw();
  EXPECT_TRUE(PixelIs(*f.canvas, 0, 0, F::kBackground));
  f.camera->gameObject().SetActive(false);
  f.engine.SetMainCamera(nullptr);
  f.Sprite("Test/Red", {0, 0, 0}, {2, 2, 0});
  f.Draw();
  EXPECT_TRUE(PixelIs(*f.canvas, 100, 100, Color::Black()));
}
