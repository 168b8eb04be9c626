// The ads-quest widget and the countdown text it shares with the free-crystals offer.
#include "ui/UIAdsQuest.h"

#include <cmath>
#include <cstdint>

#include "core/PlayerController.h"
#include "platform/DateTime.h"
#include "platform/ui/Slider.h"
#include "ui/PanelsFixture.h"
#include "ui/UIShopAdsScript.h"

namespace {

// Without a text table (as here) the game's texts show in Russian, as written.
TEST(CountdownText, WholeSecondsSplitIntoHoursMinutesSeconds) {
  struct Case {
    double leftMillis;
    const char* expected;
  } cases[] = {
      {3909000, "1ч 5м 9с"},
      {3909999, "1ч 5м 9с"},  // truncated, not rounded
      {59000, "0ч 0м 59с"},
      {0, "0ч 0м 0с"},
      {-61500, "0ч -1м -1с"},  // past the refresh: negative parts, never clamped
      {86400000, "24ч 0м 0с"},
  };
  const double now = 63900000000000.0;
  for (const Case& c : cases) EXPECT_EQ(CountdownText(now + c.leftMillis, now), c.expected) << c.leftMillis;
}

TEST(CountdownText, SpanSinceYearOneDoesNotOverflow) {
  // A fresh install's unset instant: about 2 * 10^9 seconds ago, beyond 32-bit seconds.
  const double now = 63900000000000.0;
  const std::int64_t seconds = -63900000000;
  const std::string expected = std::to_string(seconds / 3600) + "ч " + std::to_string((seconds % 3600) / 60) + "м " +
                               std::to_string(seconds % 60) + "с";
  EXPECT_EQ(CountdownText(0, now), expected);
}

class UIAdsQuestPanel : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    Show<UIShopAdsScript>();
  }
  UIAdsQuest& quest() { return Panel<UIAdsQuest>(); }
};

TEST_F(UIAdsQuestPanel, ProgressBarAndClaimButtonFollowTheQuest) {
  pc().AdsQuestCapacity = 5;
  pc().CountAdsQuest = 3;
  game.Frames(1);
  EXPECT_EQ(quest().TextProgress->text, "3 / 5");
  EXPECT_FLOAT_EQ(quest().ProgressBar->value(), 0.6f);
  EXPECT_FALSE(Interactable(Find("ButtonClaimAdsQuest")));

  pc().CountAdsQuest = 5;
  game.Frames(1);
  EXPECT_TRUE(Interactable(Find("ButtonClaimAdsQuest")));
  Tap(Find("ButtonClaimAdsQuest"));
  EXPECT_EQ(pc().AdsQuestFinished, 1);
  EXPECT_EQ(pc().AdsQuestLevel, 1);
  game.Frames(1);
  EXPECT_FALSE(Panel<UIShopAdsScript>().PanelQuestAds->activeSelf()) << "a claimed quest hides its area";
}

TEST_F(UIAdsQuestPanel, RefillsAtLocalMidnight) {
  pc().CountAdsQuest = pc().AdsQuestCapacity;
  pc().AdsQuestFinished = 1;
  game.Frames(1);
  EXPECT_FALSE(Panel<UIShopAdsScript>().PanelQuestAds->activeSelf());
  // Ten seconds before the reset instant, then past it.
  pc().TimeRefreshQuestAds = pc().CountMilliSecondsNow() + 10000;
  game.Seconds(9.5);
  EXPECT_EQ(pc().AdsQuestFinished, 1);
  game.Seconds(1);
  EXPECT_EQ(pc().CountAdsQuest, 0);
  EXPECT_TRUE(Panel<UIShopAdsScript>().PanelQuestAds->activeSelf());
  EXPECT_EQ(quest().TextProgress->text, "0 / " + std::to_string(pc().AdsQuestCapacity));
  EXPECT_FALSE(Interactable(Find("ButtonClaimAdsQuest")));
  // The next reset is the next local midnight, counted down from now.
  EXPECT_EQ(std::fmod(pc().TimeRefreshQuestAds, 86400000.0), 0.0);
  EXPECT_GT(pc().TimeRefreshQuestAds, pc().CountMilliSecondsNow());
  EXPECT_EQ(quest().TextTimer->text, CountdownText(pc().TimeRefreshQuestAds, pc().CountMilliSecondsNow()));
}

}  // namespace
