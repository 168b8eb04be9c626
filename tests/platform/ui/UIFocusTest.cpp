// The keyboard's focus over the UI: reading order, a dialog that holds the focus and gives
// it back, presses that arrive as a finger's, and only what a finger could press listed.
#include "platform/ui/UIFocus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Accessible.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIFixture.h"

namespace {

struct UIFocusTest : ::testing::Test, UIFixture {
  UIFocusTest() : focus(InstallUIFocus(engine)) {}

  Button& Captioned(Transform& parent, float x, float y, const std::string& caption, int* clicks) {
    Button& b = ButtonBox(parent, x, y, 200, 100, clicks, caption);
    RectTransform& text = Box(b.transform(), 0, 0, 200, 100, "Text");
    text.gameObject().AddComponent<TextLabel>().text = caption;
    return b;
  }
  void Key(::Key k) {
    engine.QueueKey(k);
    Frames(2);  // the key, then the press it queued
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const AccessibleNode& n : focus.tree().nodes) out.push_back(n.name);
    return out;
  }
  std::string Focused() {
    for (const AccessibleNode& n : focus.tree().nodes)
      if (n.id == focus.focused()) return n.name;
    return "";
  }

  UIFocus& focus;
};

TEST_F(UIFocusTest, TabWalksInReadingOrderRoundTheListAndEnterPressesAsATap) {
  UILayer& layer = Layer();
  int clicks[4] = {};
  // Made out of order: the tree reads by rows from the top, each row from the left.
  Captioned(layer.transform(), 600, 500, "D", &clicks[3]);
  Captioned(layer.transform(), 600, 100, "B", &clicks[1]);
  Captioned(layer.transform(), 100, 110, "A", &clicks[0]);  // a little lower, still the first row
  Captioned(layer.transform(), 100, 500, "C", &clicks[2]);
  Frames(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "D"}));

  Rect ring;
  EXPECT_FALSE(focus.Ring(ring));  // nothing drawn before the keyboard is used
  for (const char* expected : {"A", "B", "C", "D", "A"}) {
    Key(::Key::Next);
    EXPECT_EQ(Focused(), expected);
  }
  Key(::Key::Previous);
  EXPECT_EQ(Focused(), "D");
  ASSERT_TRUE(focus.Ring(ring));
  EXPECT_EQ(ring.x, 600);
  EXPECT_EQ(ring.y, 500);

  Key(::Key::Activate);
  EXPECT_EQ(clicks[3], 1);
  EXPECT_EQ(clicks[0] + clicks[1] + clicks[2], 0);
  // A finger's press hides the ring; the focus stays for the next Tab.
  Tap(10, 1900);
  EXPECT_FALSE(focus.Ring(ring));
  EXPECT_EQ(Focused(), "D");
}

TEST_F(UIFocusTest, AnOpenDialogHoldsTheFocusAndGivesItBackWhenItCloses) {
  UILayer& layer = Layer();
  int hud = 0, ok = 0;
  Captioned(layer.transform(), 100, 100, "Shop", &hud);
  Captioned(layer.transform(), 400, 100, "Bank", &hud);
  RectTransform& panel = Panel(layer.transform(), 0, 300, 1080, 1000, "UIBank");
  Accessible& dialog = panel.gameObject().AddComponent<Accessible>();
  dialog.role = Accessible::Role::Dialog;
  RectTransform& title = Box(panel.transform(), 0, 0, 1080, 100, "Title");
  title.gameObject().AddComponent<TextLabel>().text = "Bank";
  dialog.title = title.gameObject().GetComponent<TextLabel>();
  Captioned(panel.transform(), 100, 400, "Take", &ok);
  Button& cross = ButtonBox(panel.transform(), 900, 20, 100, 100, nullptr, "ButtonClose");
  cross.gameObject().AddComponent<Accessible>().name = "Close";
  panel.gameObject().SetActive(false);
  Frames(1);
  Key(::Key::Next);
  Key(::Key::Next);
  EXPECT_EQ(Focused(), "Bank");

  panel.gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(focus.tree().dialogName, "Bank");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Close", "Take"}));
  EXPECT_EQ(Focused(), "Close");  // the dialog takes the focus as it opens
  for (int i = 0; i < 3; ++i) Key(::Key::Next);
  EXPECT_EQ(Focused(), "Take");  // round the dialog, never out of it
  Key(::Key::Activate);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(hud, 0);

  panel.gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(focus.tree().dialog, 0u);
  EXPECT_EQ(Focused(), "Bank");
}

// Nobody asks for the focus in most games (no keyboard, no screen reader): the tree is
// read first when a key or a reader comes, and must then be the UI as it stands.
TEST_F(UIFocusTest, TheFirstQuestionAfterUnwatchedFramesFindsTheUIAsItStands) {
  UILayer& layer = Layer();
  int hud = 0, ok = 0;
  Captioned(layer.transform(), 100, 100, "Shop", &hud);
  RectTransform& panel = Panel(layer.transform(), 0, 300, 1080, 1000, "UIBank");
  panel.gameObject().AddComponent<Accessible>().role = Accessible::Role::Dialog;
  Captioned(panel.transform(), 100, 400, "Take", &ok);
  Captioned(panel.transform(), 500, 400, "Leave", &ok);
  for (bool open : {false, true, false, true}) {  // the dialog came and went unwatched
    panel.gameObject().SetActive(open);
    Frames(3);
  }
  Key(::Key::Next);  // the dialog took the focus as it opened: Next goes on from there
  EXPECT_EQ(Focused(), "Leave");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Take", "Leave"}));
  panel.gameObject().SetActive(false);
  Frames(1);  // watched from the first question on: the closing gives the focus back
  EXPECT_EQ(focus.tree().dialog, 0u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Shop"}));
  Key(::Key::Activate);
  EXPECT_EQ(ok + hud, 0) << "nothing was focused before the dialog, so nothing is pressed";
}

TEST_F(UIFocusTest, ListsOnlyWhatAFingerCouldPressUnderItsName) {
  UILayer& layer = Layer();
  Captioned(layer.transform(), 100, 100, "Covered", nullptr);
  Panel(layer.transform(), 50, 50, 400, 300, "Cover");  // takes the presses over it
  Button& icon = ButtonBox(layer.transform(), 600, 100, 100, 100, nullptr, "ButtonSettings");
  icon.gameObject().AddComponent<Accessible>().name = "Настройки";
  Button& secret = ButtonBox(layer.transform(), 800, 100, 100, 100, nullptr, "TextVersion");
  secret.gameObject().AddComponent<Accessible>().role = Accessible::Role::Hidden;
  Button& off = Captioned(layer.transform(), 100, 600, "Dimmed", nullptr);
  off.SetInteractable(false);
  Captioned(layer.transform(), 2000, 600, "Off screen", nullptr);
  Button& unnamed = ButtonBox(layer.transform(), 100, 900, 100, 100, nullptr, "ButtonWithoutText");
  (void)unnamed;
  focus.translate = [](const std::string& text) { return text == "Настройки" ? std::string("Settings") : text; };
  Frames(1);
  // A dimmed button is read (what cannot be bought yet) but marked so.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Settings", "Dimmed", "ButtonWithoutText"}));
  EXPECT_FALSE(focus.tree().nodes[1].enabled);
  const std::uint64_t version = focus.version();
  Frames(3);
  EXPECT_EQ(focus.version(), version);  // nothing changed, nothing to rebuild
  off.SetInteractable(true);
  Frames(1);
  EXPECT_NE(focus.version(), version);
  EXPECT_TRUE(focus.tree().nodes[1].enabled);
}

}  // namespace
