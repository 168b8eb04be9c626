// The upgrade-table shape: a scroll view over 28 stacked cells. Drags follow the finger
// and take the press from the cell, flicks glide on in unscaled time at any frame rate,
// and the ends clamp or spring back.
#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UIFixture.h"

namespace {

// Drives a scroll view by simulated presses, moves and frames and reads back the content's
// vertical offset, its velocity and the clicks on its cells. The fixture builds view, content,
// layout group and cells once per test and runs one frame, so test bodies start from a finished
// layout. Offset 0 shows the top and kRange the bottom, and dragging the finger up increases it.
// Some tests place the content or set its velocity directly and then let frames run, which checks
// the glide apart from the gesture.
constexpr int kCells = 28;
constexpr float kCellHeight = 150;
constexpr float kViewTop = 400, kViewHeight = 1000;
// 28 * 150 - 1000 = 3200.
constexpr float kRange = kCells * kCellHeight - kViewHeight;  // how far the content can scroll

struct ScrollViewTest : ::testing::Test, UIFixture {
  ScrollViewTest() {
    RectTransform& view = Panel(Layer().transform(), 0, kViewTop, 1080, kViewHeight, "Scroll");
    scroll = &view.gameObject().AddComponent<ScrollView>();
    content = &CreateUIElement(scene(), "Content", &view.transform());
    // Anchored and pivoted at the view's top edge, the content grows downwards and its anchored y
    // is the scroll offset itself. Its size is left at 0: the anchors give the width and
    // fitContent the height.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->gameObject().AddComponent<LayoutGroup>().fitContent = true;
    for (int i = 0; i < kCells; ++i) {
      RectTransform& cell = CreateUIElement(scene(), "Cell", &content->transform());
      cell.SetSizeDelta({0, kCellHeight});
      cell.gameObject().AddComponent<Image>();
      // The index is captured by value, since the loop variable is gone by the time a click
      // arrives.
      cell.gameObject().AddComponent<Button>().onClick.Subscribe([this, i] { ++clicks[i]; });
      cells.push_back(&cell);
    }
    scroll->content = content;
    Frames(1);
  }

  float Offset() const { return content->anchoredPosition().y; }

  ScrollView* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<RectTransform*> cells;
  int clicks[kCells] = {};
};

TEST_F(ScrollViewTest, TheContentStacksTheCellsAndTakesTheirHeight) {
  EXPECT_FLOAT_EQ(content->rect().height, kCells * kCellHeight);
  const Rect& r = cells[3]->screenRect();
  EXPECT_FLOAT_EQ(r.y, kViewTop + 3 * kCellHeight);
  EXPECT_FLOAT_EQ(r.height, kCellHeight);
  EXPECT_FLOAT_EQ(r.width, 1080);
}

TEST_F(ScrollViewTest, ADragMovesTheContentWithTheFingerAndDoesNotClickTheCell) {
  // Without inertia the content stays where the finger left it, so the offset can be checked
  // exactly.
  scroll->inertia = false;
  // 300 pixels below the view's top, at 150 a cell, is the start of cell 2.
  Press(540, 700);  // on cell 2
  for (float y : {650.0f, 500.0f, 400.0f}) Move(540, y);
  EXPECT_TRUE(scroll->dragging());
  Release(540, 400);
  // The whole way from 700 to 400 counts, with nothing lost to the start of the drag.
  EXPECT_FLOAT_EQ(Offset(), 300);
  for (int c : clicks) EXPECT_EQ(c, 0);

  // 300 units further down the content, the same spot now shows cell 4.
  Tap(540, 700);
  // The tap is now 300 + 300 = 600 units down the content, and 600 / 150 = 4.
  EXPECT_EQ(clicks[4], 1);
}

TEST_F(ScrollViewTest, CellsScrolledOutOfTheViewTakeNoPresses) {
  // 1500 on screen is 1100 below the view's top, and 1100 / 150 falls within cell 7.
  const float belowTheView = kViewTop + kViewHeight + 100;  // where cell 7 lies, clipped away
  Tap(540, belowTheView);
  EXPECT_EQ(clicks[7], 0);
  for (RectTransform* hit : UIRaycast(engine, 540, belowTheView)) EXPECT_NE(hit->gameObject().name, "Cell");
}

TEST_F(ScrollViewTest, AFlickGlidesOnSlowerAndSlowerAndComesToRest) {
  Press(540, 1200);
  for (int i = 1; i <= 5; ++i) Move(540, 1200 - 40.0f * i);
  Release(540, 1000);
  ASSERT_GT(scroll->velocity.y, 0);

  std::vector<float> at{Offset()};
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    at.push_back(Offset());
  }
  EXPECT_GT(at[1], at[0]);
  // No step may be longer than the one before it, apart from a little float rounding.
  for (std::size_t i = 2; i < at.size(); ++i) EXPECT_LE(at[i] - at[i - 1], at[i - 1] - at[i - 2] + 1e-3f);
  EXPECT_EQ(scroll->velocity.y, 0);
  EXPECT_LT(at.back(), kRange);
  // The last two offsets must be identical: the glide really ends and does not creep on by ever
  // smaller steps.
  EXPECT_EQ(at.back(), at[at.size() - 2]);
}

TEST_F(ScrollViewTest, AGlideCoversTheSameDistanceAtAnyFrameRateAndWhileGameTimeStands) {
  struct Run {
    const char* name;
    int frames;
    float timeScale;
  };
  const Run runs[] = {{"60 fps", 60, 1}, {"7 fps", 7, 1}, {"advert on screen", 60, 0}};
  const float v0 = 1500, start = 1000;
  // The integral of the decaying speed, about 648 units. From 1000 that ends near 1648, well short
  // of 3200, so neither end of the content interferes.
  const float expected = v0 * (0.135f - 1) / std::log(0.135f);  // speed v0·0.135^t over one second
  for (const Run& r : runs) {
    SCOPED_TRACE(r.name);
    content->SetAnchoredPosition({content->anchoredPosition().x, start});
    // A frame of zero length takes in the new position without letting any glide time pass.
    Frames(1, 0);
    scroll->velocity = {0, v0};
    engine.time.timeScale = r.timeScale;
    // Every run lasts one second in total. At 7 frames a second, simply multiplying speed by frame
    // time would miss the expected distance by far more than the tolerance.
    Frames(r.frames, 1.0f / static_cast<float>(r.frames));
    EXPECT_NEAR(Offset() - start, expected, 0.05f);
    engine.time.timeScale = 1;
  }
}

TEST_F(ScrollViewTest, AClampedGlideStopsExactlyAtTheEnd) {
  scroll->movementType = ScrollView::MovementType::Clamped;
  content->SetAnchoredPosition({content->anchoredPosition().x, kRange - 200});
  Frames(1, 0);
  // Left alone, this speed would carry the content about 2500 units, far beyond the 200 that
  // remain.
  scroll->velocity = {0, 5000};
  Frames(30);
  EXPECT_FLOAT_EQ(Offset(), kRange);
  EXPECT_EQ(scroll->velocity.y, 0);
  const Rect& last = cells.back()->screenRect();
  EXPECT_NEAR(last.y + last.height, kViewTop + kViewHeight, 1e-2f);
}

TEST_F(ScrollViewTest, PullingPastTheTopGivesLessThanTheFingerAndSpringsBack) {
  Press(540, 600);
  Move(540, 800);
  Move(540, 1000);  // 400 pixels down from the top position
  EXPECT_LT(Offset(), 0);
  // The finger travels 400, so an offset strictly between -400 and 0 shows that the pull is damped
  // but not blocked.
  EXPECT_GT(Offset(), -400);
  Release(540, 1000);
  Frames(60);
  EXPECT_NEAR(Offset(), 0, 1e-3f);
  EXPECT_EQ(scroll->velocity.y, 0);

  scroll->movementType = ScrollView::MovementType::Clamped;
  Press(540, 600);
  Move(540, 1000);
  // The same 400 pixel pull, now clamped, must not move the content at all, even while the finger
  // is still down.
  EXPECT_NEAR(Offset(), 0, 1e-3f);
  Release(540, 1000);
}

TEST_F(ScrollViewTest, NormalizedPositionRunsFromTheTopAtOneToTheBottomAtZero) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(Offset(), kRange);
  scroll->SetVerticalNormalizedPosition(0.25f);
  // The normalized position runs against the offset: 0.25 leaves three quarters scrolled, 3200 *
  // 0.75 = 2400.
  EXPECT_FLOAT_EQ(Offset(), kRange * 0.75f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
}

}  // namespace
