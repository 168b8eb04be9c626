// The gift panel: its figures, watching with and without no-ads, and cancelling.
#include "platform/sdk/AppMetricsSdk.h"
#include "ui/UIRewardRequestScript.h"

#include "core/HelperStringConverter.h"
#include "core/PlayerController.h"
#include "ui/PanelsFixture.h"

namespace {

class UIRewardRequest : public PanelsTest {
 protected:
  // Opened as the gift star opens it, filled with one advert's reward and income.
  UIRewardRequestScript& Open(float reward, float income) {
    // The panel is created by the press and gets a frame to start before it is looked up and
    // filled.
    game.ui().PressRewardRequest();
    game.Frames(1);
    UIRewardRequestScript& panel = Panel<UIRewardRequestScript>();
    panel.Show(reward, income, 0, 0);
    return panel;
  }
  int Events(const std::string& name) {
    return static_cast<int>(game.engine().appMetrics().record.Count(name));
  }
};

TEST_F(UIRewardRequest, ShowsTheRewardAndTheIncomeWhenThereIsOne) {
  UIRewardRequestScript& panel = Open(1200, 0);
  EXPECT_EQ(panel.TextRewardVideo->text, HelperStringConverter::GetStringFromFloat(1200));
  EXPECT_FALSE(panel.IncomeObjectVideo->activeSelf());
  EXPECT_FALSE(panel.IncomeObjectNoVideo->activeSelf());
  EXPECT_FALSE(panel.AdsCoinObjectVideo->activeSelf());
  // Show can be called again on an open panel, and the second call must bring back what the first
  // one hid: income 0 hides the income line, income 3 shows it.
  panel.Show(1200, 3, 0, 0);
  EXPECT_TRUE(panel.IncomeObjectVideo->activeSelf());
  EXPECT_EQ(panel.TextIncomeVideo->text, "+" + HelperStringConverter::GetStringFromFloat(3));
  EXPECT_GE(Events("PressGift"), 1);
}

TEST_F(UIRewardRequest, WatchWithoutVideoRecordsTheAttemptPaysNothingAndCloses) {
  Open(1200, 3);
  pc().bNoAds = 0;
  // The placement starts as a different one, so finding Money afterwards proves that the press set
  // it, even though no video could be shown.
  pc().CurrentPlacement = RewardedPlacement::Emerald;
  const float money = pc().Money;
  Tap(Find("ButtonWatchGift"));
  game.Frames(1);
  EXPECT_EQ(Events("PressGiftShow"), 1);
  EXPECT_EQ(pc().CurrentPlacement, RewardedPlacement::Money);
  EXPECT_EQ(pc().Money, money);
  EXPECT_EQ(scene().FindObjectOfType<UIRewardRequestScript>(true), nullptr);
}

TEST_F(UIRewardRequest, WatchAsANoAdsOwnerPaysAtOnceAndCloses) {
  Open(1200, 3);
  // Ownership changes only after the panel is open, so the press has to go by the current value.
  // It is recorded under another event name than a watched advert.
  pc().bNoAds = 1;
  const float money = pc().Money;
  Tap(Find("ButtonWatchGift"));
  game.Frames(1);
  EXPECT_EQ(Events("PressGiftFreeShow"), 1);
  // Only a gain is required; the exact sum paid is not pinned down here.
  EXPECT_GT(pc().Money, money);
  EXPECT_EQ(scene().FindObjectOfType<UIRewardRequestScript>(true), nullptr);
}

TEST_F(UIRewardRequest, CancelPaysTheSmallRewardWhichIsNothingAndCloses) {
  Open(1200, 3);
  // The money is read after the panel has opened, so the comparison covers just the tap and its
  // frame.
  const float money = pc().Money;
  Tap(Find("ButtonCancelGift"));
  game.Frames(1);
  EXPECT_EQ(Events("PressGiftClose"), 1);
  EXPECT_EQ(pc().Money, money);
  EXPECT_EQ(scene().FindObjectOfType<UIRewardRequestScript>(true), nullptr);
}

}  // namespace
