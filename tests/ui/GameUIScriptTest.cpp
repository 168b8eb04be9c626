// The window manager in the built scene, tapped as a player taps: the widget rule, the
// free area that closes widgets and fires, modal answers, hands, tiers and flights.
#include "ui/GameUIScript.h"

#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIDrawList.h"
#include "support/AnswerWindow.h"
#include "ui/UIMagnetResource.h"
#include "ui/UIModalWindowScript.h"
#include "ui/UIRewardRequestScript.h"
#include "ui/UiGame.h"

namespace {

// A copy drawn by the flying icons (the items of their element beyond its own).
bool IsFlyingIcon(UiGame& g, const UIDrawItem& item) {
  // The element's own picture is told apart by comparing image pointers, so an item that shares
  // its sprite name still counts as a copy. Both halves are needed: the first alone would also
  // count the picture belonging to FlyingIcons itself.
  return item.kind == UIDrawItem::Kind::Image && item.element == RectTransform::Of(g.ui().FlyingIcons->gameObject()) &&
         item.image != item.element->parts().image;
}

// The flying icons of that picture as this frame draws them.
std::vector<UIDrawItem> DrawnIcons(UiGame& g, const std::string& sprite) {
  // A new list is built on each call, so the result shows the scene at that moment and has to be
  // asked for again after frames run. Matches are copied out because the list goes away on return,
  // and they keep its drawing order.
  UIDrawList list;
  list.Build(g.engine());
  std::vector<UIDrawItem> out;
  for (const UIDrawItem& item : list.items())
    if (item.image && item.image->sprite == sprite && IsFlyingIcon(g, item))
      out.push_back(item);
  return out;
}

// A pixel of the free screen area: right of the cannon, under the enemy, below the
// settings panel.
constexpr float kFreeX = 0.5f * 720, kFreeY = 0.83f * 1280;

TEST(GameUIScript, SecondNavigationPressOnlyClosesTheOpenWidget) {
  UiGame g;
  ASSERT_TRUE(g.Tap("ButtonSettings"));
  EXPECT_TRUE(g.ui().IsShowAnyWidget);
  EXPECT_EQ(g.CountActive("UISettings"), 1);

  // Another navigation button closes the settings and opens nothing.
  ASSERT_TRUE(g.Tap("ButtonShop"));
  // The press is followed by a frame before the settings are counted, as everywhere here that a
  // closed widget is expected to be gone.
  g.Frames(1);
  EXPECT_FALSE(g.ui().IsShowAnyWidget);
  EXPECT_EQ(g.CountActive("UISettings"), 0);
  EXPECT_EQ(g.uiRequests().Count("ShowShop"), 0);

  // Pressed again, it opens.
  ASSERT_TRUE(g.Tap("ButtonShop"));
  EXPECT_TRUE(g.ui().IsShowAnyWidget);
  EXPECT_EQ(g.uiRequests().Count("ShowShop"), 1);
}

TEST(GameUIScript, UpgradeButtonOverAnOpenWidgetClosesItAndHidesTheUpgradeHand) {
  UiGame g;
  ASSERT_TRUE(g.Tap("ButtonSettings"));
  // The hand is shown while the settings are still open, so the one press below has two things to
  // clear: the widget and the hand. The request count of 0 shows that it did not go on to open the
  // table.
  g.ui().ShowTutorialUpgrade();
  g.Frames(1);
  ASSERT_TRUE(g.ui().TutorialHandUpgrade->activeSelf());
  ASSERT_TRUE(g.Tap("ButtonUpgrade"));
  g.Frames(1);
  EXPECT_FALSE(g.ui().IsShowAnyWidget);
  EXPECT_EQ(g.CountActive("UISettings"), 0);
  EXPECT_EQ(g.uiRequests().Count("ShowUpgradeTable"), 0);
  EXPECT_FALSE(g.ui().TutorialHandUpgrade->activeSelf());
}

TEST(GameUIScript, GiftStarOverSettingsClosesThemAndOpensTheRequestInOneCall) {
  UiGame g;
  ASSERT_TRUE(g.Tap("ButtonSettings"));
  // Called directly, not tapped. Unlike the navigation buttons, this request does not stop after
  // closing: the flag is checked before any frame runs, so closing the settings must not leave it
  // false once the request is up.
  g.ui().PressRewardRequest();
  EXPECT_TRUE(g.ui().IsShowAnyWidget);
  EXPECT_EQ(g.uiRequests().Count("DestroyAllWidgets"), 1);
  EXPECT_EQ(g.uiRequests().Count("ShowRewardRequest"), 1);
  g.Frames(1);
  EXPECT_EQ(g.CountActive("UISettings"), 0);
  // One rewarded advert's worth at the best enemy level, and nothing for declining.
  auto* request = g.scene().FindObjectOfType<UIRewardRequestScript>();
  ASSERT_NE(request, nullptr);
  // The expected sums are worked out from the player's present figures, so they match only while
  // nothing between the opening and this point changes the player's income or best level.
  const float seconds = g.player().GetRewardValueSeconds();
  const CalculatedStats best = g.player().CalculationMoneyPerSecBestOpp();
  EXPECT_FLOAT_EQ(request->LootReward, seconds * best.MoneyPerSec);
  EXPECT_FLOAT_EQ(request->LootIncome, seconds * best.IncomePerSec);
  EXPECT_EQ(request->LootSmallReward, 0);
  EXPECT_EQ(request->LootSmallIncome, 0);
  g.ui().DestroyAllWidgets();
  g.Frames(1);
  EXPECT_EQ(g.scene().FindObjectOfType<UIRewardRequestScript>(), nullptr);
}

TEST(GameUIScript, TapOnAnOpenPanelDoesNotFireTheCannon) {
  UiGame g;
  ASSERT_TRUE(g.Tap("ButtonSettings"));
  // Firing heats the cannon, so an unchanged temperature stands for "no shot". The next test
  // relies on the opposite, a rise.
  const float before = g.cannon().CurrentTemperature;
  // The panel's title: a label over the panel's own picture, which takes the press.
  ASSERT_TRUE(g.Tap("TextTitle"));
  EXPECT_EQ(g.cannon().CurrentTemperature, before);
  EXPECT_EQ(g.CountActive("UISettings"), 1);
  EXPECT_TRUE(g.ui().IsShowAnyWidget);
}

TEST(GameUIScript, TapOnTheFreeAreaClosesTheWidgetAndFires) {
  UiGame g;
  ASSERT_EQ(g.TopAt(kFreeX, kFreeY), "PanelMainUI");
  ASSERT_TRUE(g.Tap("ButtonSettings"));
  // Asked again with the settings open: if the panel reached this point, the tap below would land
  // on it and the test would no longer be about the free area.
  ASSERT_EQ(g.TopAt(kFreeX, kFreeY), "PanelMainUI");
  const float before = g.cannon().CurrentTemperature;
  g.TapAt(kFreeX, kFreeY);
  g.Frames(1);
  EXPECT_GT(g.cannon().CurrentTemperature, before);
  EXPECT_FALSE(g.ui().IsShowAnyWidget);
  EXPECT_EQ(g.CountActive("UISettings"), 0);
}

TEST(GameUIScript, UpgradeTableIsBuiltOnItsFirstShowingAndReusedAfter) {
  UiGame g;
  // Until the first showing this field holds the template; afterwards it holds the built table.
  // The pointer is saved now because the tap replaces it.
  GameObject* templ = g.ui().UITableUpgrade;
  ASSERT_NE(templ, nullptr);
  ASSERT_TRUE(g.Tap("ButtonUpgrade"));
  GameObject* table = g.ui().UITableUpgrade;
  EXPECT_NE(table, templ);
  EXPECT_TRUE(table->activeInHierarchy());
  EXPECT_EQ(table->transform().parent(), &g.ui().CanvasFrontRef->transform());
  g.ui().DestroyAllWidgets();
  g.Frames(1);
  // Closing only deactivates the table. It must stay alive, since the next press is expected to
  // show the very same object.
  EXPECT_FALSE(table->activeSelf());
  g.ui().PressUpgradeTable();
  EXPECT_EQ(g.ui().UITableUpgrade, table);
  EXPECT_TRUE(table->activeSelf());
  EXPECT_EQ(g.ui().Counter, 2);
}

TEST(GameUIScript, ClosingWithNothingOpenHidesThePanelsAndMovesTheCrystalShopAway) {
  UiGame g;
  GameUIScript& ui = g.ui();
  ui.PressShopEmerald();
  ASSERT_NE(ui.UIShopEmerald, nullptr);
  EXPECT_EQ(RectTransform::Of(*ui.UIShopEmerald)->pivot(), Vector2(0.5f, 0.5f));
  // The second pass runs with everything already closed and must give the same result, so closing
  // can be repeated freely.
  for (int i = 0; i < 2; ++i) {
    ui.DestroyAllWidgets();
    // A pivot x of -50 in place of 0.5 shifts the panel by 50.5 times its own width, far off the
    // screen, while the object stays active.
    EXPECT_EQ(RectTransform::Of(*ui.UIShopEmerald)->pivot(), Vector2(-50, 0.5f));
    EXPECT_TRUE(ui.UIShopEmerald->activeSelf()) << "moved, never hidden";
    // These fields may be null, so each panel is checked before it is read.
    for (GameObject* panel : {ui.UIShop, ui.UIShopAds, ui.UIBoosterStatistics})
      if (panel) {
        EXPECT_FALSE(panel->activeSelf()) << panel->name;
      }
  }
}

TEST(GameUIScript, DestroyAllWidgetsLeavesModalWindowsAndTheRatingOpen) {
  UiGame g;
  g.ui().CreateModalWindow("?", [] {}, [] {});
  g.ui().ShowRating();
  g.ui().DestroyAllWidgets();
  g.ui().DestroyAllWidgets();  // twice is harmless
  g.Frames(1);
  EXPECT_EQ(g.CountActive("ModalWindow"), 1);
  EXPECT_EQ(g.CountActive("UIRating"), 1);
  // The flag is false although two windows are still up: it speaks for widgets only and cannot
  // tell whether a modal window or the rating is showing.
  EXPECT_FALSE(g.ui().IsShowAnyWidget);
}

TEST(GameUIScript, ModalYesRunsOnlyTheYesCallbackOnceThenRemovesTheWindow) {
  struct Case {
    const char* button;
    int yes, no;
  };
  // Each button gets its own scene and counters, so an answer from one case cannot leak into the
  // other. A count of 1 also rules out a callback that runs twice.
  for (const Case c : {Case{"BtnYes", 1, 0}, Case{"BtnNo", 0, 1}}) {
    SCOPED_TRACE(c.button);
    UiGame g;
    int yes = 0, no = 0;
    g.ui().CreateModalWindow("Вопрос", [&] { ++yes; }, [&] { ++no; });
    g.Frames(1);
    RectTransform* message = g.Element("MessageText");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->parts().label->text, "Вопрос");
    ASSERT_TRUE(g.Tap(c.button));
    g.Frames(1);
    EXPECT_EQ(yes, c.yes);
    EXPECT_EQ(no, c.no);
    EXPECT_EQ(g.CountActive("ModalWindow"), 0);
    EXPECT_TRUE(g.ui().openWindows().empty());
  }
}

TEST(GameUIScript, WindowsStackNewestOnTopAndTheListFollowsTheRealWindows) {
  UiGame g;
  int yes = 0;
  g.ui().CreateModalWindowOneButton("Готово", [&] { ++yes; });
  g.ui().CreateModalWindow("Второе", nullptr, nullptr);  // absent callbacks do nothing
  g.Frames(1);
  ASSERT_EQ(g.ui().openWindows().size(), 2u);
  // The list runs from oldest to newest: index 0 is the first window made, and the last entry is
  // the one on top.
  EXPECT_EQ(g.ui().openWindows()[0].text, "Готово");
  // The newest covers the older: a press answers it first.
  ASSERT_TRUE(QueueWindowAnswer(g.engine(), g.ui(), false));
  g.Frames(2);
  ASSERT_EQ(g.ui().openWindows().size(), 1u);
  EXPECT_EQ(yes, 0);
  ASSERT_TRUE(QueueWindowAnswer(g.engine(), g.ui(), true));
  g.Frames(1);
  EXPECT_EQ(yes, 1);
  g.Frames(1);
  EXPECT_EQ(g.CountActive("ModalWindowOneButton"), 0);
  EXPECT_EQ(g.CountActive("ModalWindow"), 0);
  EXPECT_TRUE(g.ui().openWindows().empty());
  // With no window left there is nothing to tap, and the helper reports that by returning false.
  EXPECT_FALSE(QueueWindowAnswer(g.engine(), g.ui(), true));
}

TEST(GameUIScript, TutorialHandHidesEightSecondsAfterItsFirstShowing) {
  UiGame g;
  GameObject* hand = g.ui().TutorialHandNextLevel;
  g.ui().ShowTutorialNextLevel();
  g.Seconds(4);
  g.ui().ShowTutorialNextLevel();  // a second hide is scheduled; the first still comes
  // 4 + 3.9 = 7.9 s after the first showing, just short of eight; the 0.2 s below brings it to 8.1
  // s. If the second showing restarted the wait, the hand would stay until 12 s.
  g.Seconds(3.9);
  EXPECT_TRUE(hand->activeSelf());
  g.Seconds(0.2);
  EXPECT_FALSE(hand->activeSelf());
}

TEST(GameUIScript, EnemyTierChangesCrossFadeBackgroundAndSwitchTapes) {
  struct Step {
    int level;
    bool fades;
  };
  UiGame g;  // the enemy's first restart already chose tier 1
  GameUIScript& ui = g.ui();
  ASSERT_EQ(ui.NewTierBackground, 1);
  // Lets the opening fade run out, so that the first step, which must not fade, finds the alpha
  // away from 0.
  g.Seconds(1.1);
  // The tier changes between levels 4 and 5. From tier 1, 4 stays, 5 crosses up, 6 stays, and 4
  // crosses back down, so both directions are covered.
  for (const Step s : {Step{4, false}, Step{5, true}, Step{6, false}, Step{4, true}}) {
    SCOPED_TRACE(s.level);
    const int tape = ui.CurrentTape;
    // The idle tape has to be picked before the level changes, because a fade swaps CurrentTape.
    AudioSource* next = tape == 1 ? ui.Music2 : ui.Music1;
    const int plays = next->playCount();
    ui.ChangeEnemyLvl(s.level);
    EXPECT_EQ(ui.AlphaBackground == 0, s.fades);
    EXPECT_EQ(ui.CurrentTape != tape, s.fades);
    EXPECT_EQ(next->playCount(), plays + (s.fades ? 1 : 0));
    if (s.fades) {
      EXPECT_EQ(next->clip, "Audio/BackMusic1");
      EXPECT_EQ(ui.BackgroundNew->sprite, "Images/New_visual/background");
    }
    g.Seconds(0.5);
    if (s.fades) {
      // A fade lasts one second, so half a second in the alpha is about 0.5; the tolerance of 0.02
      // allows for one frame of 1/60 s.
      EXPECT_NEAR(ui.AlphaBackground, 0.5f, 0.02f);
    }
    g.Seconds(0.6);
    // 1.1 s after the change the alpha must have stopped at exactly 1, not run past it.
    EXPECT_EQ(ui.AlphaBackground, 1);
    EXPECT_EQ(ui.BackgroundNew->color.a, 1);
  }
}

TEST(GameUIScript, MusicFollowsTheFadeAndIsSilentWithSoundOff) {
  UiGame g;
  GameUIScript& ui = g.ui();
  ui.ChangeEnemyLvl(9);
  g.Seconds(0.25);
  // Read after the level change, when CurrentTape already names the tape fading in. Mid-fade the
  // two volumes differ and add up to 1, so swapped tapes would be noticed.
  AudioSource* current = ui.CurrentTape == 1 ? ui.Music1 : ui.Music2;
  AudioSource* other = ui.CurrentTape == 1 ? ui.Music2 : ui.Music1;
  EXPECT_NEAR(current->volume, ui.AlphaBackground, 1e-6);
  EXPECT_NEAR(other->volume, 1 - ui.AlphaBackground, 1e-6);
  g.player().bSoundOn = false;
  // Volumes are set as frames run, so switching the sound off shows only after one.
  g.Frames(1);
  EXPECT_EQ(current->volume, 0);
  EXPECT_EQ(other->volume, 0);
}

TEST(GameUIScript, ResourceFlightSpawnsItsIconsOneAtATime) {
  for (const int count : {8, 1, 0, -2}) {
    SCOPED_TRACE(count);
    UiGame g;
    GameUIScript& ui = g.ui();
    ui.SpawnResourceInUI(ui.MoneyForSpawn, ui.TargetForMoney, {0, 0, 0}, count, 0.6f);
    g.Frames(1);  // 1/60 s: the first icon waits 0.02 s
    EXPECT_EQ(DrawnIcons(g, "Images/UI/Money").size(), 0u);
    std::size_t last = 0;
    for (int frame = 0; frame < 24; ++frame) {  // 0.4 s: out, none in its counter yet
      g.Frames(1);
      const std::size_t now = DrawnIcons(g, "Images/UI/Money").size();
      // A frame of 1/60 s is shorter than the 0.02 s wait, so no frame may bring two icons. Eight
      // waits take 0.16 s, well within the 24 frames.
      EXPECT_LE(now, last + 1) << "frame " << frame;
      last = now;
    }
    // The clamp comes before the cast: -2 cast directly to an unsigned size would become a huge
    // number, not 0.
    EXPECT_EQ(last, static_cast<std::size_t>(std::max(count, 0)));
  }
}

TEST(GameUIScript, FlyingIconsEndInTheirCounter) {
  UiGame g;
  GameUIScript& ui = g.ui();
  ui.SpawnResourceInUI(ui.CrystallForSpawn, ui.TargetForCrystall, {0, 0, 0}, 3, 0.6f);
  g.Seconds(0.2);
  const std::vector<UIDrawItem> out = DrawnIcons(g, "Images/UI/Crystal");
  ASSERT_EQ(out.size(), 3u);
  // They burst apart from one point.
  EXPECT_NE(out[0].rect.x, out[1].rect.x);
  EXPECT_NE(out[1].rect.y, out[2].rect.y);
  g.Seconds(5);
  EXPECT_EQ(DrawnIcons(g, "Images/UI/Crystal").size(), 0u);
  // Checked besides the drawing: the icons must be dropped from the holder, not merely left
  // undrawn.
  EXPECT_EQ(ui.FlyingIcons->Count(), 0);
}

// The flying icons of this frame lie over the HUD's money counter and under everything
// on the front layer (panels and windows), and something there covers one of them whole.
void ExpectIconsUnderTheFrontLayer(UiGame& g) {
  UIDrawList list;
  list.Build(g.engine());
  const std::vector<UIDrawItem>& items = list.items();
  const Transform& frontLayer = g.ui().CanvasFrontRef->transform();
  // firstIcon and front start at the list's size, one past the last index, so std::min can lower
  // them and an untouched value means "none found".
  std::size_t icons = 0, firstIcon = items.size(), lastIcon = 0, hud = 0, front = items.size();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (IsFlyingIcon(g, items[i])) {
      ++icons;
      firstIcon = std::min(firstIcon, i);
      lastIcon = i;
      continue;
    }
    if (items[i].element->gameObject().name == "PlayerMoney") hud = i;
    // The climb starts at the parent, so the front layer's own element is not counted. It ends
    // either at that layer or at null, for items that live elsewhere.
    const Transform* t = items[i].element->transform().parent();
    while (t && t != &frontLayer) t = t->parent();
    if (t) front = std::min(front, i);
  }
  // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
  ASSERT_GE(icons, 1u);
  EXPECT_GT(firstIcon, hud) << "the icons are drawn over the HUD's counters";
  ASSERT_LT(front, items.size()) << "a panel or window is drawn";
  EXPECT_LT(lastIcon, front) << "every panel and window is drawn over the icons";
  bool covered = false;
  for (std::size_t i = front; i < items.size(); ++i)
    for (std::size_t k = firstIcon; k <= lastIcon; ++k) {
      const Rect& a = items[i].rect;
      const Rect& b = items[k].rect;
      // The front picture must contain the icon on all four sides. Labels are left out, as their
      // rectangle hides nothing.
      covered = covered || (items[i].kind == UIDrawItem::Kind::Image && a.x <= b.x && a.y <= b.y &&
                            a.x + a.width >= b.x + b.width && a.y + a.height >= b.y + b.height);
    }
  EXPECT_TRUE(covered) << "a panel stands in front of the icons on the screen";
}

// The level-3 gift's crystals burst over the middle of the screen, where a panel opened
// right after the answer stands, and then a window asked over it.
TEST(GameUIScript, FlyingIconsPassUnderOpenPanelsAndWindows) {
  for (const char* panel : {"ButtonSettings", "ButtonUpgrade", "ButtonShop", "ButtonShopAds"}) {
    SCOPED_TRACE(panel);
    UiGame g;
    g.KillAt(2, [&g] { return !g.ui().openWindows().empty(); });
    ASSERT_TRUE(QueueWindowAnswer(g.engine(), g.ui(), true));  // the gift's OK: eight crystals
    g.Frames(1);
    ASSERT_TRUE(g.Tap(panel));
    g.Seconds(0.3);
    // All eight crystals must still be in flight after 0.3 s, otherwise the order check would pass
    // or fail on a partial burst.
    ASSERT_GE(g.ui().FlyingIcons->Count(), 8);
    ExpectIconsUnderTheFrontLayer(g);
    // By the widget rule this press only closes the panel, so in the second check the modal window
    // has to cover an icon by itself.
    ASSERT_TRUE(g.Tap(panel));  // closed again
    g.ui().CreateModalWindowOneButton("?", nullptr);
    g.Frames(1);
    ExpectIconsUnderTheFrontLayer(g);
  }
}

TEST(GameUIScript, FlyOffTextRisesAndFadesOverItsLifetime) {
  UiGame g;
  GameUIScript& ui = g.ui();
  ui.CreateFlyOffText({0, 0, 0}, "Mega Fire!!!", Color(1, 0, 0, 1), 140, 0.8f, 34);
  g.Frames(1);
  RectTransform* text = g.Element("FlyOffText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->parts().label->text, "Mega Fire!!!");
  EXPECT_EQ(text->parts().label->fontSize, 34);
  const float y0 = text->transform().localPosition().y;
  float lastY = y0, lastAlpha = 1;
  // Position and alpha are saved before each step, so the last values come from the final frame in
  // which the text was active. The limit of 120 frames ends the loop if it never goes.
  for (int i = 0; i < 120 && g.CountActive("FlyOffText") > 0; ++i) {
    lastY = text->transform().localPosition().y;
    lastAlpha = text->parts().label->color.a;
    g.Frames(1);
  }
  EXPECT_EQ(g.CountActive("FlyOffText"), 0);
  // 140 units a second for 0.8 s is 112. A frame moves the text about 2.3 units, so the tolerance
  // of 6 covers the frames lost at either end.
  EXPECT_NEAR(lastY - y0, 112, 6);
  EXPECT_NEAR(lastAlpha, 0.4f, 0.02f);
}

TEST(GameUIScript, BankButtonShowsOnlyWithIncome) {
  UiGame g;
  g.player().IncomeMoney = 0;
  // The button follows the income frame by frame, so each change needs one before it is visible.
  g.Frames(1);
  EXPECT_FALSE(g.ui().UIButtonBank->activeSelf());
  g.player().IncomeMoney = 2;
  g.Frames(1);
  EXPECT_TRUE(g.ui().UIButtonBank->activeSelf());
}

}  // namespace
