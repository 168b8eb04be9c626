// The simulated player on the real scene: it buys through the upgrade table's buttons (a
// press the UI root hears, not a call), drags the list to a stat below the fold, answers
// the dialogs that block the screen, never taps the cannon into overheating, and steps an
// enemy down when the fight drags on.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/PlayerController.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "scene/BotPlayer.h"
#include "ui/CellViewScript.h"
#include "support/GameFixture.h"

namespace {

class BotPlayerTest : public testing::Test {
 protected:
  BotPlayerTest() : session(clock, prefs) { session.Frames(1); }

  // Frames of play with the bot at the controls.
  void Play(BotPlayer& bot, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      bot.BeforeFrame();
      session.Frames(1);
    }
  }
  PlayerController& pc() { return session.player(); }

  ManualClock clock{63900000000000.0};
  MemoryPrefs prefs;
  GameSession session;
};

}  // namespace

TEST_F(BotPlayerTest, BuysUpgradesByPressingTheTablesButtons) {
  pc().Money = 500;
  pc().Lvl = 1;
  BotPlayer bot(session.engine(), session.parts(), {BotStrategy::Cheapest, 0});
  Play(bot, 5);
  EXPECT_GT(pc().Damage->Lvl, 0);
  EXPECT_EQ(bot.upgradesBought(), pc().Damage->Lvl);
  EXPECT_LT(pc().Money, 500);
  EXPECT_EQ(bot.errandsFailed(), 0);
  // The table opened and closed through its navigation button, and no panel is left open.
  EXPECT_GE(session.uiRequests().Count("PressUpgradeTable"), 2);
  EXPECT_FALSE(session.ui().IsShowAnyWidget);
}

TEST_F(BotPlayerTest, DragsTheListToAStatBelowTheFold) {
  // Everything but the bruise strength is bought far up, so the cheapest choice is a cell
  // near the end of the table.
  pc().Lvl = 30;
  for (OneStat* s : pc().AllStats) s->SetLvl(std::min(60, s->MaximumLvlUpgrade));
  pc().StrenghtShiner->SetLvl(0);
  const float price = pc().StrenghtShiner->GetCost(0);
  pc().Money = price * 1.5f;
  const std::size_t row = std::find(pc().AllStats.begin(), pc().AllStats.end(), pc().StrenghtShiner) -
                          pc().AllStats.begin();
  ASSERT_GT(row, 20u);

  BotPlayer bot(session.engine(), session.parts(), {BotStrategy::Cheapest, 0});
  Play(bot, 8);
  EXPECT_EQ(pc().StrenghtShiner->Lvl, 1);
  EXPECT_EQ(bot.upgradesBought(), 1);
  EXPECT_EQ(bot.errandsFailed(), 0);
  ScrollView* view = nullptr;
  for (ScrollView* v : session.engine().scene().FindObjectsOfType<ScrollView>(true))
    if (!v->gameObject().isTemplate() && v->gameObject().GetComponentInChildren<CellViewScript>(true)) view = v;
  ASSERT_NE(view, nullptr);
  EXPECT_LT(view->verticalNormalizedPosition(), 0.5f) << "the list was dragged towards its end";
}

TEST_F(BotPlayerTest, AnswersTheDialogThatCoversTheScreen) {
  pc().Lvl = 1;
  BotPlayer bot(session.engine(), session.parts(), {BotStrategy::Hoarder, 5});
  // Reaching level 3 opens the crystal gift's window over everything.
  Play(bot, 60);
  ASSERT_GE(pc().Lvl, 3);
  EXPECT_GE(session.uiRequests().Count("CreateModalWindowOneButton"), 1);
  EXPECT_TRUE(session.ui().openWindows().empty());
  EXPECT_EQ(bot.upgradesBought(), 0);
  EXPECT_EQ(bot.errandsFailed(), 0);
}

TEST_F(BotPlayerTest, NeverTapsTheCannonIntoOverheating) {
  pc().Lvl = 1;
  BotPlayer bot(session.engine(), session.parts(), {BotStrategy::Hoarder, 30});
  float hottest = 0;
  for (int i = 0; i < 20 * 60; ++i) {
    bot.BeforeFrame();
    session.Frames(1);
    ASSERT_FALSE(session.cannon().OverheatingTime > 0) << "after " << i << " frames";
    hottest = std::max(hottest, session.cannon().CurrentTemperature);
  }
  // It did fire hard enough to reach the limit.
  EXPECT_GE(hottest, pc().GetMaxTemperature());
}

TEST_F(BotPlayerTest, StepsDownAfterAFightThatDragsOnAndWaitsBeforeTryingAgain) {
  // Levels open far beyond what the first cannon can beat.
  pc().Lvl = 15;
  BotPlayer bot(session.engine(), session.parts(), {BotStrategy::Hoarder, 5});
  int highest = 0;
  for (int second = 0; second < 50 && highest < 15; ++second) {
    Play(bot, 1);
    highest = std::max(highest, session.enemy().Lvl);
  }
  ASSERT_EQ(highest, 15) << "it moves up while it can";
  Play(bot, 35);
  EXPECT_EQ(session.enemy().Lvl, 14);
  // The level it gave up on waits two minutes while nothing was bought.
  Play(bot, 60);
  EXPECT_LT(session.enemy().Lvl, 15);
}
