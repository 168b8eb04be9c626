// The stand-ins' screens and their lifetimes: whether the scene or the screens' keeper goes
// first, nothing calls what is gone, and a stand-in left without its screen goes back to
// answering headlessly instead of waiting for ever.
#include "platform/Clock.h"
#include "scene/StandInUi.h"

#include <gtest/gtest.h>

#include <memory>

#include "scene/StandInUiGame.h"

namespace {

// The advert stand-in lives in the engine, so the keeper of the screens may outlive the
// engine and its scene; the scene's teardown with an advert on screen calls nothing gone.
TEST(StandInUi, TheEngineMayGoBeforeTheKeeperWithAnAdvertOnScreen) {
  ManualClock clock(63900000000000.0);
  MemoryPrefs prefs;
  auto engine = std::make_unique<Engine>(clock, prefs, 7);
  engine->resources.SetRoot(OVERHEAT_SOURCE_DIR "/assets");
  auto owned = std::make_unique<AdMediationStandIn>(*engine);
  AdMediationStandIn& ads = *owned;
  engine->SetAds(std::move(owned));
  BuildGameScene(*engine);
  engine->scene().Load();
  std::unique_ptr<StandInUi> ui = InstallStandInUi(*engine, ads, nullptr);  // after the load
  EXPECT_EQ(ui->sheet(), nullptr);
  for (int i = 0; i < 2; ++i) engine->Frame(1.0f / 60);
  ads.ShowInterstitial("Interstitial_EveryTime");
  engine->Frame(1.0f / 60);
  ASSERT_TRUE(ui->overlay()->visible());

  engine.reset();
  EXPECT_EQ(ui->overlay(), nullptr);
  ui.reset();
}

TEST(StandInUi, WithoutItsKeeperTheStandInsAnswerHeadlesslyAgain) {
  StandInUiGame g;
  g.ads().ShowInterstitial("Interstitial_EveryTime");
  g.purchases().Purchase("emerald_tier4");
  g.Frames(1);
  AdOverlayUi& overlay = g.overlay();
  StoreSheetUi& sheet = g.sheet();
  ASSERT_TRUE(overlay.visible());
  ASSERT_TRUE(sheet.visible());

  g.standInUi().reset();
  EXPECT_FALSE(overlay.connected());
  EXPECT_FALSE(sheet.connected());
  EXPECT_FALSE(overlay.visible());
  EXPECT_FALSE(sheet.visible());
  // The advert on screen moved to the headless overlay, which closes it after the
  // countdown; the open sheet was cancelled.
  EXPECT_EQ(g.ads().headlessOverlay().shows, 1);
  EXPECT_FALSE(g.purchases().purchasePending());
  g.Seconds(6);
  EXPECT_FALSE(g.ads().IsShowing());
  EXPECT_EQ(g.engine().time.timeScale, 1);
  EXPECT_EQ(g.player().Emerald, 0);

  g.purchases().Purchase("emerald_tier1");
  g.Frames(1);
  EXPECT_EQ(g.purchases().headlessSheet().opened, 1);
  EXPECT_EQ(g.player().Emerald, 100);
  EXPECT_FALSE(overlay.visible());
  EXPECT_FALSE(sheet.visible());
}

TEST(StandInUi, ScreensDestroyedDuringPlayHandTheStandInsBack) {
  StandInUiGame g;
  g.ads().ShowRewardedVideo("RewardedVideo_Bank");
  g.purchases().Purchase("emerald_tier2");
  g.Frames(1);
  ASSERT_TRUE(g.overlay().visible());
  ASSERT_TRUE(g.sheet().visible());
  g.scene().Destroy(g.overlay().gameObject());
  g.scene().Destroy(g.sheet().gameObject());
  g.Frames(1);
  EXPECT_EQ(g.standInUi()->overlay(), nullptr);
  EXPECT_EQ(g.standInUi()->sheet(), nullptr);
  EXPECT_FALSE(g.purchases().purchasePending()) << "the open sheet was cancelled as it went";
  EXPECT_EQ(g.ads().headlessOverlay().shows, 1);
  g.Seconds(6);
  EXPECT_FALSE(g.ads().IsShowing());
  EXPECT_EQ(g.ads().rewardsPaid(), 1) << "the headless overlay watches to the end";
  g.purchases().Purchase("emerald_tier1");
  g.Frames(1);
  EXPECT_EQ(g.purchases().headlessSheet().opened, 1);
  g.standInUi().reset();
}

}  // namespace
