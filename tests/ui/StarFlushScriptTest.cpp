// The gift star: its flash, its timeout and its click, each re-arming the HUD's timer.
#include "ui/StarFlushScript.h"

#include <cmath>

#include "core/PlayerController.h"
#include "monetisation/ABTestingSystem.h"
#include "platform/ui/Image.h"
#include "ui/PanelsFixture.h"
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
  EXPECT_EQ(game.engine().appMetrics.record.Count("ShowGift"), 1u);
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
