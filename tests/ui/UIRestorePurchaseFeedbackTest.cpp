// The restore button's feedback: a window two seconds after each press.
#include "ui/UIRestorePurchaseFeedback.h"

#include "ui/PanelsFixture.h"

namespace {

using UIRestorePurchase = PanelsTest;

// Presses the button twice in a row to show that the waits are separate: no window is requested
// after 1.5 seconds, and both are by 2.5, so the second press neither replaces nor restarts the
// first.
TEST_F(UIRestorePurchase, EachPressOpensItsOwnWindowTwoSecondsLater) {
  game.ui().ShowShopEmerald();
  game.Frames(1);
  Tap(Find("ButtonRestorePurchases"));
  Tap(Find("ButtonRestorePurchases"));
  game.Seconds(1.5);
  EXPECT_EQ(game.uiRequests().Count("CreateModalWindowOneButton"), 0);
  game.Seconds(1);
  EXPECT_EQ(game.uiRequests().Count("CreateModalWindowOneButton"), 2);
  ASSERT_EQ(game.ui().openWindows().size(), 2u);
  EXPECT_EQ(game.ui().openWindows().front().text, "Покупки восстановлены");
}

}  // namespace
