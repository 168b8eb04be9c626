// The level-up banner: a new level shows "Level up!" with its number, it pops in, fades
// out and goes; with reduced motion it only fades. The first level of a game is no news.
#include "ui/LevelUpBanner.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/OneStat.h"
#include "platform/Camera.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIGroup.h"
#include "ui/UiGame.h"

namespace {

// Kills an enemy at the player's level, which raises it by one.
void KillAtTheTop(UiGame& g, int level) {
  g.player().Damage->SetLvl(40);
  g.player().Lvl = level;
  g.enemy().Lvl = level;
  g.enemy().Restart(level);
  const int before = g.player().Lvl;
  for (int i = 0; i < 40 && g.player().Lvl == before; ++i) {
    g.enemy().HitPoints = std::min(g.enemy().HitPoints, 0.01);
    const Vector3 at = g.parts().camera->WorldToScreenPoint(g.engine().screen, g.cannon().transform().position());
    g.TapAt(at.x, at.y);
    g.Frames(3);
  }
  ASSERT_EQ(g.player().Lvl, before + 1);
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
    EXPECT_EQ(g.Element("TextLevelReached")->parts().label->displayText(), "Level 5");
    GameObject& banner = g.Element("LevelUpBanner")->gameObject();
    const float scale = banner.transform().localScale.x;
    if (reduceMotion)
      EXPECT_EQ(scale, 1);
    else
      EXPECT_LT(scale, 1) << "it grows in";
    g.Seconds(0.8);
    EXPECT_FLOAT_EQ(banner.GetComponent<UIGroup>()->alpha, 1);
    g.Seconds(1);
    EXPECT_LT(banner.GetComponent<UIGroup>()->alpha, 0.9f) << "fading";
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
