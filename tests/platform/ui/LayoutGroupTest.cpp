// Stacks: active children one after another with padding and spacing, stretched across
// when asked, and the stack sized to hold them.
#include "platform/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "platform/ui/UIFixture.h"

namespace {

// Builds stacks of boxes under the UI layer and checks where their children land on screen. Each
// test makes a parent with a known rectangle, adds a layout group and sized children, and calls
// LayoutUI before reading any screen rectangle. Changing a child, such as showing a hidden one, is
// likewise followed by another layout pass before the next check.
struct LayoutGroupTest : ::testing::Test, UIFixture {
  Transform& root = Layer().transform();
};

TEST_F(LayoutGroupTest, AVerticalStackPlacesActiveChildrenTopDownAndFitsTheirHeight) {
  // The list starts with height 0, so the height checked below can only come from fitContent.
  RectTransform& list = Box(root, 100, 50, 600, 0, "List");
  LayoutGroup& g = list.gameObject().AddComponent<LayoutGroup>();
  g.paddingTop = 20;
  g.paddingBottom = 15;
  g.paddingLeft = 30;
  g.paddingRight = 10;
  g.spacing = 5;
  g.fitContent = true;
  RectTransform& a = CreateUIElement(scene(), "A", &list.transform());
  a.SetSizeDelta({0, 100});
  RectTransform& hidden = CreateUIElement(scene(), "Hidden", &list.transform());
  hidden.SetSizeDelta({0, 50});
  hidden.gameObject().SetActive(false);
  RectTransform& b = CreateUIElement(scene(), "B", &list.transform());
  b.SetSizeDelta({0, 80});
  b.SetPivot({0, 0});  // the stack works with any pivot
  LayoutUI(engine);

  EXPECT_FLOAT_EQ(list.screenRect().height, 20 + 100 + 5 + 80 + 15);
  // A starts at x 100 + 30 and y 50 + 20, and its width is 600 - 30 - 10 = 560 although its own is
  // 0. B follows at 70 + 100 + 5 = 175: the hidden child takes neither its 50 units nor a second
  // spacing.
  const struct {
    RectTransform* rt;
    Rect want;
  } expected[] = {{&a, {130, 70, 560, 100}}, {&b, {130, 175, 560, 80}}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.rt->gameObject().name);
    const Rect& r = e.rt->screenRect();
    EXPECT_FLOAT_EQ(r.x, e.want.x);
    EXPECT_FLOAT_EQ(r.y, e.want.y);
    EXPECT_FLOAT_EQ(r.width, e.want.width);
    EXPECT_FLOAT_EQ(r.height, e.want.height);
  }

  hidden.gameObject().SetActive(true);  // shown again, it takes its place between them
  LayoutUI(engine);
  // B moves down by the shown child's 50 and one more spacing, from 175 to 230.
  EXPECT_FLOAT_EQ(b.screenRect().y, 70 + 100 + 5 + 50 + 5);
}

TEST_F(LayoutGroupTest, AHorizontalStackRunsLeftToRightAndKeepsSizesWhenNotStretching) {
  RectTransform& row = Box(root, 0, 0, 1000, 200, "Row");
  LayoutGroup& g = row.gameObject().AddComponent<LayoutGroup>();
  g.axis = LayoutGroup::Axis::Horizontal;
  g.paddingLeft = 10;
  g.spacing = 20;
  g.stretchAcross = false;
  RectTransform& a = CreateUIElement(scene(), "A", &row.transform());
  a.SetSizeDelta({100, 60});
  RectTransform& b = CreateUIElement(scene(), "B", &row.transform());
  b.SetSizeDelta({150, 60});
  LayoutUI(engine);
  EXPECT_FLOAT_EQ(a.screenRect().x, 10);
  // Left padding 10, A's width 100 and spacing 20 make 130.
  EXPECT_FLOAT_EQ(b.screenRect().x, 130);
  EXPECT_FLOAT_EQ(b.screenRect().height, 60);
  // (200 - 60) / 2 = 70, so without stretching the stack leaves the position across its axis
  // alone.
  EXPECT_FLOAT_EQ(b.screenRect().y, 70);  // still centred across the row, as anchored
}

}  // namespace
