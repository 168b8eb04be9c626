// The settings panel's sound switch, tapped: every source goes silent and comes back;
// and the build's version it shows in both languages.
#include "ui/UISettingsScript.h"

#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/ui/TextLabel.h"
#include "ui/UiGame.h"

namespace {

TEST(UISettingsScript, SoundButtonSwitchesEverySourceAndTheMusicStaysSilent) {
  UiGame g;
  ASSERT_TRUE(g.Tap("ButtonSettings"));
  ASSERT_TRUE(g.Tap("ButtonSound"));
  EXPECT_FALSE(g.player().bSoundOn);
  for (AudioSource* s : g.scene().FindObjectsOfType<AudioSource>(true)) EXPECT_EQ(s->volume, 0) << s->gameObject().name;
  g.ui().ChangeEnemyLvl(7);
  g.Seconds(0.5);
  EXPECT_EQ(g.ui().Music1->volume + g.ui().Music2->volume, 0);
  ASSERT_TRUE(g.Tap("ButtonSound"));
  EXPECT_TRUE(g.player().bSoundOn);
  EXPECT_EQ(g.cannon().CannonSound->volume, 1);
}

TEST(UISettingsScript, ShowsTheVersionTheFrontEndGaveInThePlayersLanguage) {
  const struct {
    const char* language;
    const char* version;
    const char* shown;
  } cases[] = {
      {"ru", "0.1.0+2744f29", "Версия 0.1.0+2744f29"},
      {"en", "0.1.0+2744f29.dirty", "Version 0.1.0+2744f29.dirty"},
      {"en", "", ""},  // a front end that knows no version shows no line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.version);
    UiGame g({}, c.language);
    g.engine().application.version = c.version;
    ASSERT_TRUE(g.Tap("ButtonSettings"));
    g.Frames(1);  // the panel opened by the tap starts in the next frame
    GameObject* line = g.scene().Find("TextVersion");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetComponent<TextLabel>()->text, c.shown);
  }
}

}  // namespace

namespace {

// The music button silences the tapes only, for good: the switch is stored at once and a
// new session starts with it; both captions say what is on.
TEST(UISettingsScript, MusicButtonSwitchesTheMusicAndBothCaptionsTellTheState) {
  UiGame g({}, "en");
  ASSERT_TRUE(g.Tap("ButtonSettings"));
  g.Frames(1);
  EXPECT_EQ(g.Element("ButtonSound")->gameObject().FindDescendant("Text")->GetComponent<TextLabel>()->displayText(),
            "Sound: on");
  GameObject* music = &g.Element("ButtonMusic")->gameObject();
  EXPECT_EQ(music->FindDescendant("Text")->GetComponent<TextLabel>()->displayText(), "Music: on");
  ASSERT_TRUE(g.Tap("ButtonMusic"));
  g.ui().ChangeEnemyLvl(7);
  g.Seconds(0.5);
  EXPECT_EQ(music->FindDescendant("Text")->GetComponent<TextLabel>()->displayText(), "Music: off");
  EXPECT_EQ(g.ui().Music1->volume + g.ui().Music2->volume, 0);
  EXPECT_TRUE(g.player().bSoundOn);
  EXPECT_EQ(g.cannon().CannonSound->volume, 1) << "the other sounds play on";
  EXPECT_EQ(g.engine().prefs().GetInt("bMusicOn", -1), 0);
  ASSERT_TRUE(g.Tap("ButtonSound"));
  g.Frames(1);
  EXPECT_EQ(g.Element("ButtonSound")->gameObject().FindDescendant("Text")->GetComponent<TextLabel>()->displayText(),
            "Sound: off");
  ASSERT_TRUE(g.Tap("ButtonMusic"));
  g.Seconds(1.5);
  EXPECT_EQ(g.ui().Music1->volume + g.ui().Music2->volume, 0) << "sound off keeps the music silent too";
  ASSERT_TRUE(g.Tap("ButtonSound"));
  g.Seconds(1.5);
  EXPECT_GT(g.ui().Music1->volume + g.ui().Music2->volume, 0.99f);
}

}  // namespace
