// The "while you were away" window: after an absence the bank took money in, it says how
// long and how much, and its button collects the bank; an absence that brought nothing
// (a full bank, no income) opens nothing.
#include "ui/WelcomeBackScript.h"

#include <gtest/gtest.h>

#include "core/HelperStringConverter.h"
#include "platform/Clock.h"
#include "platform/ui/TextLabel.h"
#include "ui/UiGame.h"

namespace {

ManualClock& ClockOf(UiGame& g) { return static_cast<ManualClock&>(g.engine().clock()); }

std::string Shown(UiGame& g, const char* name) { return g.Element(name)->parts().label->displayText(); }

TEST(WelcomeBack, AnAbsenceTellsWhatTheBankCollectedAndTheButtonCollectsIt) {
  UiGame g({}, "en");
  PlayerController& pc = g.player();
  pc.IncomeMoney = 0.05f;  // 375 in the time away, within the bank's capacity
  pc.Money = 0;
  pc.BankMoney = 100;  // already in the bank before the absence: the button pays it too
  const float before = pc.BankMoney;
  // The phone put away for two hours and five minutes: no frames meanwhile.
  ClockOf(g).AdvanceSeconds(2 * 3600 + 5 * 60);
  g.Frames(1);
  const float collected = pc.BankMoney - before;
  ASSERT_NEAR(collected, 375, 0.5f);
  g.Frames(1);
  ASSERT_EQ(g.CountActive("ModalWindowOneButton"), 1);
  EXPECT_EQ(Shown(g, "TextTitle"), "Welcome back!");
  EXPECT_EQ(Shown(g, "MessageText"),
            "While you were away (2h 5m), the bank collected " + HelperStringConverter::GetStringFromFloat(collected) +
                " money. In the bank now: " + HelperStringConverter::GetStringFromFloat(pc.BankMoney));
  EXPECT_EQ(g.Element("BtnYes")->gameObject().GetComponentInChildren<TextLabel>()->displayText(), "Collect");
  const float inTheBank = pc.BankMoney;
  ASSERT_TRUE(g.Tap("BtnYes"));
  EXPECT_NEAR(pc.BankMoney, 0, 0.01f) << "emptied (a frame's income aside)";
  EXPECT_NEAR(pc.Money, inTheBank, 0.01f);
  EXPECT_EQ(g.CountActive("ModalWindowOneButton"), 0);
}

TEST(WelcomeBack, AnAbsenceThatBroughtNothingOpensNothing) {
  const struct {
    const char* what;
    float income;
    bool fullBank;
  } cases[] = {{"no income yet", 0, false}, {"the bank already full", 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UiGame g({}, "ru");
    g.player().IncomeMoney = c.income;
    if (c.fullBank) g.player().BankMoney = g.player().BankCapacity;
    ClockOf(g).AdvanceSeconds(3 * 3600);
    g.Frames(2);
    EXPECT_EQ(g.CountActive("ModalWindowOneButton"), 0);
  }
}

TEST(WelcomeBack, TheTimeAwayReadsInHoursAndMinutesAndFromADayOnInDaysAndHours) {
  const struct {
    float seconds;
    const char* ru;
    const char* en;
  } cases[] = {
      {59, "0ч 0м", "0h 0m"},        {3 * 3600 + 61, "3ч 1м", "3h 1m"},          {24 * 3600 - 1, "23ч 59м", "23h 59m"},
      {24 * 3600, "1д 0ч", "1d 0h"}, {270 * 3600 + 36 * 60, "11д 6ч", "11d 6h"},
  };
  for (const char* language : {"ru", "en"}) {
    UiGame g({}, language);
    for (const auto& c : cases)
      EXPECT_EQ(WelcomeBackScript::AwayText(c.seconds), std::string(language) == "ru" ? c.ru : c.en) << c.seconds;
  }
}

}  // namespace
