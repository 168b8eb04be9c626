// Layer scaling to the screen by width or height, the order of layers, and the kept
// layout: a pass places only what changed, and what it keeps is what a whole pass gives.
#include "platform/ui/UILayer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIFixture.h"
#include "platform/ui/UIGroup.h"

namespace {

struct UILayerTest : ::testing::Test, UIFixture {
  // Adds up the placement counters of the layers ActiveLayers lists. The counters are running
  // totals, so a test reads the sum before and after a step and checks the difference; two
  // readings compare fairly only while the same layers are listed.
  std::uint64_t Placements() const {
    std::uint64_t n = 0;
    std::vector<UILayer*> layers;
    UILayer::ActiveLayers(const_cast<UILayerTest*>(this)->scene(), layers);
    for (const UILayer* l : layers) n += l->placements();
    return n;
  }
};

// Everything a pass decides about the elements of the scene's layers, in list order.
struct Placed {
  // A raw pointer, used as the element's identity: snapshots may be compared only while nothing
  // has been destroyed between taking them.
  const RectTransform* rt;
  Rect screen, clip;
  LocalRect rect;
  Vector2 anchored, perUnit;
  Vector3 local, scale;
  float alpha;
  bool interactable, blocks, dimmed;
  const RectTransform* parent;
  const UIElementParts* parts;
  // The rect fields and alpha are compared with plain ==, without a tolerance: a kept placement
  // passes only if placing the element again from the same inputs gives the very same number. A
  // NaN in one of them counts as a difference.
  bool operator==(const Placed& o) const {
    auto same = [](const Rect& a, const Rect& b) {
      return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    return rt == o.rt && same(screen, o.screen) && same(clip, o.clip) && rect.x == o.rect.x && rect.y == o.rect.y &&
           rect.width == o.rect.width && rect.height == o.rect.height && anchored == o.anchored &&
           perUnit == o.perUnit && local == o.local && scale == o.scale && alpha == o.alpha &&
           interactable == o.interactable && blocks == o.blocks && dimmed == o.dimmed && parent == o.parent &&
           parts->image == o.parts->image && parts->button == o.parts->button && parts->group == o.parts->group &&
           parts->layout == o.parts->layout;
  }
};

// Goes layer by layer and skips null entries in a layer's element list. Index i means the same
// element in two snapshots only if the lists kept their order, which comparing rt checks as well.
std::vector<Placed> Snapshot(Scene& scene) {
  std::vector<Placed> out;
  std::vector<UILayer*> layers;
  UILayer::ActiveLayers(scene, layers);
  for (const UILayer* l : layers)
    for (const RectTransform* rt : l->elements())
      if (rt) out.push_back({rt, rt->screenRect(), rt->clipRect(), rt->rect(), rt->anchoredPosition(), rt->pixelsPerUnit(),
                     rt->transform().localPosition(), rt->transform().localScale(), rt->alpha(),
                     rt->interactableInHierarchy(), rt->blocksRaycastsInHierarchy(), rt->dimmedInHierarchy(),
                     rt->parentRect(), &rt->parts()});
  return out;
}

TEST_F(UILayerTest, ReferenceResolutionScalesToTheMatchedSide) {
  struct Case {
    int w, h;
    UILayer::Match match;
    // Screen pixels per layer unit. The layer's own size is the screen divided by it: 1080 x 2400
    // at 1.25 gives 864 x 1920.
    float scale;
    Vector2 size;         // the layer in its own units
    // Both rectangles are in screen pixels with y downwards from the top. At scale 1.25 the bar is
    // 200 * 1.25 = 250 tall, and the square is 540 * 1.25 = 675 wide, so it starts at x = (1080 -
    // 675) / 2 = 202.5 and y = (2400 - 675) / 2 = 862.5.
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
  // The anchors span the parent's whole top edge, so a width delta of 0 means exactly the parent's
  // width; the pivot at y = 1 makes the 200 units hang down from that edge.
  bar.SetAnchorMin({0, 1});
  bar.SetAnchorMax({1, 1});
  bar.SetPivot({0.5f, 1});
  bar.SetSizeDelta({0, 200});
  RectTransform& square = CreateUIElement(scene(), "Square", &layer.transform());
  // Only the size is set: the expected centre position rests on the anchors, pivot and position
  // CreateUIElement starts with.
  square.SetSizeDelta({540, 540});
  // One layer and the same two elements go through all the cases, so each pass also has to replace
  // the placement left by the case before.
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
  // The layer with the higher order is made first, so going by creation order would give the
  // opposite result.
  UILayer& front = Layer(10, "Front");
  UILayer& main = Layer(0, "Main");
  RectTransform& onFront = Panel(front.transform(), 0, 0, 500, 500, "OnFront");
  RectTransform& onMain = Panel(main.transform(), 0, 0, 500, 500, "OnMain");

  UIDrawList list;
  list.Build(engine);
  std::vector<const RectTransform*> order;
  for (const UIDrawItem& item : list.items()) order.push_back(item.element);
  EXPECT_EQ(order, (std::vector<const RectTransform*>{&onMain, &onFront}));

  // The two panels cover the same square, so the hit list is the draw order reversed.
  EXPECT_EQ(UIRaycast(engine, 250, 250), (std::vector<RectTransform*>{&onFront, &onMain}));

  // A disabled layer is neither drawn nor hit.
  front.SetEnabled(false);
  EXPECT_EQ(UIRaycast(engine, 250, 250), (std::vector<RectTransform*>{&onMain}));
}

TEST_F(UILayerTest, APassPlacesOnlyWhatChangedSinceTheLast) {
  UILayer& layer = Layer();
  RectTransform& panel = Panel(layer.transform(), 0, 0, 800, 800, "Panel");
  for (int i = 0; i < 20; ++i) Panel(panel.transform(), 10, 10.0f + 30 * i, 100, 20, "Row");
  RectTransform& badge = Panel(layer.transform(), 900, 0, 100, 100, "Badge");
  RectTransform& dot = Panel(badge.transform(), 10, 10, 10, 10, "Dot");
  Frames(1);
  // The first frame has placed everything new; from here on only the growth over this baseline
  // matters.
  const std::uint64_t start = Placements();

  Frames(3);  // nothing changed: nothing placed
  LayoutUI(engine);
  EXPECT_EQ(Placements(), start);

  badge.SetAnchoredPosition({950, 0});  // the badge and its dot, not the panel's 21
  Frames(1);
  EXPECT_EQ(Placements(), start + 2);
  EXPECT_FLOAT_EQ(badge.screenRect().x, 950);
  // The dot's own position never changed, but it is placed relative to the badge: 950 + 10.
  EXPECT_FLOAT_EQ(dot.screenRect().x, 960);

  dot.transform().SetPosition(dot.transform().position());  // the same place: no change
  badge.SetSizeDelta(badge.sizeDelta());
  Frames(1);
  EXPECT_EQ(Placements(), start + 2);

  engine.screen.Resize(540, 960);  // a new screen: the whole layer
  Frames(1);
  // The 24 are the panel with its 20 rows, the badge, the dot, and one placement beyond the
  // elements made here.
  EXPECT_EQ(Placements(), start + 2 + 24);
  // Half the screen in both directions gives a scale of 0.5 whichever side is matched, so 960
  // becomes 480.
  EXPECT_FLOAT_EQ(dot.screenRect().x, 480);
}

TEST_F(UILayerTest, WhatAPassKeepsIsWhatAWholePassGivesWhateverChanges) {
  // The fixed seed makes a failing step repeatable with the same build. Another standard library
  // may give other edits, since the float distribution and the order in which call arguments are
  // evaluated are not fixed by the language.
  std::mt19937 random(16);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  auto number = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  UILayer& main = Layer(0, "Main");
  UILayer& front = Layer(5, "Front");
  std::vector<RectTransform*> all;  // by id between frames: destroyed ones go at the end of one
  std::vector<ObjectId> ids;
  // Keeps all and ids in step, entry for entry. The vector holds pointers, so its growth leaves
  // the references taken below valid.
  auto add = [&](Transform& parent) {
    RectTransform& rt = Panel(parent, number(0, 500), number(0, 800), number(10, 300), number(10, 300), "E");
    all.push_back(&rt);
    ids.push_back(rt.gameObject().id());
    return &rt;
  };
  for (UILayer* l : {&main, &front})
    for (int i = 0; i < 4; ++i) add(l->transform());
  RectTransform& stack = *add(main.transform());
  stack.gameObject().AddComponent<LayoutGroup>().fitContent = true;
  for (int i = 0; i < 5; ++i) add(stack.transform());
  RectTransform& view = *add(front.transform());
  RectTransform& content = *add(view.transform());
  view.gameObject().AddComponent<ScrollView>().content = &content;
  for (int i = 0; i < 4; ++i) add(content.transform());
  RectTransform& gauge = *add(main.transform());
  RectTransform& fill = *add(gauge.transform());
  const ObjectId fillId = fill.gameObject().id();
  fill.StretchToParent();
  gauge.gameObject().AddComponent<Slider>().SetFillRect(&fill);
  // Indices follow the order of creation: 0 to 3 are main's first boxes and 4 to 7 front's, so the
  // button goes under main and the half-transparent group under front.
  add(all[1]->transform())->gameObject().AddComponent<Button>();
  add(all[5]->transform())->gameObject().AddComponent<UIGroup>().SetAlpha(0.5f);
  for (int i = 0; i < 12; ++i) add(all[pick(all.size())]->transform());
  // Kept as an id because the gauge may be destroyed by a random edit; the lookup then gives null
  // and the slider edit is skipped.
  const ObjectId gaugeId = gauge.gameObject().id();
  Frames(1);

  // Must run after a frame and before the next picks: it drops the ids that no longer resolve and
  // rebuilds the pointers from the rest, so no edit reaches a destroyed element.
  auto alive = [&] {
    all.clear();
    std::erase_if(ids, [&](ObjectId id) { return !scene().FindById(id); });
    for (ObjectId id : ids) all.push_back(RectTransform::Of(*scene().FindById(id)));
  };
  std::size_t listed = 0;
  for (int step = 0; step < 2000; ++step) {
    SCOPED_TRACE(step);
    // One to four edits share a single pass, so marks left by different changes have to combine
    // correctly.
    for (int k = 1 + static_cast<int>(pick(4)); k > 0; --k) {
      RectTransform& e = *all[pick(all.size())];
      GameObject& go = e.gameObject();
      const std::size_t what = pick(14);
      switch (what) {
        case 0: e.SetAnchoredPosition({number(-200, 600), number(-900, 100)}); break;
        case 1: e.SetSizeDelta({number(-50, 400), number(-50, 400)}); break;
        case 2: e.SetPivot({number(0, 1), number(0, 1)}); break;
        // The minimum stays at or below 0.5 and the maximum at or above it, so the anchors never
        // cross.
        case 3: e.SetAnchors({number(0, 0.5f), number(0, 0.5f)}, {number(0.5f, 1), number(0.5f, 1)}); break;
        case 4: go.SetActive(!go.activeSelf()); break;
        case 5: e.transform().SetPosition(e.transform().position() + Vector3(number(-1, 1), number(-1, 1), 0)); break;
        case 6: e.transform().SetLocalScale({number(0.5f, 2), number(0.5f, 2), 1}); break;
        case 7: {
          if (go.id() == fillId) break;  // a fill away from its slider follows a pass later
          RectTransform& to = *all[pick(all.size())];
          // One time in five the new parent is a layer, otherwise any listed element, which can be
          // e itself or one beneath it, so SetParent is tried with such targets too. The last
          // argument is a coin flip.
          e.transform().SetParent(pick(5) == 0 ? &(pick(2) ? main : front).transform() : &to.transform(), pick(2) == 0);
          break;
        }
        case 8: add(pick(3) == 0 ? e.transform() : (pick(2) ? main : front).transform()); break;
        case 9:
          // The tree starts with 36 elements; at 30 or fewer nothing more is destroyed, which
          // leaves the later steps something to change.
          if (all.size() > 30 && go.id() != fillId) scene().Destroy(go);  // the slider keeps its fill
          break;
        case 10:
          // The first match wins: a button is toggled, else an existing group changes its alpha,
          // else the element gains a group. Groups therefore build up as the steps go on.
          if (Button* b = go.GetComponent<Button>()) b->SetInteractable(!b->interactable());
          else if (UIGroup* g = go.GetComponent<UIGroup>()) g->SetAlpha(number(0, 1));
          else go.AddComponent<UIGroup>().SetInteractable(pick(2) == 0);
          break;
        case 11:
          if (GameObject* g = scene().FindById(gaugeId)) g->GetComponent<Slider>()->SetValue(number(0, 1));
          break;
        case 12: e.SetClipChildren(!e.clipChildren()); break;
        case 13:
          if (Image* image = go.GetComponent<Image>()) image->SetEnabled(!image->enabled());
          if (UIGroup* g = go.GetComponent<UIGroup>()) g->SetEnabled(!g->enabled());
          break;
      }
    }
    Frames(1);  // the frame's own pass, placing only what was marked
    alive();
    const std::vector<Placed> kept = Snapshot(scene());
    // Without this mark the second pass would find nothing to place, and the comparison would hold
    // whatever the first pass had missed.
    MarkUILayoutDirty(engine);
    LayoutUI(engine);
    const std::vector<Placed> whole = Snapshot(scene());
    // The sizes are checked first because the loop indexes both lists by one counter. The asserts
    // end the test at the first difference, with the step number in the trace.
    ASSERT_EQ(kept.size(), whole.size());
    for (std::size_t i = 0; i < kept.size(); ++i) ASSERT_TRUE(kept[i] == whole[i]) << "element " << i;
    listed += kept.size();
  }
  // Two empty snapshots would compare equal, so the total has to show an average of more than 15
  // elements a step.
  EXPECT_GT(listed, 2000u * 15) << "most of the tree stays on the screen, so the check sees it";
}

}  // namespace
