// The rating dialog, tapped: no star leaves the rate button off, four stars report and close, five
// stars also open the store page.
#include "platform/sdk/AppMetricsSdk.h"
#include "ui/RatingScript.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/UiGame.h"

namespace {

// The rate button is switched off until a star is chosen, and a press on it does nothing.
TEST(RatingScript, NoStarChosenKeepsTheDialog) {
  UiGame g;
  g.ui().ShowRating();
  g.Frames(1);
  auto* rating = g.scene().FindObjectOfType<RatingScript>();
  ASSERT_NE(rating, nullptr);
  EXPECT_FALSE(rating->ButtonRating->IsInteractable());
  // The tap still has to find the button: true here means that the press was delivered, not that
  // the button acted on it.
  ASSERT_TRUE(g.Tap("ButtonRating"));
  g.Frames(1);
  EXPECT_EQ(g.CountActive("UIRating"), 1);
  // The empty check comes first because back() on an empty list is undefined.
  EXPECT_TRUE(g.engine().appMetrics().record.calls().empty() ||
              g.engine().appMetrics().record.calls().back().name != "Rate");
}

TEST(RatingScript, ConfirmedRatingIsReportedAndOnlyFiveStarsOpenTheStore) {
  struct Case {
    int stars;
    bool opensStore;
  };
  // Four and five stars sit on either side of the rule for opening the store.
  for (const Case c : {Case{4, false}, Case{5, true}}) {
    SCOPED_TRACE(c.stars);
    UiGame g;
    g.ui().ShowRating();
    g.Frames(1);
    ASSERT_TRUE(g.Tap("Star" + std::to_string(c.stars)));
    auto* rating = g.scene().FindObjectOfType<RatingScript>();
    ASSERT_EQ(rating->CurRating, c.stars);
    EXPECT_TRUE(rating->ButtonRating->IsInteractable());
    // Stars are numbered from 1 but stored from 0: with four chosen, indexes 0 to 3 are full and
    // index 4 is empty.
    for (int i = 0; i < RatingScript::kStars; ++i)
      EXPECT_EQ(rating->StarsRating[i]->Image->sprite,
                i < c.stars ? rating->StarsRating[i]->SpriteFullStar : rating->StarsRating[i]->SpriteEmptyStar);
    ASSERT_TRUE(g.Tap("ButtonRating"));
    g.Frames(1);
    EXPECT_EQ(g.CountActive("UIRating"), 0);
    // The rating must be the last thing reported, so a later report from closing the dialog would
    // fail here.
    const auto& last = g.engine().appMetrics().record.calls().back();
    EXPECT_EQ(last.name, "Rate");
    // std::get throws if the parameter holds another type, so this also fixes the rating as a
    // 32-bit integer.
    EXPECT_EQ(std::get<std::int32_t>(last.params.at("Rating")), c.stars);
    const std::vector<std::string> expected =
        c.opensStore ? std::vector<std::string>{"market://details?id=com.overheat.game"}
                     : std::vector<std::string>{};
    // Comparing the whole list also catches a page opened twice.
    EXPECT_EQ(g.engine().application.openedUrls, expected);
  }
}

TEST(RatingScript, CancelReportsCancelAndCloses) {
  UiGame g;
  g.ui().ShowRating();
  g.Frames(1);
  ASSERT_TRUE(g.Tap("ButtonCancel"));
  g.Frames(1);
  EXPECT_EQ(g.CountActive("UIRating"), 0);
  // Cancelling uses the same "Rating" parameter but puts text in it, where a confirmed rating puts
  // a number.
  EXPECT_EQ(std::get<std::string>(g.engine().appMetrics().record.calls().back().params.at("Rating")), "Cancel");
}

}  // namespace
