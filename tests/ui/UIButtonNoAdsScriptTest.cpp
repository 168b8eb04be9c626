// The no-ads button: enabled and uncovered until no-ads is owned, then disabled and covered.
#include "ui/UIButtonNoAdsScript.h"

#include "core/PlayerController.h"
#include "ui/PanelsFixture.h"

namespace {

using UIButtonNoAds = PanelsTest;

TEST_F(UIButtonNoAds, FollowsOwnership) {
  UIButtonNoAdsScript& button = Panel<UIButtonNoAdsScript>();
  pc().bNoAds = 0;
  game.Frames(1);
  EXPECT_TRUE(button.Btn->interactable());
  EXPECT_FALSE(button.PanelDisable->activeSelf());
  EXPECT_FALSE(button.text->gameObject().activeSelf());
  pc().bNoAds = 1;
  game.Frames(1);
  EXPECT_FALSE(button.Btn->interactable());
  EXPECT_TRUE(button.PanelDisable->activeSelf());
  EXPECT_TRUE(button.text->gameObject().activeSelf());
}

}  // namespace
