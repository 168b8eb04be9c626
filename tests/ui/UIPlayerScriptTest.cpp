// The HUD: the temperature label, bar and colour, the counters, the fast-cooling pill
// (tapped through its confirmation window) and the gift star's wait for an advert.
#include "ui/UIPlayerScript.h"

#include <gtest/gtest.h>

#include "core/HelperStringConverter.h"
#include "localisation/Translator.h"
#include "platform/NumberFormat.h"
#include "platform/ui/TextLabel.h"
#include "shop/Inventory.h"
#include "ui/UiGame.h"

namespace {

TEST(UIPlayerScript, TemperatureLabelBarAndColour) {
  struct Case {
    float T, M;
    const char* label;
    float bar;
  };
  // The bar runs from 20 degrees to the limit and is held between 0 and 1: 85 of 150 gives (85 -
  // 20) / (150 - 20) = 65 / 130 = 0.5, while -40 stays at 0 and 170 over a limit of 152.5 stays at
  // 1. The label keeps one decimal for the temperature but drops a zero decimal from the limit,
  // and it shows the values unclamped. 33.25 must read 33.3, so an exact half rounds up here.
  const Case cases[] = {
      {85, 150, "Нагрев: 85.0°C/ 150°C", 0.5f},
      {20, 150, "Нагрев: 20.0°C/ 150°C", 0},
      {-40, 150, "Нагрев: -40.0°C/ 150°C", 0},
      {170, 152.5f, "Нагрев: 170.0°C/ 152.5°C", 1},
      {33.25f, 152.3f, "Нагрев: 33.3°C/ 152.3°C", (33.25f - 20) / (152.3f - 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(UIPlayerScript::TemperatureLabel(c.T, c.M), c.label);
    EXPECT_FLOAT_EQ(UIPlayerScript::TemperatureBar(c.T, c.M), c.bar);
  }
  // The colour is a mix that depends on the bar, so the middle is checked with a tolerance. With
  // the flag set the bar no longer matters: even 0.2 gives plain red.
  const Color half = UIPlayerScript::TemperatureColor(0.5f, false);
  EXPECT_NEAR(half.r, 0.4f, 1e-6);
  EXPECT_NEAR(half.g, 0.3f, 1e-6);
  EXPECT_NEAR(half.b, 0.55f, 1e-6);
  EXPECT_EQ(half.a, 1);
  EXPECT_EQ(UIPlayerScript::TemperatureColor(0.2f, true), Color(1, 0, 0, 1));
}

TEST(UIPlayerScript, HudShowsTheGameStateInEnglishToo) {
  UiGame g({}, "en");
  g.player().Money = 1500;
  g.player().Emerald = 42;
  g.cannon().CurrentTemperature = 85;
  g.Frames(1);
  EXPECT_EQ(g.Element("PlayerMoney")->parts().label->text, HelperStringConverter::GetStringFromFloat(1500));
  EXPECT_EQ(g.Element("PlayerEmerald")->parts().label->text, "42");
  // The count is not set above, so x3 is the stock a fresh game starts with.
  EXPECT_EQ(g.Element("TextFastColdCounter")->parts().label->text, "x3");
  // rfind with position 0 tests for a prefix. The rest of the label is left out because the cannon
  // cools during the frame.
  EXPECT_EQ(g.Element("CannonTemperature")->parts().label->text.rfind("Heat", 0), 0u);
}

// The HUD makes a text again only when what it shows changed: a text written over a label
// stays while nothing it shows moves, and goes once the value, the language or the decimal
// separator changes.
TEST(UIPlayerScript, TextsAreMadeAgainOnlyWhenWhatTheyShowChanged) {
  UiGame g({}, "en");
  g.player().Money = 1500;
  g.Frames(1);
  TextLabel& money = *g.Element("PlayerMoney")->parts().label;
  TextLabel& level = *g.Element("TextLevel")->parts().label;
  ASSERT_EQ(level.text.rfind("Level 1", 0), 0u) << level.text;
  // The written text is a probe: if the HUD made the label again, "kept" would be gone after the
  // next frame.
  money.text = "kept";
  level.text = "kept";
  g.Frames(1);
  EXPECT_EQ(money.text, "kept");
  EXPECT_EQ(level.text, "kept");

  // Only the money moves, so its label must be remade while the level's probe survives. This shows
  // that the labels are tracked one by one.
  g.player().Money = 2500;
  g.Frames(1);
  EXPECT_EQ(money.text, HelperStringConverter::GetStringFromFloat(2500));
  EXPECT_EQ(level.text, "kept");

  // Language 0 is Russian here, as the expected level text shows. The level itself has not
  // changed, so the language alone must cause the remake.
  Translator::Instance->ChangeLanguage(0);
  g.Frames(1);
  EXPECT_EQ(level.text.rfind("Уровень 1", 0), 0u) << level.text;

  money.text = "kept";
  NumberFormat::SetDeviceLocale("ru_RU.UTF-8");
  g.Frames(1);
  EXPECT_EQ(money.text, "2,50K");
  // The locale is set through a static call and outlasts this game, so going back to "C" both
  // checks the second change and leaves the point as separator for later tests.
  NumberFormat::SetDeviceLocale("C");
  g.Frames(1);
  EXPECT_EQ(money.text, "2.50K");
}

TEST(UIPlayerScript, CountersTooLongForTheirPillsShowTheShortForm) {
  struct Case {
    std::int32_t crystals, pills;
    const char* crystalText;
    const char* pillText;
  };
  // The rows sit on both sides of each limit: crystals keep up to seven digits and pills up to
  // five. One more than 9999999 turns into 10.0M, one more than 99999 into x100K, and INT32_MAX,
  // 2147483647, rounds to 2.15B.
  const Case cases[] = {
      {9999999, 99999, "9999999", "x99999"},
      {10000000, 100000, "10.0M", "x100K"},
      {INT32_MAX, INT32_MAX, "2.15B", "x2.15B"},
  };
  UiGame g({}, "en");
  for (const Case& c : cases) {
    g.player().Emerald = c.crystals;
    g.player().Inv->FastCold->Count = c.pills;
    g.Frames(1);
    EXPECT_EQ(g.Element("PlayerEmerald")->parts().label->text, c.crystalText);
    EXPECT_EQ(g.Element("TextFastColdCounter")->parts().label->text, c.pillText);
  }
}

TEST(UIPlayerScript, PillWithoutStockOpensNothing) {
  UiGame g;
  g.player().Inv->FastCold->Count = 0;
  // The tap itself has to land, or the missing window would prove nothing about the empty stock.
  ASSERT_TRUE(g.Tap("ButtonFastCold"));
  EXPECT_TRUE(g.ui().openWindows().empty());
  EXPECT_EQ(g.CountActive("ModalWindow"), 0);
}

TEST(UIPlayerScript, PillYesCoolsByAHundredBelowTheFloor) {
  UiGame g;
  g.player().Inv->FastCold->Count = 1;
  g.cannon().CurrentTemperature = 60;
  ASSERT_TRUE(g.Tap("ButtonFastCold"));
  ASSERT_EQ(g.CountActive("ModalWindow"), 1);
  EXPECT_EQ(g.Element("MessageText")->parts().label->text, "Желаете охладить вашу пушку на 100°C");
  g.cannon().CurrentTemperature = 60;  // undo the frames' cooling
  ASSERT_TRUE(g.Tap("BtnYes"));
  // 60 - 100 = -40: the pill takes its full hundred and is not stopped at the 20 degrees where the
  // bar starts.
  EXPECT_NEAR(g.cannon().CurrentTemperature, -40, 1e-3);
  EXPECT_EQ(g.player().Inv->FastCold->Count, 0);
}

// Two windows for the last pill, both answered yes: the second finds none left.
TEST(UIPlayerScript, SecondYesForTheLastPillSpendsNothing) {
  UiGame g;
  g.player().Inv->FastCold->Count = 1;
  ASSERT_TRUE(g.Tap("ButtonFastCold"));
  // The open window covers the HUD, so the second request comes from the button's action.
  EXPECT_EQ(g.TopAt(g.Element("ButtonFastCold")->screenRect().centerX(), g.Element("ButtonFastCold")->screenRect().centerY()),
            "ModalWindow");
  g.scene().FindObjectOfType<UIPlayerScript>()->PressFastCold();
  g.Frames(1);
  ASSERT_EQ(g.CountActive("ModalWindow"), 2);
  // Starting from 150 tells one cooling from two: one leaves about 50, two would leave about -50,
  // so a value above 0 means that the second yes did nothing.
  g.cannon().CurrentTemperature = 150;
  ASSERT_TRUE(g.Tap("BtnYes"));
  g.Frames(1);
  ASSERT_TRUE(g.Tap("BtnYes"));
  g.Frames(1);
  EXPECT_EQ(g.CountActive("ModalWindow"), 0);
  EXPECT_EQ(g.player().Inv->FastCold->Count, 0);
  EXPECT_GT(g.cannon().CurrentTemperature, 0) << "cooled once, not twice";
}

TEST(UIPlayerScript, GiftStarWaitsForARewardedVideo) {
  UiGame g;
  auto* hud = g.scene().FindObjectOfType<UIPlayerScript>();
  ASSERT_NE(hud, nullptr);
  GameObject& star = g.scene().CreateTemplate("StarTemplate");
  star.AddComponent<RectTransform>();
  hud->StarTemplateRef = &star;
  // The timer runs out within the first of the three seconds, so the rest of the time is spent
  // waiting for a video.
  hud->RemainingTimeToStarAds = 0.1f;
  g.Seconds(3);
  EXPECT_TRUE(hud->bNeedShowStar) << "no video: the star waits";
  EXPECT_EQ(g.CountActive("StarTemplate"), 0);
  // A value still below zero shows that the countdown was not started again while the star waits.
  EXPECT_LT(hud->RemainingTimeToStarAds, 0);
}

}  // namespace
