// The settings panel's sound switch, tapped: every source goes silent and comes back.
#include "ui/UISettingsScript.h"

#include <gtest/gtest.h>

#include "platform/AudioSource.h"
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

}  // namespace
