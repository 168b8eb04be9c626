// The advert overlay in the running game: it covers the game and takes its presses, its
// close button waits for the countdown and then ends the advert, a rewarded video pays
// only when watched to the end, and its texts follow the language and fit the screen.
#include "scene/AdOverlayUi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/CannonScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scene/StandInUiGame.h"
#include "ui/GameUIScript.h"

namespace {

bool Interactable(StandInUiGame& g, const std::string& button) {
  RectTransform* rt = g.Element(button);
  return rt && rt->parts().button && rt->parts().button->IsInteractable();
}

TEST(AdOverlayUi, InterstitialCoversTheGameAndClosesOnlyAfterItsCountdown) {
  StandInUiGame g;
  ASSERT_TRUE(g.ads().IsInterstitialReady());
  g.ads().ShowInterstitial("Interstitial_EveryTime");
  g.Frames(1);
  ASSERT_TRUE(g.overlay().visible());
  EXPECT_EQ(g.ads().headlessOverlay().shows, 0) << "nothing is answered invisibly";
  EXPECT_EQ(g.engine().time.timeScale, 0) << "the game is paused under the advert";
  EXPECT_EQ(g.Element("ButtonAdLeave"), nullptr) << "an interstitial has no reward to give up";

  // Nothing of the game under it takes a press: not the cannon, not the HUD's buttons.
  const Vector3 cannon = g.CannonOnScreen();
  EXPECT_EQ(g.LayerAt(cannon.x, cannon.y), "AdOverlay");
  const float temperature = g.parts().cannon->CurrentTemperature;
  g.TapAt(cannon.x, cannon.y);
  EXPECT_EQ(g.parts().cannon->CurrentTemperature, temperature);
  ASSERT_TRUE(g.Tap("ButtonShop"));
  EXPECT_FALSE(g.parts().ui->UIShop->activeSelf());

  // The close button waits for the countdown; a tap on it meanwhile changes nothing.
  EXPECT_FALSE(Interactable(g, "ButtonAdClose"));
  EXPECT_EQ(g.Caption("ButtonAdClose"), "Close in 5 s");
  EXPECT_EQ(g.Label("AdCountdown")->text, "5");
  ASSERT_TRUE(g.Tap("ButtonAdClose"));
  g.Frames(1);
  EXPECT_TRUE(g.ads().IsShowing());
  g.Seconds(2);
  const float left = g.ads().secondsLeft();
  ASSERT_GT(left, 0);
  EXPECT_EQ(g.Label("AdCountdown")->text, std::to_string(static_cast<int>(std::ceil(left))));
  EXPECT_NEAR(g.Element("AdRing")->parts().image->fillAmount, left / 5, 1e-4);

  // Unlike the headless overlay, the player closes it, whenever they like.
  g.Seconds(10);
  EXPECT_TRUE(g.ads().IsShowing());
  EXPECT_TRUE(Interactable(g, "ButtonAdClose"));
  EXPECT_EQ(g.Caption("ButtonAdClose"), "Close");
  const double pausedAt = g.engine().time.time;
  ASSERT_TRUE(g.Tap("ButtonAdClose"));
  g.Frames(1);
  EXPECT_FALSE(g.overlay().visible());
  EXPECT_EQ(g.Element("AdOverlay"), nullptr);
  EXPECT_FALSE(g.ads().IsShowing());
  EXPECT_EQ(g.ads().interstitialsShown(), 1);

  // The game goes on and takes presses again.
  EXPECT_EQ(g.engine().time.timeScale, 1);
  g.Frames(10);
  EXPECT_GT(g.engine().time.time, pausedAt);
  EXPECT_NE(g.LayerAt(cannon.x, cannon.y), "AdOverlay");
  const float before = g.parts().cannon->CurrentTemperature;
  g.TapAt(cannon.x, cannon.y);
  EXPECT_GT(g.parts().cannon->CurrentTemperature, before);
}

TEST(AdOverlayUi, RewardedVideoPaysOnlyWhenClosedAfterTheEnd) {
  const struct {
    const char* what;
    bool leaveEarly;
    std::int32_t crystals;
  } cases[] = {{"closed after the end", false, 10}, {"left two seconds in", true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StandInUiGame g;
    PlayerController& p = g.player();
    ASSERT_TRUE(g.ads().IsRewardedVideoAvailable());
    p.CountEmeraldAds = 5;
    p.PressShowAds();  // the crystal shop's free-crystals button
    g.Frames(1);
    ASSERT_TRUE(g.overlay().visible());
    EXPECT_EQ(g.overlay().kind(), AdKind::RewardedVideo);
    EXPECT_EQ(g.Label("AdSubtitle")->text, "Watch to the end to get your reward");
    if (c.leaveEarly) {
      g.Seconds(2);
      ASSERT_TRUE(g.Tap("ButtonAdLeave"));
    } else {
      g.Seconds(5);
      EXPECT_EQ(g.Element("ButtonAdLeave"), nullptr) << "nothing is at stake once it has ended";
      EXPECT_EQ(g.Label("AdSubtitle")->text, "The reward is yours! Close the advert");
      ASSERT_TRUE(g.Tap("ButtonAdClose"));
    }
    g.Frames(1);
    EXPECT_FALSE(g.overlay().visible());
    EXPECT_FALSE(g.ads().IsShowing());
    EXPECT_EQ(p.Emerald, c.crystals);
    EXPECT_EQ(g.ads().rewardsPaid(), c.crystals > 0 ? 1 : 0);
    EXPECT_EQ(g.engine().time.timeScale, 1);
  }
}

TEST(AdOverlayUi, TextsFollowTheLanguageAndFitPhoneScreens) {
  const struct {
    const char* language;
    StandInScreen screen;
    const char* title;
    const char* waiting;
    const char* ready;
    const char* placement;
  } cases[] = {
      {"ru", {}, "Реклама", "Закрыть через 5 с", "Закрыть", "Место показа: RewardedVideo_Bank"},
      {"en", {}, "Advert", "Close in 5 s", "Close", "Placement: RewardedVideo_Bank"},
      {"ru", {1080, 2400, {0, 110, 1080, 2230}}, "Реклама", "Закрыть через 5 с", "Закрыть",
       "Место показа: RewardedVideo_Bank"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.screen.width));
    StandInUiGame g(c.language, c.screen);
    g.player().CountEmeraldAds = 5;
    g.player().PressShowAds();
    g.Frames(1);
    EXPECT_EQ(g.Label("AdTitle")->text, c.title);
    EXPECT_EQ(g.Label("AdPlacement")->text, c.placement);
    EXPECT_EQ(g.Caption("ButtonAdClose"), c.waiting);
    EXPECT_EQ(g.TextsThatDoNotFit("AdOverlay"), std::vector<std::string>{});
    const Rect& safe = c.screen.safeArea;
    for (const char* name : {"AdCard", "ButtonAdLeave"}) {
      const Rect r = g.Element(name)->screenRect();
      EXPECT_TRUE(r.x >= safe.x && r.y >= safe.y && r.x + r.width <= safe.x + safe.width &&
                  r.y + r.height <= safe.y + safe.height)
          << name;
    }
    g.Seconds(5);
    EXPECT_EQ(g.Caption("ButtonAdClose"), c.ready);
    EXPECT_EQ(g.TextsThatDoNotFit("AdOverlay"), std::vector<std::string>{});
  }
}

// An advert can come up over anything, the store sheet included: it is drawn over it and
// takes its presses.
TEST(AdOverlayUi, AnAdvertOverTheOpenStoreSheetTakesItsPresses) {
  StandInUiGame g;
  g.purchases().Purchase("emerald_tier3");
  ASSERT_TRUE(g.sheet().visible());
  RectTransform* buy = g.Element("ButtonStoreBuy");
  ASSERT_NE(buy, nullptr);
  const float x = buy->screenRect().centerX(), y = buy->screenRect().centerY();
  EXPECT_EQ(g.LayerAt(x, y), "StoreSheet");
  g.ads().ShowInterstitial("Interstitial_EveryTime");
  g.Frames(1);
  ASSERT_TRUE(g.overlay().visible());
  EXPECT_EQ(g.LayerAt(x, y), "AdOverlay");
  g.TapAt(x, y);
  EXPECT_TRUE(g.sheet().visible());
  EXPECT_EQ(g.player().Emerald, 0);
}

}  // namespace
