// The level-up banner: a new level shows "Level up!" with its number, it pops in, fades
// out and goes; with reduced motion it only fades. The first level of a game is no news.
#include "ui/LevelUpBanner.h"

#include <gtest/gtest.h>

#include "platform/ui/TextLabel.h"
#include "platform/ui/UIGroup.h"
#include "ui/UiGame.h"

namespace {

// Kills an enemy at the player's level, which raises it by one.
void KillAtTheTop(UiGame& g, int level) {
  g.KillAt(level, [&g, level] { return g.player().Lvl > level; });
  ASSERT_EQ(g.player().Lvl, level + 1);
}

TEST(LevelUpBanner, ANewLevelPopsInAndFadesOut) {
  for (bool reduceMotion : {false, true}) {
    SCOPED_TRACE(reduceMotion ? "reduced motion" : "full motion");
    UiGame g({}, "en");
    g.engine().accessibility.reduceMotion = reduceMotion;
    ASSERT_EQ(g.CountActive("LevelUpBanner"), 0);
    KillAtTheTop(g, 4);
    ASSERT_EQ(g.CountActive("LevelUpBanner"), 1);
    EXPECT_EQ(g.Element("TextLevelUp")->parts().label->displayText(), "Level up!");
    // The enemy is still at level 4: the banner names the level now open, as the readout
    // beside it names it the best.
    EXPECT_EQ(g.Element("TextLevelReached")->parts().label->displayText(), "Level 5 unlocked");
    EXPECT_EQ(g.Element("TextLevel")->parts().label->displayText(), "Level 4\nBest: 5");
    // The kill came at most 0.4 s ago (the shot's flight): the banner is still popping.
    GameObject& banner = g.Element("LevelUpBanner")->gameObject();
    const float scale = banner.transform().localScale().x;
    if (reduceMotion)
      EXPECT_EQ(scale, 1);
    else
      EXPECT_NE(scale, 1) << "it pops";
    g.Seconds(1);
    EXPECT_FLOAT_EQ(banner.GetComponent<UIGroup>()->alpha(), 1);
    EXPECT_FLOAT_EQ(banner.transform().localScale().x, 1);
    g.Seconds(0.95);
    if (g.CountActive("LevelUpBanner")) {
      EXPECT_LT(banner.GetComponent<UIGroup>()->alpha(), 0.9f) << "fading";
    }
    g.Seconds(0.5);
    EXPECT_EQ(g.CountActive("LevelUpBanner"), 0);
  }
}

TEST(LevelUpBanner, TheFirstLevelIsNoNews) {
  UiGame g({}, "en");
  KillAtTheTop(g, 0);
  EXPECT_EQ(g.player().Lvl, 1);
  EXPECT_EQ(g.CountActive("LevelUpBanner"), 0);
}

}  // namespace
