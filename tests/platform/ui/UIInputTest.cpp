// Pointer routing through the engine: the topmost element takes the press, listeners run
// in order, disabled buttons ignore presses, pointer handlers hear down, up, exit and
// click, and the UI keeps presses from the world only where it has raycast targets.
#include "platform/ui/UIInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/ui/BackHandler.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIFixture.h"
#include "platform/ui/UIGroup.h"

namespace {

// Counts the taps the engine hands to a world object.
class Tapped : public Behaviour<Tapped> {
 public:
  int downs = 0;
  void OnMouseDown() override { ++downs; }
};

struct UIInputTest : ::testing::Test, UIFixture {
  UILayer& layer = Layer();
  Transform& root = layer.transform();
};

TEST_F(UIInputTest, TheTopmostElementUnderThePointerTakesThePress) {
  int under = 0, over = 0;
  ButtonBox(root, 100, 100, 400, 400, &under, "Under");
  ButtonBox(root, 300, 300, 400, 400, &over, "Over");  // the later sibling is drawn on top
  Tap(400, 400);
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  Tap(150, 150);
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 1);
}

TEST_F(UIInputTest, APressOnAnImageInsideAButtonClicksTheButton) {
  int clicks = 0;
  Button& button = ButtonBox(root, 100, 100, 400, 200, &clicks);
  RectTransform& icon = Panel(button.transform(), 10, 10, 50, 50, "Icon");
  RectTransform& caption = Box(button.transform(), 100, 0, 300, 200, "Caption");
  caption.gameObject().AddComponent<TextLabel>().raycastTarget = true;
  LayoutUI(engine);
  Tap(icon.screenRect().centerX(), icon.screenRect().centerY());
  Tap(caption.screenRect().centerX(), caption.screenRect().centerY());
  EXPECT_EQ(clicks, 2);
}

TEST_F(UIInputTest, ListenersRunInSubscriptionOrder) {
  std::vector<std::string> calls;
  Button& b = ButtonBox(root, 0, 0, 200, 200, nullptr);
  for (const char* name : {"first", "second", "third"}) b.onClick.Subscribe([&calls, name] { calls.push_back(name); });
  Tap(100, 100);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(UIInputTest, ADisabledButtonIgnoresPressesAndIsDrawnDimmed) {
  struct Case {
    const char* name;
    bool buttonInteractable;
    bool groupInteractable;
  };
  const Case cases[] = {{"button off", false, true}, {"group off", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int clicks = 0;
    RectTransform& panel = Box(root, 0, 0, 1080, 600, "Panel");
    UIGroup& group = panel.gameObject().AddComponent<UIGroup>();
    Button& b = ButtonBox(panel.transform(), 100, 100, 300, 120, &clicks);
    RectTransform& caption = Box(b.transform(), 0, 0, 300, 120, "Caption");
    caption.gameObject().AddComponent<TextLabel>().text = "Улучшить";
    b.SetInteractable(c.buttonInteractable);
    group.SetInteractable(c.groupInteractable);

    Tap(200, 150);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(b.dimmed());
    UIDrawList list;
    list.Build(engine);
    int dimmedItems = 0;
    for (const UIDrawItem& item : list.items()) dimmedItems += item.dimmed ? 1 : 0;
    EXPECT_EQ(dimmedItems, 2);  // the button's image and the caption inside it

    b.SetInteractable(true);
    group.SetInteractable(true);
    Tap(200, 150);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.dimmed());
    scene().Destroy(panel.gameObject());
    Frames(1);
  }
}

TEST_F(UIInputTest, APressOnTheUIKeepsItFromTheWorldWhileEmptySpaceLetsItThrough) {
  Camera& cam = scene().CreateObject("Camera").AddComponent<Camera>();
  engine.SetMainCamera(&cam);
  GameObject& cannon = scene().CreateObject("Cannon");
  Collider& collider = cannon.AddComponent<Collider>();
  collider.shape = Collider::Shape::Box;
  collider.size = {100, 100, 0};  // under the whole screen
  Tapped& world = cannon.AddComponent<Tapped>();

  RectTransform& panel = Panel(root, 0, 0, 1080, 900, "Panel");  // the upper part of the screen
  RectTransform& hint = Box(root, 0, 1000, 1080, 200, "Hint");  // a label over the world
  hint.gameObject().AddComponent<TextLabel>().text = "Нажмите на пушку для выстрела";

  struct Step {
    const char* name;
    float y;
    int worldTapsAfter;
  };
  const Step steps[] = {
      {"on the panel", 400, 0},
      {"on the free area", 1500, 1},
      {"through a label", 1100, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    Tap(540, s.y);
    EXPECT_EQ(world.downs, s.worldTapsAfter);
  }

  // A panel that stops taking presses lets them through, and so does a group that says so.
  panel.gameObject().GetComponent<Image>()->raycastTarget = false;
  Tap(540, 400);
  EXPECT_EQ(world.downs, 3);
  panel.gameObject().GetComponent<Image>()->raycastTarget = true;
  panel.gameObject().AddComponent<UIGroup>().SetBlocksRaycasts(false);
  Tap(540, 400);
  EXPECT_EQ(world.downs, 4);
}

TEST_F(UIInputTest, AHeldImageHearsDownThenUpOrExitAndClickOnlyWhenReleasedOnIt) {
  RectTransform& nitro = Panel(root, 100, 1500, 200, 200, "Nitro");
  PointerHandler& h = nitro.gameObject().AddComponent<PointerHandler>();
  std::vector<std::string> heard;
  h.onPointerDown.Subscribe([&] { heard.push_back("down"); });
  h.onPointerUp.Subscribe([&] { heard.push_back("up"); });
  h.onPointerEnter.Subscribe([&] { heard.push_back("enter"); });
  h.onPointerExit.Subscribe([&] { heard.push_back("exit"); });
  h.onPointerClick.Subscribe([&] { heard.push_back("click"); });

  Press(200, 1600);
  EXPECT_TRUE(h.isPressed());
  Release(200, 1600);
  EXPECT_EQ(heard, (std::vector<std::string>{"enter", "down", "up", "click"}));
  EXPECT_FALSE(h.isPressed());

  heard.clear();
  Press(200, 1600);
  Move(205, 1605);   // a small wobble stays on it
  Move(600, 1600);   // the finger slides off the button
  Release(600, 1600);
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "exit", "up"}));
}

// Each finger has its own hover and press: a second finger pressing elsewhere, or
// pressing the same element and lifting first, never ends the first finger's hold.
TEST_F(UIInputTest, ASecondFingerNeverEndsTheFirstOnesHold) {
  RectTransform& nitro = Panel(root, 100, 1500, 200, 200, "Nitro");
  PointerHandler& h = nitro.gameObject().AddComponent<PointerHandler>();
  int clicks = 0;
  ButtonBox(root, 600, 600, 300, 300, &clicks, "Cannon");
  std::vector<std::string> heard;
  h.onPointerDown.Subscribe([&] { heard.push_back("down"); });
  h.onPointerUp.Subscribe([&] { heard.push_back("up"); });
  h.onPointerEnter.Subscribe([&] { heard.push_back("enter"); });
  h.onPointerExit.Subscribe([&] { heard.push_back("exit"); });
  auto finger = [&](int id, PointerPhase phase, float x, float y) {
    Pointer(phase, x, y, id);
    Frames(1);
  };
  finger(1, PointerPhase::Press, 200, 1600);
  finger(2, PointerPhase::Press, 750, 750);  // a tap elsewhere while the first holds
  finger(2, PointerPhase::Release, 750, 750);
  finger(2, PointerPhase::Press, 1000, 100);  // and one on nothing at all
  finger(2, PointerPhase::Release, 1000, 100);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(h.isPressed());
  EXPECT_TRUE(h.isPointerInside());
  EXPECT_EQ(heard, (std::vector<std::string>{"enter", "down"}));

  finger(3, PointerPhase::Press, 150, 1550);  // a second finger on the same element
  finger(1, PointerPhase::Release, 200, 1600);
  EXPECT_TRUE(h.isPressed()) << "the other finger still holds it";
  EXPECT_EQ(heard, (std::vector<std::string>{"enter", "down"}));
  finger(3, PointerPhase::Move, 700, 1600);  // slides off
  finger(3, PointerPhase::Release, 700, 1600);
  EXPECT_FALSE(h.isPressed());
  EXPECT_FALSE(h.isPointerInside());
  EXPECT_EQ(heard, (std::vector<std::string>{"enter", "down", "exit", "up"}));
}

TEST_F(UIInputTest, AButtonReleasedAwayFromItDoesNotClick) {
  int clicks = 0;
  ButtonBox(root, 100, 100, 300, 300, &clicks);
  Press(200, 200);
  Move(800, 800);
  Release(800, 800);
  EXPECT_EQ(clicks, 0);
  Press(200, 200);
  Move(800, 800);
  Move(210, 210);  // and back again before letting go
  Release(210, 210);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIInputTest, AnElementDestroyedWhileHeldIsForgotten) {
  int clicks = 0;
  Button& b = ButtonBox(root, 100, 100, 300, 300, &clicks);
  PointerHandler& h = b.gameObject().AddComponent<PointerHandler>();
  int ups = 0;
  h.onPointerUp.Subscribe([&] { ++ups; });
  Press(200, 200);
  scene().Destroy(b.gameObject());
  Frames(1);
  Release(200, 200);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ups, 0);
}

TEST_F(UIInputTest, RaycastListsEveryTargetUnderThePointTopmostFirst) {
  RectTransform& back = Panel(root, 0, 0, 1080, 1920, "Back");
  RectTransform& card = Panel(back.transform(), 100, 100, 500, 500, "Card");
  RectTransform& badge = Panel(card.transform(), 50, 50, 100, 100, "Badge");
  RectTransform& text = Box(card.transform(), 0, 0, 500, 500, "Text");
  text.gameObject().AddComponent<TextLabel>();  // not a raycast target
  RectTransform& clipper = Box(root, 700, 100, 200, 200, "Clipper");
  clipper.SetClipChildren(true);
  Panel(clipper.transform(), 0, 250, 200, 200, "OutsideItsParent");

  EXPECT_EQ(UIRaycast(engine, 200, 200), (std::vector<RectTransform*>{&badge, &card, &back}));
  EXPECT_EQ(UIRaycast(engine, 800, 400), (std::vector<RectTransform*>{&back}));  // clipped away
  EXPECT_TRUE(IsPointerOverUI(engine, 5, 5));
  back.gameObject().SetActive(false);
  EXPECT_FALSE(IsPointerOverUI(engine, 5, 5));
}

}  // namespace

// The back key goes to the topmost handler on screen only: the higher layer first, a
// later sibling before an earlier one, a panel parked off screen never; a handler whose
// button is switched off keeps the key without pressing it.
TEST(UIInputBackKey, GoesToTheTopmostHandlerOnScreen) {
  UIFixture f;
  UILayer& low = f.Layer(0, "Low");
  UILayer& high = f.Layer(5, "High");
  int lowClicks = 0, earlierClicks = 0, laterClicks = 0, parkedBacks = 0;
  Button& lowButton = f.ButtonBox(low.transform(), 0, 0, 100, 100, &lowClicks);
  f.Box(low.transform(), 0, 0, 10, 10).gameObject().AddComponent<BackHandler>().button = &lowButton;
  Button& earlier = f.ButtonBox(high.transform(), 0, 0, 100, 100, &earlierClicks, "Earlier");
  earlier.gameObject().AddComponent<BackHandler>().button = &earlier;
  Button& later = f.ButtonBox(high.transform(), 200, 0, 100, 100, &laterClicks, "Later");
  later.gameObject().AddComponent<BackHandler>().button = &later;
  auto& parked = f.Box(high.transform(), 5000, 0, 100, 100, "Parked").gameObject().AddComponent<BackHandler>();
  parked.onBack.Subscribe([&parkedBacks] { ++parkedBacks; });
  f.Frames(1);

  f.engine.QueueKey(Key::Back);
  f.Frames(1);
  EXPECT_EQ(laterClicks, 1);
  EXPECT_EQ(earlierClicks + lowClicks + parkedBacks, 0);

  later.SetInteractable(false);
  f.engine.QueueKey(Key::Back);
  f.Frames(1);
  EXPECT_EQ(laterClicks, 1) << "switched off: not pressed";
  EXPECT_EQ(earlierClicks, 0) << "and the key stops there";

  later.gameObject().SetActive(false);
  earlier.gameObject().SetActive(false);
  f.engine.QueueKey(Key::Back);
  f.Frames(1);
  EXPECT_EQ(lowClicks, 1) << "the layer below once the one above has none left on screen";
  EXPECT_EQ(parkedBacks, 0);
}

// A page asks whether the back key would close something before it takes the browser's
// back gesture: the screen's own handler underneath says so only while it would.
TEST(UIInputBackKey, SaysWhetherItWouldCloseSomething) {
  UIFixture f;
  UILayer& low = f.Layer(0, "Low");
  UILayer& high = f.Layer(5, "High");
  bool widgetOpen = false;
  auto& screen = f.Box(low.transform(), 0, 0, 100, 100, "Screen").gameObject().AddComponent<BackHandler>();
  screen.closesSomething = [&widgetOpen] { return widgetOpen; };
  int clicks = 0;
  Button& cross = f.ButtonBox(high.transform(), 0, 0, 100, 100, &clicks, "Cross");
  cross.gameObject().AddComponent<BackHandler>().button = &cross;
  f.Frames(1);
  ASSERT_TRUE(f.engine.backClosesSomething);
  EXPECT_TRUE(f.engine.backClosesSomething()) << "a panel's cross on top";
  cross.gameObject().SetActive(false);
  f.Frames(1);
  EXPECT_FALSE(f.engine.backClosesSomething()) << "only the screen, with nothing open";
  widgetOpen = true;
  EXPECT_TRUE(f.engine.backClosesSomething()) << "the screen's handler would close a widget";
  EXPECT_EQ(clicks, 0) << "asking presses nothing";
}
