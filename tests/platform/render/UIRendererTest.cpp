// The UI drawn over (and, for layers of negative order, under) the world: images and
// colour rectangles on their screen rectangles and fills, a disabled button dimmed, the
// opacity of a group passed down to its children, labels' texts inside their rectangles.
#include "platform/Scene.h"
#include "platform/render/UIRenderer.h"

#include <gtest/gtest.h>

#include "platform/desktop/render/RenderFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIFocus.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILayer.h"

namespace {

using F = RenderFixture;

// On a 200 x 200 screen a 1080-unit-wide layer has 200/1080 pixels a unit: an element of
// 540 x 540 units at the centre covers pixels 50..150.
constexpr float kUnitsPerPixel = 1080.0f / 200.0f;

// A pixel rectangle from the screen's top-left corner, turned into units from the
// parent's centre (at `cx`, `cy` on the screen), y upwards.
RectTransform& Element(Scene& scene, Transform& parent, const char* name, float px, float py, float pw, float ph,
                       float cx = 100, float cy = 100) {
  RectTransform& rt = CreateUIElement(scene, name, &parent);
  rt.SetAnchor({0.5f, 0.5f});
  rt.SetSizeDelta({pw * kUnitsPerPixel, ph * kUnitsPerPixel});
  rt.SetAnchoredPosition({(px + pw / 2 - cx) * kUnitsPerPixel, (cy - py - ph / 2) * kUnitsPerPixel});
  return rt;
}

Image& Picture(RectTransform& rt, const std::string& sprite, Color color = Color::White()) {
  Image& image = rt.gameObject().AddComponent<Image>();
  image.sprite = sprite;
  image.color = color;
  return image;
}

}  // namespace

TEST(UIRenderer, ImagesAndColourRectanglesCoverTheirScreenRectangles) {
  RenderFixture f;
  UILayer& layer = CreateUILayer(f.scene(), "Layer");
  Picture(Element(f.scene(), layer.transform(), "Red", 20, 20, 60, 40), "Test/Red");
  Picture(Element(f.scene(), layer.transform(), "Block", 120, 120, 40, 40), "", F::kBlue);
  f.Draw();
  EXPECT_TRUE(PixelIs(*f.canvas, 23, 23, F::kRed));
  EXPECT_TRUE(PixelIs(*f.canvas, 77, 57, F::kRed));
  EXPECT_TRUE(PixelIs(*f.canvas, 83, 40, F::kBackground));
  EXPECT_TRUE(PixelIs(*f.canvas, 50, 63, F::kBackground));
  EXPECT_TRUE(PixelIs(*f.canvas, 140, 140, F::kBlue));
  EXPECT_TRUE(PixelIs(*f.canvas, 140, 163, F::kBackground));
}

TEST(UIRenderer, ADisabledButtonIsDrawnDimmedWithEverythingOnIt) {
  RenderFixture f;
  UILayer& layer = CreateUILayer(f.scene(), "Layer");
  RectTransform& on = Element(f.scene(), layer.transform(), "On", 20, 80, 60, 40);
  Picture(on, "Test/White");
  on.gameObject().AddComponent<Button>();
  RectTransform& off = Element(f.scene(), layer.transform(), "Off", 120, 80, 60, 40);
  Picture(off, "Test/White");
  off.gameObject().AddComponent<Button>().SetInteractable(false);
  RectTransform& icon = Element(f.scene(), off.transform(), "Icon", 130, 90, 20, 20, 150, 100);
  Picture(icon, "", {1, 0, 0, 1});
  f.Draw();
  const float d = UIRenderer::kDimmed;
  EXPECT_TRUE(PixelIs(*f.canvas, 50, 100, F::kWhite));
  EXPECT_TRUE(PixelIs(*f.canvas, 170, 100, {d, d, d, 1}));
  EXPECT_TRUE(PixelIs(*f.canvas, 140, 100, {d, 0, 0, 1}));  // a child of the button too
}

TEST(UIRenderer, AGroupsOpacityIsInheritedByItsChildren) {
  RenderFixture f;
  UILayer& layer = CreateUILayer(f.scene(), "Layer");
  RectTransform& panel = Element(f.scene(), layer.transform(), "Panel", 20, 20, 160, 160);
  panel.gameObject().AddComponent<UIGroup>().SetAlpha(0.5f);
  RectTransform& inner = Element(f.scene(), panel.transform(), "Inner", 40, 40, 120, 120);
  inner.gameObject().AddComponent<UIGroup>().SetAlpha(0.5f);
  Picture(Element(f.scene(), panel.transform(), "Half", 30, 30, 20, 20), "Test/Red");
  Picture(Element(f.scene(), inner.transform(), "Quarter", 100, 100, 40, 40), "", F::kRed);
  f.Draw();
  EXPECT_TRUE(PixelIs(*f.canvas, 40, 40, {0.75f, 0.25f, 0.25f, 1}));
  EXPECT_TRUE(PixelIs(*f.canvas, 120, 120, {0.625f, 0.375f, 0.375f, 1}));  // a half of a half
}

TEST(UIRenderer, ALabelsTextLiesInsideItsRectangleAndTakesItsColours) {
  RenderFixture f;
  UILayer& layer = CreateUILayer(f.scene(), "Layer");
  RectTransform& rt = Element(f.scene(), layer.transform(), "Label", 20, 70, 160, 60);
  TextLabel& label = rt.gameObject().AddComponent<TextLabel>();
  label.text = "<color=#FF0000FF>Уровень</color> 12";
  label.fontSize = 36 * kUnitsPerPixel / 2;  // 18 pixels an em
  label.color = Color::Black();
  f.Draw();
  const int inside = f.Marked(20, 70, 180, 130);
  EXPECT_GT(inside, 200);
  EXPECT_EQ(f.Marked(0, 0, 200, 200), inside);
  // The red word comes first, the black number after it.
  int red = 0, black = 0;
  for (int y = 70; y < 130; ++y)
    for (int x = 20; x < 180; ++x) {
      const Rgba p = PixelAt(*f.canvas, x, y);
      if (p.r > 200 && p.g < 60) red += x < 130 ? 1 : -1000;
      if (p.r < 40 && p.g < 40) black += x > 110 ? 1 : -1000;
    }
  EXPECT_GT(red, 20);
  EXPECT_GT(black, 10);
}

TEST(UIRenderer, AFillAmountShowsOnlyTheFilledPartOfThePicture) {
  RenderFixture f;
  UILayer& layer = CreateUILayer(f.scene(), "Layer");
  Image& bar = Picture(Element(f.scene(), layer.transform(), "Bar", 20, 90, 160, 20), "Test/Split");
  bar.fillAmount = 0.25f;
  Image& gauge = Picture(Element(f.scene(), layer.transform(), "Gauge", 20, 140, 20, 40), "", F::kBlue);
  gauge.fillMethod = Image::FillMethod::Vertical;
  gauge.fillAmount = 0.5f;
  f.Draw();
  EXPECT_TRUE(PixelIs(*f.canvas, 30, 100, F::kRed));  // the left quarter, not the squeezed picture
  EXPECT_TRUE(PixelIs(*f.canvas, 56, 100, F::kRed));
  EXPECT_TRUE(PixelIs(*f.canvas, 66, 100, F::kBackground));
  EXPECT_TRUE(PixelIs(*f.canvas, 30, 175, F::kBlue));  // an upward fill starts at the bottom
  EXPECT_TRUE(PixelIs(*f.canvas, 30, 145, F::kBackground));
}

TEST(UIRenderer, LayersOfNegativeOrderDrawBehindTheWorldAndTheOthersOverIt) {
  RenderFixture f;
  UILayer& back = CreateUILayer(f.scene(), "Background", -1);
  RectTransform& sky = CreateUIElement(f.scene(), "Sky", &back.transform());
  sky.StretchToParent();
  Picture(sky, "", F::kBlue);
  UILayer& front = CreateUILayer(f.scene(), "Hud", 1);
  Picture(Element(f.scene(), front.transform(), "Badge", 90, 90, 20, 20), "Test/White");
  f.Sprite("Test/Red", {0, 0, 0}, {4, 4, 0});
  f.Draw();
  EXPECT_TRUE(PixelIs(*f.canvas, 5, 5, F::kBlue));
  EXPECT_TRUE(PixelIs(*f.canvas, 70, 70, F::kRed));
  EXPECT_TRUE(PixelIs(*f.canvas, 100, 100, F::kWhite));
}

TEST(UIRenderer, AFramesBorderKeepsItsWidthWhenStretched) {
  RenderFixture f;
  UILayer& layer = CreateUILayer(f.scene(), "Layer");
  Picture(Element(f.scene(), layer.transform(), "Frame", 20, 70, 160, 60), "Test/Frame");
  f.Draw();
  // 40 picture units at 200/720 pixels each: a border of about 11 pixels.
  const float border = 40 * (200.0f / 1080.0f) * UIRenderer::kLayerUnitsPerArtUnit;
  EXPECT_NEAR(border, 11.1f, 0.1f);
  EXPECT_TRUE(PixelIs(*f.canvas, 25, 100, F::kRed));
  EXPECT_TRUE(PixelIs(*f.canvas, 40, 100, F::kBlue));  // stretched, the red would reach x = 84
  EXPECT_TRUE(PixelIs(*f.canvas, 160, 100, F::kBlue));
  EXPECT_TRUE(PixelIs(*f.canvas, 175, 100, F::kRed));
  EXPECT_TRUE(PixelIs(*f.canvas, 100, 74, F::kRed));
  EXPECT_TRUE(PixelIs(*f.canvas, 100, 100, F::kBlue));
}

// A picture of another shape than its rectangle: stretched by default, fitted whole
// inside it, or covering it with the overflow cut, always centred.
TEST(UIRenderer, APictureKeepsItsShapeWhenAskedTo) {
  const struct {
    Image::Aspect aspect;
    // The 2:1 red-and-blue picture in a 40 x 80 pixel rectangle at (80, 60).
    Color left, right, aboveMiddle;
  } cases[] = {
      {Image::Aspect::Stretch, F::kRed, F::kBlue, F::kRed},
      // 40 x 20 in the middle: grey above it.
      {Image::Aspect::Fit, F::kRed, F::kBlue, F::kBackground},
      // 160 x 80 centred, cut to the rectangle: only the middle (red | blue) shows.
      {Image::Aspect::Cover, F::kRed, F::kBlue, F::kRed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.aspect));
    RenderFixture f;
    UILayer& layer = CreateUILayer(f.scene(), "Layer");
    Picture(Element(f.scene(), layer.transform(), "Picture", 80, 60, 40, 80), "Test/Split").aspect = c.aspect;
    f.Draw();
    EXPECT_TRUE(PixelIs(*f.canvas, 85, 100, c.left));
    EXPECT_TRUE(PixelIs(*f.canvas, 115, 100, c.right));
    EXPECT_TRUE(PixelIs(*f.canvas, 85, 70, c.aboveMiddle));
    EXPECT_TRUE(PixelIs(*f.canvas, 70, 100, F::kBackground)) << "nothing spills past the rectangle";
    EXPECT_TRUE(PixelIs(*f.canvas, 130, 100, F::kBackground));
  }
}

// A label's rim is drawn around its glyphs in the rim's colour, under the text; high
// contrast gives every label one.
TEST(UIRenderer, ARimSurroundsALabelsGlyphsAndHighContrastGivesEveryLabelOne) {
  auto darkPixels = [](bool rim, bool highContrast) {
    RenderFixture f;
    f.engine.accessibility.highContrast = highContrast;
    UILayer& layer = CreateUILayer(f.scene(), "Layer");
    RectTransform& rt = Element(f.scene(), layer.transform(), "Label", 20, 70, 160, 60);
    TextLabel& label = rt.gameObject().AddComponent<TextLabel>();
    label.text = "HP 12";
    label.fontSize = 36 * kUnitsPerPixel / 2;
    label.color = Color::White();
    label.outline = rim ? 0.12f : 0;
    label.outlineColor = Color::Black();
    f.Draw();
    int dark = 0, white = 0;
    for (int y = 70; y < 130; ++y)
      for (int x = 20; x < 180; ++x) {
        const Rgba p = PixelAt(*f.canvas, x, y);
        dark += p.r < 60 && p.g < 60 && p.b < 60 ? 1 : 0;
        white += p.r > 230 && p.g > 230 && p.b > 230 ? 1 : 0;
      }
    EXPECT_GT(white, 30) << "the text itself is drawn over its rim";
    return dark;
  };
  EXPECT_EQ(darkPixels(false, false), 0);
  EXPECT_GT(darkPixels(true, false), 60);
  EXPECT_GT(darkPixels(false, true), 60);
}

// The keyboard's focus ring: drawn around the focused button once Tab has moved the focus,
// a light band inside a dark one, and gone again after a finger's press.
TEST(UIRenderer, TheFocusRingIsDrawnAroundTheFocusedButtonAfterTab) {
  RenderFixture f;
  InstallUIInput(f.engine);
  UIFocus& focus = InstallUIFocus(f.engine);
  UILayer& layer = CreateUILayer(f.scene(), "Layer");
  RectTransform& rt = Element(f.scene(), layer.transform(), "Button", 60, 60, 80, 80);
  Picture(rt, "", F::kBlue);
  rt.gameObject().AddComponent<Button>();
  f.scene().Load();
  f.Frames(1);
  f.Draw();
  EXPECT_TRUE(PixelIs(*f.canvas, 56, 100, F::kBackground)) << "no ring before the keyboard is used";
  f.engine.QueueKey(Key::Next);
  f.Frames(2);
  Rect ring;
  ASSERT_TRUE(focus.Ring(ring));
  f.Draw();
  // The bands lie just outside the button's edge; the button itself is untouched.
  int light = 0, dark = 0;
  for (int x = 40; x < 60; ++x) {
    light += PixelIs(*f.canvas, x, 100, UIRenderer::kFocusRingLight) ? 1 : 0;
    dark += PixelIs(*f.canvas, x, 100, UIRenderer::kFocusRingDark) ? 1 : 0;
  }
  EXPECT_GT(light, 0);
  EXPECT_GT(dark, 0);
  EXPECT_TRUE(PixelIs(*f.canvas, 100, 100, F::kBlue));
  f.engine.QueuePointer({PointerPhase::Press, 5, 5, 0});
  f.engine.QueuePointer({PointerPhase::Release, 5, 5, 0});
  f.Frames(1);
  f.Draw();
  EXPECT_TRUE(PixelIs(*f.canvas, 56, 100, F::kBackground)) << "a finger's press hides the ring";
}
