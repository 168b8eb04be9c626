// The gift star: its flash, its timeout and its click, each re-arming the HUD's timer, and
// its place under the panels opened over it.
#include "platform/sdk/AppMetricsSdk.h"
#include "ui/StarFlushScript.h"

#include <cmath>

#include "core/PlayerController.h"
#include "monetisation/ABTestingSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIDrawList.h"
#include "ui/PanelsFixture.h"
#include "ui/UiGame.h"
#include "ui/UIPlayerScript.h"
#include "ui/UIRewardRequestScript.h"

namespace {

TEST(StarFlush, FlashSpeedsUpEveryFiveSeconds) {
  // Phase rates of 1, 2, 6 and 18 radians a second.
  struct Case {
    float t, phase;
  } cases[] = {{0, 0}, {3, 3}, {5, 5}, {7, 9}, {10, 15}, {12, 27}, {15, 45}, {16, 63}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(StarFlushScript::FlushAlpha(c.t), std::sin(c.phase) * 0.45f + 0.55f) << c.t;
}

class StarFlushPanel : public PanelsTest {
 protected:
  UIPlayerScript* hud = nullptr;
  void SetUp() override {
    PanelsTest::SetUp();
    // The scene's HUD, to which the panels handed the star's template.
    hud = scene().FindObjectOfType<UIPlayerScript>(true);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->StarTemplateRef, nullptr);
    hud->RemainingTimeToStarAds = 1e9f;  // our star only
    star = &scene().Instantiate(*hud->StarTemplateRef, &front->transform());
    hud->bNeedShowStar = false;
    game.Frames(1);
  }
  GameObject* star = nullptr;
  float Cooldown() { return ABTestingSystem::Instance->GetRewardedMoneyCooldown(); }
};

TEST_F(StarFlushPanel, LeftAloneItGoesAfterTwentySecondsAndReArmsTheHud) {
  EXPECT_EQ(game.engine().appMetrics().record.Count("ShowGift"), 1u);
  game.Seconds(19.5);
  EXPECT_NE(scene().FindObjectOfType<StarFlushScript>(), nullptr);
  game.Seconds(1);
  EXPECT_EQ(scene().FindObjectOfType<StarFlushScript>(), nullptr);
  EXPECT_TRUE(hud->bNeedShowStar);
  // Re-armed within the last half second, and counting down since.
  EXPECT_LE(hud->RemainingTimeToStarAds, Cooldown());
  EXPECT_GE(hud->RemainingTimeToStarAds, Cooldown() - 0.6f);
  EXPECT_EQ(scene().FindObjectOfType<UIRewardRequestScript>(true), nullptr) << "a timeout opens no panel";
}

TEST_F(StarFlushPanel, ClickOpensTheGiftPanelAndReArmsTheHud) {
  Tap(*star);
  game.Frames(1);
  EXPECT_EQ(scene().FindObjectOfType<StarFlushScript>(), nullptr);
  EXPECT_NE(scene().FindObjectOfType<UIRewardRequestScript>(true), nullptr);
  EXPECT_TRUE(hud->bNeedShowStar);
  EXPECT_NEAR(hud->RemainingTimeToStarAds, Cooldown(), 0.1f);
}

TEST_F(StarFlushPanel, FlashTintsTheImage) {
  StarFlushScript& s = *star->GetComponent<StarFlushScript>();
  game.Seconds(2);
  EXPECT_FLOAT_EQ(s.FlushImage->color.a, StarFlushScript::FlushAlpha(StarFlushScript::kLifeTime - s.RemaningLifeTime));
}

}  // namespace

namespace {

// The star as the HUD brings it in play, once a rewarded video is ready: it shows over the
// HUD, but every panel opened over it covers it and its label, and takes the presses there
// (the shop, the upgrade table's prices, the AdsCoin shop's collect button).
TEST(GiftStar, OpenPanelsCoverTheStarAndItsLabel) {
  UiGame g({}, "en", /*standInScreens=*/true);
  g.Seconds(31);
  RectTransform* star = g.Element("ButtonStarAds");
  ASSERT_NE(star, nullptr) << "the star came";
  RectTransform* label = g.Element("TextGift");
  ASSERT_NE(label, nullptr);
  const Rect s = star->screenRect(), l = label->screenRect();
  EXPECT_EQ(g.TopAt(s.centerX(), s.centerY()), "ButtonStarAds");

  for (const char* nav : {"ButtonShop", "ButtonUpgrade", "ButtonShopAds"}) {
    SCOPED_TRACE(nav);
    ASSERT_TRUE(g.Tap(nav));
    g.Frames(2);
    for (const Rect& r : {s, l}) {
      const std::vector<RectTransform*> hits = UIRaycast(g.engine(), r.centerX(), r.centerY());
      ASSERT_FALSE(hits.empty());
      const std::string top = hits.front()->gameObject().name;
      EXPECT_NE(top, "ButtonStarAds");
      EXPECT_NE(top, "TextGift");
    }
    // Drawn under the panel: the star's items come before the panel's in the draw list.
    UIDrawList drawn;
    drawn.Build(g.engine());
    std::size_t starAt = 0, panelAt = 0;
    for (std::size_t i = 0; i < drawn.items().size(); ++i) {
      const std::string& name = drawn.items()[i].element->gameObject().name;
      if (name == "ButtonStarAds") starAt = i;
      if (name == "UIShop" || name == "UITableUpgrade" || name == "UIShopAds") panelAt = i;
    }
    EXPECT_LT(starAt, panelAt);
    ASSERT_TRUE(g.Tap(nav));  // closes it again
    g.Frames(2);
  }
  ASSERT_TRUE(g.Tap("ButtonShopAds"));
  g.Frames(2);
  RectTransform* collect = g.Element("ButtonClaimAdsQuest");
  ASSERT_NE(collect, nullptr);
  EXPECT_EQ(g.TopAt(collect->screenRect().centerX(), collect->screenRect().centerY()), "ButtonClaimAdsQuest");
}

}  // namespace
