// The enemy panel's texts: which stat lines show, their colours while effects last, the
// hit points as shown, and the level buttons after a restart.
#include "ui/UIEnemyScript.h"

#include <gtest/gtest.h>

#include "combat/EnemyScript.h"
#include "core/HelperStringConverter.h"
#include "platform/ui/TextLabel.h"
#include "ui/UiGame.h"

namespace {

// Checks the enemy panel in two ways. The text builder and the colour code are called directly, on
// a bare enemy with stats and effect times set by hand, so no scene is needed. Hit points and
// level buttons are read from a whole running game, where a frame must pass before the labels show
// a changed value.
const std::string kPlain = "#EBEBD9";

std::string F(float v) { return HelperStringConverter::GetStringFromFloat(v); }

TEST(UIEnemyScript, InfoLinesFollowTheStatsAndEffects) {
  struct Case {
    const char* name;
    EnemyStats base, modified;
    float poison, bruise;
    std::string expected;
  };
  // The base stats of this case stay empty, so its empty expected text shows that a modified
  // chance alone does not bring up the line.
  EnemyStats gumOnlyModified;
  gumOnlyModified.ChanceGum = 12;
  EnemyStats armour;
  armour.Armor = 5;
  EnemyStats both;
  both.Regen = 3;
  both.Armor = 5;
  both.ChanceGum = 10;
  both.ChanceMiss = 20;
  const Case cases[] = {
      {"armour only starts with a line break", armour, armour, -1, -1,
       "\nБроня: <color=" + kPlain + ">" + F(5) + "</color>"},
      {"gum shows only when the level has it", EnemyStats{}, gumOnlyModified, -1, -1, ""},
      {"effects colour their values", both, both, 2, 1,
       "Реген: <color=#22cc22>" + F(3) + "</color>\nБроня: <color=#cc22cc>" + F(5) + "</color>\nОтскок: " + F(10) +
           "%\nПромахи: " + F(20) + "%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyScript enemy;
    enemy.BaseStats = c.base;
    enemy.ModifyStats = c.modified;
    // Positive times give regen and armour their effect colours, while -1 leaves armour in the
    // plain colour passed in.
    enemy.RemainingTimeAced = c.poison;
    enemy.RemainingTimeShiner = c.bruise;
    EXPECT_EQ(UIEnemyScript::InfoText(enemy, kPlain), c.expected);
  }
  // Channels are rounded, not cut: 0.92 * 255 = 234.6 becomes 235, EB, and 0.85 * 255 = 216.75
  // becomes 217, D9. Alpha is left out.
  EXPECT_EQ(UIEnemyScript::ColorCode({0.92f, 0.92f, 0.85f, 1}), kPlain);
}

TEST(UIEnemyScript, HitPointsAreTruncatedAndLevelButtonsFollowRestarts) {
  UiGame g;
  g.enemy().MaxHitPoints = 2000;
  // Rounding would show 1235, so the fraction tells the two apart.
  g.enemy().HitPoints = 1234.99;
  g.Frames(1);
  EXPECT_EQ(g.Element("HPBarText")->parts().label->text, "1234 HP");
  // A late level's hit points take the short form, not twenty digits out of the bar.
  g.enemy().MaxHitPoints = g.enemy().HitPoints = 7261109918646665216.0;
  g.Frames(1);
  EXPECT_EQ(g.Element("HPBarText")->parts().label->text, "7.26ab HP");
  EXPECT_EQ(g.CountActive("ButtonPrev"), 0) << "level 1 has no level below";
  g.enemy().Lvl = 3;
  g.enemy().Restart(3);
  g.Frames(1);
  ASSERT_EQ(g.CountActive("ButtonPrev"), 1);
  EXPECT_EQ(g.Element("ButtonPrev")->gameObject().GetComponentInChildren<TextLabel>()->text, "Ур. 2");
  ASSERT_TRUE(g.Tap("ButtonPrev"));
  EXPECT_EQ(g.enemy().Lvl, 2);
}

}  // namespace
