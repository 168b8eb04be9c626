// Sliders: the fill rectangle follows the value in each direction; only interactable
// sliders take the pointer; values clamp and notify on change.
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include "platform/ui/UIFixture.h"

namespace {

// Checks sliders from three sides: the fill rectangle drawn for a value, the value taken from a
// pointer position, and the notifications sent on the way. Tracks are built at known places under
// the UI layer, so fills and pointer positions can be worked out by hand. The fill test needs a
// layout pass before its rectangle is read.
struct SliderTest : ::testing::Test, UIFixture {
  Transform& root = Layer().transform();
};

TEST_F(SliderTest, TheFillRectangleCoversTheValueFromTheStartEdge) {
  struct Case {
    Slider::Direction direction;
    float w, h;
    Rect fill;  // relative to the track's upper-left corner
  };
  // A quarter of 400 is 100. Right to left, the fill begins at 400 - 100 = 300; bottom to top it
  // does so too, because screen y grows downwards.
  const Case cases[] = {
      {Slider::Direction::LeftToRight, 400, 40, {0, 0, 100, 40}},
      {Slider::Direction::RightToLeft, 400, 40, {300, 0, 100, 40}},
      {Slider::Direction::BottomToTop, 40, 400, {0, 300, 40, 100}},
      {Slider::Direction::TopToBottom, 40, 400, {0, 0, 40, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    RectTransform& track = Box(root, 100, 200, c.w, c.h, "Track");
    Slider& slider = track.gameObject().AddComponent<Slider>();
    RectTransform& fill = CreateUIElement(scene(), "Fill", &track.transform());
    fill.StretchToParent();
    // Attached before direction and value are set, so the fill has to follow later changes.
    slider.SetFillRect(&fill);
    slider.SetDirection(c.direction);
    slider.SetValue(0.25f);
    LayoutUI(engine);
    const Rect& r = fill.screenRect();
    EXPECT_FLOAT_EQ(r.x - 100, c.fill.x);
    EXPECT_FLOAT_EQ(r.y - 200, c.fill.y);
    EXPECT_FLOAT_EQ(r.width, c.fill.width);
    EXPECT_FLOAT_EQ(r.height, c.fill.height);
    // All cases use the same spot, so each track is put away before the next is built.
    track.gameObject().SetActive(false);
  }
}

TEST_F(SliderTest, OnlyAnInteractableSliderFollowsThePointer) {
  RectTransform& track = Panel(root, 100, 200, 400, 40, "Track");
  Slider& slider = track.gameObject().AddComponent<Slider>();
  std::vector<float> heard;
  slider.onValueChanged.Subscribe([&](float v) { heard.push_back(v); });

  // Interactable has not been set, so this also fixes that a slider starts out as a gauge.
  Tap(400, 220);  // a gauge ignores the press
  EXPECT_EQ(slider.value(), 0);

  slider.interactable = true;
  Press(400, 220);
  // (400 - 100) / 400 = 0.75, and likewise 40 / 400 = 0.1 for the move below.
  EXPECT_FLOAT_EQ(slider.value(), 0.75f);
  Move(140, 220);
  EXPECT_FLOAT_EQ(slider.value(), 0.1f);
  // Left of the track, so the value is held at 0.
  Move(0, 220);
  Release(0, 220);
  EXPECT_EQ(slider.value(), 0);
  // One call each for 0.75, 0.1 and 0; releasing at the same place adds none.
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(SliderTest, ValuesClampAndOnlyChangesNotify) {
  Slider& slider = Box(root, 0, 0, 100, 10).gameObject().AddComponent<Slider>();
  int heard = 0;
  slider.onValueChanged.Subscribe([&](float) { ++heard; });
  slider.SetValue(1.5f);
  EXPECT_EQ(slider.value(), 1);
  slider.SetValue(1);
  slider.SetValue(-2);
  EXPECT_EQ(slider.value(), 0);
  // 1.5 is stored as 1 and -2 as 0, each heard once; setting 1 again is silent.
  EXPECT_EQ(heard, 2);
}

}  // namespace
