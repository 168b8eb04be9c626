// The tutorial line: event texts, the live overheating countdown and the fade-out.
#include "ui/UITutorialScript.h"

#include <gtest/gtest.h>

#include "platform/ui/TextLabel.h"
#include "ui/UiGame.h"

namespace {

TEST(UITutorialScript, OverheatingCountsDownAndFadesDuringItsLastSecond) {
  UiGame g;
  auto* tutorial = g.scene().FindObjectOfType<UITutorialScript>();
  ASSERT_NE(tutorial, nullptr);
  tutorial->RecieveGameEvent(TypeEvent::OverHeating, "");
  // The label drops the fraction, so 3.7 seconds left reads as 3.
  g.cannon().OverheatingTime = 3.7f;
  g.Frames(1);
  EXPECT_EQ(tutorial->TextTutorial->text, "Перегрев: 3 сек");
  EXPECT_EQ(tutorial->TextTutorial->color.a, 1);
  g.cannon().OverheatingTime = 0;
  // With the cannon cooled, the line stays for about six seconds in all. In the last one its alpha
  // equals the seconds remaining, so 5.5 seconds in it is near 0.5; the tolerance absorbs a frame
  // or two.
  g.Seconds(5.5);
  EXPECT_NEAR(tutorial->TextTutorial->color.a, 0.5f, 0.03f);
  g.Seconds(0.6);
  EXPECT_EQ(tutorial->RemainingTimeToHide, 0);
  EXPECT_EQ(tutorial->TextTutorial->color.a, 0);
}

TEST(UITutorialScript, LevelEventsShowTheArmourHintOnlyAtLevelThree) {
  UiGame g;
  auto* tutorial = g.scene().FindObjectOfType<UITutorialScript>();
  tutorial->RecieveGameEvent(TypeEvent::OverHeating, "");
  g.cannon().OverheatingTime = 2.5f;
  g.Frames(1);
  // Any level but 3 still takes over as the current event, which ends the countdown without
  // bringing the armour hint.
  tutorial->RecieveGameEvent(TypeEvent::FirstNewLvl, "4");
  EXPECT_EQ(tutorial->CurEvent, TypeEvent::FirstNewLvl);
  const std::string before = tutorial->TextTutorial->text;
  // Going from 2.5 to 1.2 would change the displayed second from 2 to 1, so an unchanged text
  // proves the label no longer follows the cannon.
  g.cannon().OverheatingTime = 1.2f;
  g.Frames(1);
  EXPECT_EQ(tutorial->TextTutorial->text, before) << "the countdown stopped";
  tutorial->RecieveGameEvent(TypeEvent::FirstNewLvl, "3");
  EXPECT_EQ(tutorial->TextTutorial->text, "Теперь у смайликов появилась броня");
  // Exact because no frame has run since the event set it.
  EXPECT_EQ(tutorial->RemainingTimeToHide, 3);
}

}  // namespace
