// The free-crystals offer: countdown with none left, count with some, and its button.
#include "ui/ItemShowAdsScript.h"

#include "core/PlayerController.h"
#include "ui/PanelsFixture.h"

namespace {

using ItemShowAds = PanelsTest;

TEST_F(ItemShowAds, CountdownWithNoneLeftCountWithSome) {
  game.ui().ShowShopEmerald();
  ItemShowAdsScript& offer = Panel<ItemShowAdsScript>();
  pc().CountEmeraldAds = 0;
  // 3909000 ms is 1 h 5 min 9 s (3600000 + 300000 + 9000). The 1000/60 ms make up for the frame
  // run next, and the extra 500 ms keep the countdown clear of the edge between two seconds.
  pc().TimeRefreshAds = pc().CountMilliSecondsNow() + 3909000 + 1000.0 / 60 + 500;
  game.Frames(1);
  EXPECT_EQ(offer.text->text, "1ч 5м 9с");  // the Russian game
  EXPECT_FALSE(Interactable(Find("ButtonFreeCrystals")));
  EXPECT_FALSE(offer.PanelNotify->activeSelf());
  EXPECT_EQ(offer.textEmerald->text, "+" + std::to_string(pc().GetCountEmeraldForAds()));

  pc().CountEmeraldAds = 2;
  game.Frames(1);
  EXPECT_EQ(offer.text->text, "БЕСПЛАТНО! (2)");
  EXPECT_EQ(offer.TextCount->text, "2");
  EXPECT_TRUE(offer.PanelNotify->activeSelf());
  EXPECT_TRUE(Interactable(Find("ButtonFreeCrystals")));
}

TEST_F(ItemShowAds, TapAsANoAdsOwnerTakesOneVideoAndPaysCrystals) {
  game.ui().ShowShopEmerald();
  pc().bNoAds = 1;
  pc().CountEmeraldAds = 2;
  // The balance is read before the tap because the payment is added to it. For an owner of bNoAds
  // the tap alone takes one video off the count and pays.
  const int crystals = pc().Emerald;
  game.Frames(1);
  Tap(Find("ButtonFreeCrystals"));
  EXPECT_EQ(pc().CountEmeraldAds, 1);
  EXPECT_EQ(pc().Emerald, crystals + pc().GetCountEmeraldForAds());
}

}  // namespace
