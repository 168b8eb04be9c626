// A new player's first minutes on the real scene, through presses: the tap hint waits for
// the first tap, a hand points at the upgrades once the money buys one and until they are
// opened, and the tutorial hands point at their buttons from beside them, covering no
// number, on every screen shape and after the screen turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/input/ScreenOptions.h"
#include "platform/ui/TextLabel.h"
#include "ui/GameUIScript.h"
#include "ui/UITutorialScript.h"
#include "support/LayoutShapes.h"
#include "ui/UiGame.h"

namespace {


const TextLabel& Tutorial(UiGame& g) { return *g.scene().FindObjectOfType<UITutorialScript>()->TextTutorial; }

TEST(FirstMinutes, TheTapHintStaysUntilTheFirstTapThenFades) {
  for (const auto& [language, hint] :
       {std::pair{"en", "Tap the cannon to fire"}, {"ru", "Нажмите на пушку для выстрела"}}) {
    SCOPED_TRACE(language);
    UiGame g({}, language);
    g.Seconds(20);  // a player looking around before the first tap
    EXPECT_EQ(Tutorial(g).displayText(), hint);
    EXPECT_EQ(Tutorial(g).color.a, 1);
    g.TapCannon();
    g.Seconds(0.5);
    EXPECT_EQ(Tutorial(g).displayText(), hint) << "fading";
    EXPECT_LT(Tutorial(g).color.a, 0.6f);
    g.Seconds(0.6);
    EXPECT_EQ(Tutorial(g).displayText(), "");
    EXPECT_EQ(Tutorial(g).color.a, 0);
  }
}

TEST(FirstMinutes, AHandPointsAtTheUpgradesOnceTheMoneyBuysOneAndUntilTheyAreOpened) {
  UiGame g({}, "en");
  g.Seconds(3);
  EXPECT_EQ(g.CountActive("TutorialHandUpgrade"), 0) << "nothing to buy yet";
  g.player().Lvl = 1;         // the first kill's
  g.player().Money = 92.93f;  // more than the first damage upgrade costs
  g.Seconds(1.2);
  ASSERT_EQ(g.CountActive("TutorialHandUpgrade"), 1);
  g.Seconds(30);
  EXPECT_EQ(g.CountActive("TutorialHandUpgrade"), 1) << "no timeout: it waits for the press";
  ASSERT_TRUE(g.Tap("ButtonUpgrade"));
  g.Frames(1);
  EXPECT_EQ(g.CountActive("TutorialHandUpgrade"), 0);
  EXPECT_EQ(g.CountActive("UITableUpgrade"), 1);
  EXPECT_EQ(g.player().bShowTutorialUpgrade, 1) << "shown once";
}

// A label's text as drawn: its widest line, placed in its rectangle as it is aligned.
Rect InkOf(const RectTransform& rt, const TextLabel& label) {
  const Rect box = rt.screenRect();
  const float scale = rt.rect().width > 0 ? box.width / rt.rect().width : 1;
  const float w = std::min(box.width, label.preferredWidth() * scale);
  const float h = std::min(box.height, label.preferredHeight() * scale);
  float x = box.x, y = box.y;
  if (label.alignment == TextLabel::Alignment::Center) x += (box.width - w) / 2;
  if (label.alignment == TextLabel::Alignment::Right) x += box.width - w;
  if (label.verticalAlignment == TextLabel::VerticalAlignment::Middle) y += (box.height - h) / 2;
  if (label.verticalAlignment == TextLabel::VerticalAlignment::Bottom) y += box.height - h;
  return {x, y, w, h};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool HasDigit(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

const char* const kHands[] = {"TutorialHandUpgrade", "TutorialHandNextLevel", "TutorialHandShop",
                              "TutorialHandAdsShop"};

// Over a whole swing, no hand lies over a shown number, and each ends its swing touching
// its button.
void CheckHands(UiGame& g) {
  const char* const targets[] = {"ButtonUpgrade", "ButtonNext", "ButtonShop", "ButtonShopAds"};
  for (int frame = 0; frame < 100; frame += 4) {
    g.Frames(4);
    for (std::size_t i = 0; i < std::size(kHands); ++i) {
      SCOPED_TRACE(kHands[i]);
      RectTransform* hand = g.Element(kHands[i]);
      ASSERT_NE(hand, nullptr);
      const Rect h = hand->screenRect();
      const Rect target = g.Element(targets[i])->screenRect();
      EXPECT_GT(h.x + h.width / 2, target.x) << "over its button";
      EXPECT_LT(h.x + h.width / 2, target.x + target.width) << "over its button";
      EXPECT_LE(h.y + h.height, target.y + 1) << "above its button, never over its caption";
      EXPECT_GE(h.y + h.height, target.y - h.height * 0.5f) << "and close to it";
      // The pill beside the upgrades is a control of its own.
      const Rect pill = g.Element("ButtonFastCold")->screenRect();
      EXPECT_FALSE(Overlap(h, pill)) << "over the pill";
      for (GameObject* o : g.scene().Objects()) {
        if (!o->activeInHierarchy() || o->IsDestroyed()) continue;
        const TextLabel* label = o->GetComponent<TextLabel>();
        const RectTransform* rt = RectTransform::Of(*o);
        if (!label || !rt || label->color.a <= 0 || !HasDigit(label->displayText())) continue;
        EXPECT_FALSE(Overlap(h, InkOf(*rt, *label))) << "covers \"" << label->displayText() << "\" of " << o->name;
      }
    }
  }
}

TEST(FirstMinutes, HandsPointAtTheirButtonsAndCoverNoNumberOnEveryShapeAndAfterATurn) {
  for (const LayoutShape& s : kLayoutShapes)
    for (const char* language : {"en", "ru"}) {
      SCOPED_TRACE(std::string(s.name) + " " + language);
      UiGame g(ScreenOf(s), language);
      // A player at level 2 with an income: the level buttons and the income show.
      g.player().Lvl = 2;
      g.player().IncomeMoney = 12.5f;
      g.enemy().Restart(1);
      g.ui().ShowTutorialNextLevel();
      g.ui().ShowTutorialUpgrade();
      g.ui().ShowTutorialShop();
      g.ui().ShowTutorialAdsShop();
      CheckHands(g);
      // Turned into the portrait phone and back: the hands follow their buttons.
      g.engine().SetScreen(720, 1280, {0, 0, 720, 1280});
      CheckHands(g);
      const UiScreen back = ScreenOf(s);
      g.engine().SetScreen(back.width, back.height, back.safeArea);
      CheckHands(g);
    }
}

}  // namespace
