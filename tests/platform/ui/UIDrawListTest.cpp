// The draw list: back-to-front items with inherited opacity, clipping, font scale and the
// kinds renderers draw; invisible elements are left out.
#include "platform/ui/UIDrawList.h"

#include <gtest/gtest.h>

#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIFixture.h"
#include "platform/ui/UIGroup.h"

namespace {

// Builds small UI trees on one layer and checks the flat list of draw items made from them. Tests
// change an element and then look it up by element and kind, where null means that it was left out
// of the list. The one draw list is rebuilt on each lookup, so a change needs no separate layout
// call before it is checked. Where order matters, a test walks the whole list instead.
struct UIDrawListTest : ::testing::Test, UIFixture {
  Transform& root = Layer().transform();
  UIDrawList list;

  // Rebuilds the list before searching, so the result reflects the changes made since the last
  // call. The item belongs to that build: read it before calling Find again.
  const UIDrawItem* Find(const RectTransform& rt, UIDrawItem::Kind kind) {
    list.Build(engine);
    for (const UIDrawItem& item : list.items())
      if (item.element == &rt && item.kind == kind) return &item;
    return nullptr;
  }
};

TEST_F(UIDrawListTest, OpacityMultipliesDownTheTreeAndColoursStayTheirOwn) {
  RectTransform& panel = Panel(root, 0, 0, 800, 800, "Panel");
  panel.gameObject().AddComponent<UIGroup>().SetAlpha(0.5f);
  RectTransform& inner = Panel(panel.transform(), 0, 0, 400, 400, "Inner");
  inner.gameObject().AddComponent<UIGroup>().SetAlpha(0.5f);
  RectTransform& icon = Panel(inner.transform(), 0, 0, 100, 100, "Icon");
  icon.gameObject().GetComponent<Image>()->color = {1, 1, 1, 0.8f};
  RectTransform& sibling = Panel(panel.transform(), 500, 0, 100, 100, "Sibling");

  // Only groups above or on the element count: the inner panel has 0.5 * 0.5 = 0.25, the icon
  // inherits that same 0.25, and the sibling sits under the outer group alone and keeps 0.5.
  const struct {
    RectTransform* rt;
    float alpha;
  } expected[] = {{&panel, 0.5f}, {&inner, 0.25f}, {&icon, 0.25f}, {&sibling, 0.5f}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.rt->gameObject().name);
    const UIDrawItem* item = Find(*e.rt, UIDrawItem::Kind::Image);
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->alpha, e.alpha);
  }
  // The image's own 0.8 stays in its colour and is not folded into the item's alpha, which was
  // 0.25 above.
  EXPECT_FLOAT_EQ(Find(icon, UIDrawItem::Kind::Image)->image->color.a, 0.8f);

  // A fully transparent group hides everything under it.
  panel.gameObject().GetComponent<UIGroup>()->SetAlpha(0);
  EXPECT_EQ(Find(icon, UIDrawItem::Kind::Image), nullptr);
}

TEST_F(UIDrawListTest, ItemsAreBackToFrontAndInvisibleElementsAreLeftOut) {
  RectTransform& back = Panel(root, 0, 0, 1080, 1920, "Back");
  RectTransform& view = Panel(root, 0, 100, 1080, 500, "View");
  view.gameObject().AddComponent<ScrollView>();
  // The view covers y 100 to 600 on the screen. This panel starts 400 below the view's top, at
  // 500, and runs to 700, so its upper half shows. The next one starts at 800, wholly past the
  // view, and must not be listed.
  RectTransform& halfIn = Panel(view.transform(), 0, 400, 1080, 200, "HalfIn");
  RectTransform& out = Panel(view.transform(), 0, 700, 1080, 200, "Out");
  RectTransform& hidden = Panel(root, 0, 0, 10, 10, "Hidden");
  hidden.gameObject().SetActive(false);

  list.Build(engine);
  std::vector<const RectTransform*> order;
  for (const UIDrawItem& item : list.items()) order.push_back(item.element);
  EXPECT_EQ(order, (std::vector<const RectTransform*>{&back, &view, &halfIn}));
  const UIDrawItem* half = Find(halfIn, UIDrawItem::Kind::Image);
  ASSERT_NE(half, nullptr);
  // The clip is the view's whole rectangle, not the part of the element left inside it, which
  // would start at 500.
  EXPECT_FLOAT_EQ(half->clip.y, 100);
  EXPECT_FLOAT_EQ(half->clip.height, 500);
  (void)out;
}

TEST_F(UIDrawListTest, LabelsCarryTheirLinesAndTheScaleForTheirFontSize) {
  // Both sides shrink by the same factor, 720 / 1080 = 1280 / 1920, so the expected scale is two
  // thirds whichever side the layer matches.
  engine.screen.Resize(720, 1280);
  RectTransform& rt = Box(root, 0, 0, 400, 200, "Label");
  TextLabel& label = rt.gameObject().AddComponent<TextLabel>();
  label.text = "<color=#22CC22>Реген: 5</color>";
  const UIDrawItem* item = Find(rt, UIDrawItem::Kind::Label);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->label, &label);
  EXPECT_FLOAT_EQ(item->scale, 720.0f / 1080);
  // Lines and shown text are read after Find, once the list has been built from the marked-up
  // text; the colour tags must be gone from what is shown.
  EXPECT_EQ(label.lines().size(), 1u);
  EXPECT_EQ(label.displayText(), "Реген: 5");

  label.text.clear();  // an empty label draws nothing
  EXPECT_EQ(Find(rt, UIDrawItem::Kind::Label), nullptr);
}

TEST_F(UIDrawListTest, ASliderWithoutAFillIsListedAsABar) {
  RectTransform& bar = Box(root, 0, 0, 400, 40, "Bar");
  Slider& slider = bar.gameObject().AddComponent<Slider>();
  slider.SetValue(0.5f);
  const UIDrawItem* item = Find(bar, UIDrawItem::Kind::Slider);
  ASSERT_NE(item, nullptr);
  // With no fill rectangle the slider has no image to show its value, so the item has to lead the
  // renderer to the slider itself.
  EXPECT_EQ(item->slider->value(), 0.5f);

  // Its zero size doesn't matter: it is stretched over the bar, and the slider then sets how much
  // of it shows.
  RectTransform& fill = Panel(bar.transform(), 0, 0, 0, 0, "Fill");
  fill.StretchToParent();
  slider.SetFillRect(&fill);
  EXPECT_EQ(Find(bar, UIDrawItem::Kind::Slider), nullptr);  // the fill image draws it
  const UIDrawItem* fillItem = Find(fill, UIDrawItem::Kind::Image);
  ASSERT_NE(fillItem, nullptr);
  // Half of the 400 wide bar. The value was set before the fill was attached, so attaching must
  // apply the value already held.
  EXPECT_FLOAT_EQ(fillItem->rect.width, 200);
}

}  // namespace
