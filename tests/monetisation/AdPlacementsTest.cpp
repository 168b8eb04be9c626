// Adverts in the running game through the ad-mediation stand-in: the interstitial after a
// kill from the request to the credited play time, a rewarded video watched or left early,
// and the daily allowance and quest at local midnight.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/SaveReader.h"
#include "monetisation/StandInGame.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/ui/TextLabel.h"

namespace {

// A function, not a constant: the calendar's own constants may not be set up yet while
// this file's are initialised.
double Noon() { return DateTime::ToMillis({2026, 12, 23, 12, 0, 0, 0}); }

TEST(AdPlacements, KillWithTheCountdownAtZeroShowsAnInterstitialThatClosesWithTwentySecondsCredited) {
  ManualClock clock(Noon());
  MemoryPrefs prefs;
  StandInGame g(clock, prefs);
  g.game.Frames(1);  // the controller starts the SDK and asks for an interstitial
  ASSERT_TRUE(g.ads->initialised());
  ASSERT_TRUE(g.ads->IsInterstitialReady());
  PlayerController& p = g.player();
  g.game.WaitOutInterstitialCountdown();
  ASSERT_TRUE(g.ads->IsInterstitialReady());
  p.BankCapacity = 1e6f;
  p.IncomeMoney = 2;
  g.game.enemy().HitPoints = 1e-3;

  ASSERT_TRUE(g.game.TapUntil([&] { return g.AppMetrics("ShowInterstitial") == 1; }, 10)) << "a kill";
  EXPECT_EQ(g.AppMetrics("InterstitialNotReady"), 0u);
  const std::int32_t level = p.Lvl;
  ASSERT_GT(level, 0);
  // The overlay came up at the end of the kill's frame, and the game stopped under it.
  const HeadlessAdOverlay& overlay = g.ads->headlessOverlay();
  EXPECT_TRUE(overlay.visible);
  EXPECT_EQ(overlay.lastPlacement, "Interstitial_EveryTime");
  EXPECT_EQ(g.engine().time.timeScale, 0);
  EXPECT_EQ(g.Design("Interstitials:True:" + std::to_string(level)), 1u);
  EXPECT_EQ(p.GetInterstitialTimer(), 90);

  const float income = p.IncomeMoney;
  const float bank = p.BankMoney;
  const double gameTime = g.engine().time.time;
  g.game.Frames(150);
  EXPECT_NEAR(overlay.secondsLeft, 2.5f, 1e-3);
  EXPECT_EQ(p.BankMoney, bank) << "no income under the advert";
  EXPECT_EQ(g.engine().time.time, gameTime);
  EXPECT_TRUE(overlay.visible);

  g.game.Frames(150);
  EXPECT_FALSE(overlay.visible);
  EXPECT_FALSE(g.ads->IsShowing());
  EXPECT_EQ(g.engine().time.timeScale, 1);
  EXPECT_EQ(p.GetInterstitialTimer(), 90);
  EXPECT_EQ(p.BankMoney, std::min(p.BankCapacity, bank + income * 20.0f));
  EXPECT_EQ(g.Design("Interstitials:True:" + std::to_string(level)), 2u);
  EXPECT_EQ(g.ads->interstitialsShown(), 1);

  // The close asked for the next one, which is there for the kill after the next countdown.
  EXPECT_FALSE(g.ads->IsInterstitialReady());
  g.game.Frames(1);
  EXPECT_TRUE(g.ads->IsInterstitialReady());
  EXPECT_NEAR(p.GetInterstitialTimer(), 90 - 1.0f / 60, 1e-4);
}

TEST(AdPlacements, InterstitialThatNeverFillsIsReportedNotReadyAtEveryKill) {
  ManualClock clock(Noon());
  MemoryPrefs prefs;
  AdStandInSettings settings;
  settings.availability = AdAvailability::Never();
  StandInGame g(clock, prefs, settings);
  g.game.Frames(1);
  PlayerController& p = g.player();
  g.game.WaitOutInterstitialCountdown();
  g.game.enemy().HitPoints = 1e-3;
  ASSERT_TRUE(g.game.TapUntil([&] { return g.AppMetrics("InterstitialNotReady") == 1; }, 10));
  EXPECT_EQ(p.GetInterstitialTimer(), 0);
  EXPECT_EQ(g.engine().time.timeScale, 1);
  EXPECT_FALSE(g.ads->IsShowing());
  EXPECT_EQ(g.AppMetrics("ShowInterstitial"), 0u);
}

TEST(AdPlacements, CrystalVideoPaysOnlyWhenWatchedToTheEnd) {
  const struct {
    const char* what;
    int leaveAfterFrames;  // < 0: watched to the end
    std::int32_t crystals;
    std::int32_t adsCoin;
    float creditedSeconds;
  } cases[] = {
      {"watched to the end", -1, 10, 30, 30},
      {"left after two seconds", 120, 0, 0, 0},
      {"left as soon as it opened", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ManualClock clock(Noon());
    MemoryPrefs prefs;
    StandInGame g(clock, prefs);
    g.game.Frames(1);
    PlayerController& p = g.player();
    ASSERT_TRUE(g.ads->IsRewardedVideoAvailable());
    g.game.Seconds(1);
    ASSERT_LT(p.GetInterstitialTimer(), 90) << "the countdown runs";
    p.CountEmeraldAds = 5;
    p.BankCapacity = 1e6f;
    p.IncomeMoney = 3;

    p.PressShowAds();  // the shop's free-crystals button
    EXPECT_EQ(g.AppMetrics("PressCrystallShow"), 1u);
    g.game.Frames(1);
    ASSERT_TRUE(g.ads->headlessOverlay().visible);
    EXPECT_EQ(g.ads->headlessOverlay().lastPlacement, "RewardedVideo_Bank");
    EXPECT_EQ(g.engine().time.timeScale, 0);
    const float bank = p.BankMoney;
    if (c.leaveAfterFrames < 0) {
      g.game.Frames(300);
    } else {
      g.game.Frames(c.leaveAfterFrames);
      g.ads->LeaveEarly();
      g.game.Frames(1);
    }
    EXPECT_FALSE(g.ads->IsShowing());
    EXPECT_EQ(p.Emerald, c.crystals);
    EXPECT_EQ(p.AdsCoin, c.adsCoin);
    EXPECT_EQ(p.BankMoney, bank + 3.0f * c.creditedSeconds);
    EXPECT_EQ(p.CountAdsQuest, c.crystals > 0 ? 1 : 0);
    EXPECT_EQ(g.ads->rewardsPaid(), c.crystals > 0 ? 1 : 0);
    EXPECT_EQ(g.Design("Rewarded:Emerald:Triggered:" + std::to_string(p.Lvl)), c.crystals > 0 ? 1u : 0u);
    EXPECT_EQ(p.CountEmeraldAds, 4) << "a video asked for counts, watched or not";
    EXPECT_EQ(p.GetInterstitialTimer(), 90);
    EXPECT_EQ(g.engine().time.timeScale, 1);
    EXPECT_EQ(p.DebugText->text, "RewardedVideoAdClosedEvent");
  }
}

TEST(AdPlacements, AllowanceAndQuestRenewWhenTheClockJumpsOverLocalMidnight) {
  const double lateEvening = DateTime::ToMillis({2026, 12, 23, 23, 59, 59, 0});
  const double midnight = DateTime::ToMillis({2026, 12, 24, 0, 0, 0, 0});
  const double nextMidnight = DateTime::ToMillis({2026, 12, 25, 0, 0, 0, 0});
  // A player who used four crystal videos and claimed the quest today.
  MemoryPrefs prefs;
  prefs.SetInt("CountEmeraldAds", 1);
  prefs.SetString("TimeRefreshAds", SaveReader::DoubleToText(midnight));
  prefs.SetInt("CountAdsQuest", 10);
  prefs.SetInt("AdsQuestFinished", 1);
  prefs.SetInt("AdsQuestLevel", 2);
  prefs.SetString("TimeRefreshQuestAds", SaveReader::DoubleToText(midnight));
  prefs.SetString("LastUpdate", SaveReader::DoubleToText(lateEvening - 1000));
  ManualClock clock(lateEvening);
  StandInGame g(clock, prefs);
  g.game.Frames(1);
  PlayerController& p = g.player();
  EXPECT_EQ(p.CountEmeraldAds, 1);
  EXPECT_EQ(p.CountAdsQuest, 10);
  EXPECT_EQ(p.AdsQuestFinished, 1);
  const std::size_t catchUps = g.engine().log.CountDebug("DeltaTime = ");

  clock.Set(midnight + 1000 - 1000.0 / 60);  // the next frame reads 00:00:01
  g.game.Frames(1);
  EXPECT_EQ(p.CountEmeraldAds, 5);
  EXPECT_DOUBLE_EQ(p.TimeRefreshAds, nextMidnight);
  EXPECT_EQ(p.CountAdsQuest, 0);
  EXPECT_EQ(p.AdsQuestFinished, 0);
  EXPECT_DOUBLE_EQ(p.TimeRefreshQuestAds, nextMidnight);
  EXPECT_EQ(p.AdsQuestLevel, 2) << "claimed quests stay claimed";
  EXPECT_EQ(g.engine().log.CountDebug("DeltaTime = "), catchUps) << "two seconds are no absence";

  // The renewed allowance is there to be watched, and the first reward of the new day counts.
  p.PressShowAds();
  g.game.Frames(301);
  EXPECT_EQ(p.CountEmeraldAds, 4);
  EXPECT_EQ(p.CountAdsQuest, 1);
  EXPECT_EQ(p.AdsCoin, 30 + 3 * 2);
}

}  // namespace
