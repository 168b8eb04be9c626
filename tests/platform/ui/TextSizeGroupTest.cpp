// Labels of one row at one size: the smallest any of them fits at, for the player's text
// size; a hidden or empty label does not count.
#include "platform/ui/TextSizeGroup.h"

#include <gtest/gtest.h>

#include "platform/ui/TextLabel.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIFixture.h"

namespace {

struct TextSizeGroupTest : ::testing::Test, UIFixture {
  UILayer& layer = Layer();
  RectTransform& row = Box(layer.transform(), 0, 0, 660, 60, "Row");

  TextLabel& Caption(float x, const std::string& text) {
    TextLabel& l = Box(row.transform(), x, 0, 200, 60).gameObject().AddComponent<TextLabel>();
    l.text = text;
    l.fontSize = 30;
    l.wrap = false;
    return l;
  }
  // The sizes as the renderer lays the labels out.
  void Draw() {
    Frames(1);
    UIDrawList list;
    list.Build(engine);
  }
};

TEST_F(TextSizeGroupTest, EveryLabelShowsTheSizeTheLongestNeeds) {
  TextLabel& a = Caption(0, "Shop");
  TextLabel& b = Caption(220, "Upgrades and more");  // too long for 200 at 30
  TextLabel& c = Caption(440, "Bank");
  auto& group = row.gameObject().AddComponent<TextSizeGroup>();
  group.labels = {&a, &b, &c};
  engine.accessibility.textScale = 1.5f;
  Draw();
  EXPECT_LT(b.shownFontSize(), 45);
  EXPECT_FLOAT_EQ(a.shownFontSize(), b.shownFontSize());
  EXPECT_FLOAT_EQ(c.shownFontSize(), b.shownFontSize());

  b.gameObject().SetActive(false);  // the long one hidden: the others at their full size
  Draw();
  EXPECT_FLOAT_EQ(a.shownFontSize(), 45);
  EXPECT_FLOAT_EQ(c.shownFontSize(), 45);

  b.gameObject().SetActive(true);
  b.text = "";  // and emptied
  Draw();
  EXPECT_FLOAT_EQ(a.shownFontSize(), 45);
}

}  // namespace
