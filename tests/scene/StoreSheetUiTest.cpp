// The store sheet in the running game: a crystal pack's button opens it with the pack and
// its price, over a game that takes no press; buy delivers the crystals, cancel and the
// testers' failure deliver nothing; each sheet answers once; its texts follow the language.
#include "scene/StoreSheetUi.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Image.h"
#include "scene/StandInUiGame.h"

namespace {

// The crystal shop opened from the HUD, as a player opens it.
void OpenCrystalShop(StandInUiGame& g) {
  ASSERT_TRUE(g.Tap("ButtonSpecial"));
  g.Frames(1);
}

TEST(StoreSheetUi, ACrystalPackOpensTheSheetAndOnlyBuyDeliversIt) {
  const struct {
    const char* button;
    std::int32_t crystals;
  } cases[] = {{"ButtonStoreBuy", 100}, {"ButtonStoreCancel", 0}, {"ButtonStoreFail", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    StandInUiGame g;
    OpenCrystalShop(g);
    ASSERT_TRUE(g.Tap("ButtonEmeraldTier1"));
    ASSERT_TRUE(g.sheet().visible());
    EXPECT_EQ(g.sheet().productId(), "emerald_tier1");
    EXPECT_EQ(g.purchases().headlessSheet().opened, 0) << "nothing is answered invisibly";
    EXPECT_EQ(g.Label("StoreProductTitle")->text, "100 crystals");
    EXPECT_EQ(g.Label("StoreProductPrice")->text, "$0.99");
    EXPECT_EQ(g.Element("StoreProductIcon")->parts().image->sprite, "Images/UI/Crystal");

    // The shop under the sheet takes no press: another pack's button stays untouched.
    g.Frames(30);
    EXPECT_TRUE(g.purchases().purchasePending()) << "the sheet waits for the player";
    RectTransform* other = g.Element("ButtonEmeraldTier5");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(g.LayerAt(other->screenRect().centerX(), other->screenRect().centerY()), "StoreSheet");
    g.TapAt(other->screenRect().centerX(), other->screenRect().centerY());
    EXPECT_EQ(g.sheet().productId(), "emerald_tier1");

    ASSERT_TRUE(g.Tap(c.button));
    g.Frames(1);  // the store reports at the next frame boundary
    EXPECT_FALSE(g.sheet().visible());
    EXPECT_EQ(g.Element("StoreSheet"), nullptr);
    EXPECT_FALSE(g.purchases().purchasePending());
    EXPECT_EQ(g.player().Emerald, c.crystals);
    EXPECT_EQ(g.player().IAPCounter, c.crystals > 0 ? 1 : 0);
  }
}

TEST(StoreSheetUi, TwoTapsInOneFrameAnswerOnce) {
  StandInUiGame g;
  g.purchases().Purchase("emerald_tier2");
  RectTransform* buy = g.Element("ButtonStoreBuy");
  ASSERT_NE(buy, nullptr);
  const float x = buy->screenRect().centerX(), y = buy->screenRect().centerY();
  for (int i = 0; i < 2; ++i) {
    g.engine().QueuePointer({PointerPhase::Press, x, y});
    g.engine().QueuePointer({PointerPhase::Release, x, y});
  }
  g.Frames(2);
  EXPECT_EQ(g.player().Emerald, 300);
  EXPECT_EQ(g.player().IAPCounter, 1);
  EXPECT_FALSE(g.sheet().visible());
}

TEST(StoreSheetUi, TextsFollowTheLanguageAndFitPhoneScreens) {
  const struct {
    const char* language;
    StandInScreen screen;
    const char* product;
    const char* title;
    const char* icon;
    const char* buy;
    const char* cancel;
  } cases[] = {
      {"ru", {}, "emerald_tier5", "10000 кристаллов", "Images/UI/Crystal", "Купить", "Отмена"},
      {"en", {}, "emerald_tier5", "10000 crystals", "Images/UI/Crystal", "Buy", "Cancel"},
      {"ru", {1080, 2400, {0, 110, 1080, 2230}}, "noads", "Отключение рекламы", "Images/UI/NoAds", "Купить",
       "Отмена"},
      {"en", {1080, 2400, {0, 110, 1080, 2230}}, "noads", "No adverts", "Images/UI/NoAds", "Buy", "Cancel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.product);
    StandInUiGame g(c.language, c.screen);
    g.purchases().Purchase(c.product);
    ASSERT_TRUE(g.sheet().visible());
    EXPECT_EQ(g.Label("StoreProductTitle")->text, c.title);
    EXPECT_EQ(g.Label("StoreProductPrice")->text, g.purchases().FindProduct(c.product)->price);
    EXPECT_EQ(g.Element("StoreProductIcon")->parts().image->sprite, c.icon);
    EXPECT_EQ(g.Caption("ButtonStoreBuy"), c.buy);
    EXPECT_EQ(g.Caption("ButtonStoreCancel"), c.cancel);
    EXPECT_EQ(g.TextsThatDoNotFit("StoreSheet"), std::vector<std::string>{});
    const Rect& safe = c.screen.safeArea;
    for (const char* name : {"ButtonStoreBuy", "ButtonStoreCancel", "ButtonStoreFail", "StoreProduct"}) {
      const Rect r = g.Element(name)->screenRect();
      EXPECT_TRUE(r.x >= safe.x && r.y >= safe.y && r.x + r.width <= safe.x + safe.width &&
                  r.y + r.height <= safe.y + safe.height)
          << name;
    }
  }
}

}  // namespace
