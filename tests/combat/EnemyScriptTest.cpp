// The enemy: level set-up, armour, shell, effects, regeneration, death and restart,
// level stepping, the money-stat hook and the grow-in.
#include "combat/EnemyScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/CombatFixture.h"
#include "combat/ProjectileScript.h"
#include "formulas/Formulas.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"
#include "ui/layout/RelativeSizer.h"

using FormulasSpace::Formulas;

namespace {

// Checks one enemy by changing its stats or the player's settings, then calling TryHit, Restart or
// the level steps directly, or by running frames. The constructor builds the enemy and a
// projectile template and fixes the effect time at 2, while the scene is still unloaded, so a test
// can change settings before the enemy reads them in Start. Start runs a frame of zero length,
// which leaves timers and regeneration where they were. Bullet spawns its projectiles far away and
// the test hands them to TryHit itself, so the outcome does not depend on flight or collision.
class EnemyScriptTest : public CombatFixture {
 protected:
  EnemyScriptTest() : enemy(MakeEnemy()), shot(MakeProjectileTemplate()) {
    Set(&PlayerController::MultiplierMoney, 1);
    Set(&PlayerController::TimeOrbEffects, 2);
  }

  void Start() {
    scene().Load();
    Frames(1, 0);  // the start steps, no time passing
  }

  // A projectile far from the enemy, so only the contacts the test makes happen.
  ProjectileScript& Bullet(double damage) {
    ProjectileScript& p = Spawn(shot, {-50, 0, 0});
    p.Damage = damage;
    return p;
  }

  // Gives the current level a fixed stat, in both the base and the effective copy.
  void SetBoth(float EnemyStats::*field, float value) {
    // TryHit reads the effective copy at once, while each frame works that copy out again from the
    // base. With one of them left out, the value would be missing from an immediate hit or lost
    // after a frame. Restart refills the base from the formulas, so this has to come after it.
    enemy.BaseStats.*field = value;
    enemy.ModifyStats.*field = value;
  }

  EnemyScript& enemy;
  ProjectileScript& shot;
};

TEST_F(EnemyScriptTest, LevelOneAfterStartHasTheFormulaNumbers) {
  Start();
  EXPECT_EQ(enemy.Lvl, 1);
  EXPECT_EQ(enemy.MaxHitPoints, 22.0);
  EXPECT_EQ(enemy.HitPoints, 22.0);
  EXPECT_EQ(enemy.ModifyStats.Regen, 0.0f);
  EXPECT_EQ(enemy.ModifyStats.Armor, 0.0f);
  EXPECT_EQ(enemy.ModifyStats.ChanceGum, 0.0f);
  EXPECT_EQ(enemy.ModifyStats.ChanceMiss, 0.0f);
  EXPECT_FALSE(enemy.IsCanGoOnPrevLvl());
  // -1 marks an effect that is not running. Zero would not do, because an effect whose timer
  // stands at exactly 0 still applies.
  EXPECT_EQ(enemy.RemainingTimeAced, -1.0f);
  EXPECT_EQ(uiRequests.Count("ChangeEnemyLvl"), 1);
}

TEST_F(EnemyScriptTest, RestartBeforeStartUsesTheControllerAndLevelOne) {
  // The controller's catch-up restarts the enemy between the creation and start steps.
  Set(&PlayerController::MultiplierMoney, 3);
  scene().Load();
  // Load runs the creation step and leaves the start step to the first frame. This guards the
  // premise: with the enemy already started, the restart below would no longer cover the early
  // call.
  ASSERT_FALSE(enemy.started());
  enemy.Restart(enemy.Lvl);
  EXPECT_EQ(enemy.Lvl, 1);
  EXPECT_EQ(enemy.MaxHitPoints, static_cast<double>(Formulas::FuncOppHP(1)));
  EXPECT_EQ(enemy.ModifyStats.Wotrh, Formulas::FuncOppWorth(1) * 3.0f * 1.0f);
}

TEST_F(EnemyScriptTest, RestartAtALevelTakesEveryBaseNumberFromTheFormulas) {
  Start();
  for (int level : {3, 9, 14, 27}) {
    enemy.Restart(level);
    SCOPED_TRACE(level);
    EXPECT_EQ(enemy.BaseStats.Regen, Formulas::FuncOppRegen(level));
    EXPECT_EQ(enemy.BaseStats.Armor, Formulas::FuncOppDefense(level));
    EXPECT_EQ(enemy.BaseStats.Wotrh, Formulas::FuncOppWorth(level));
    EXPECT_EQ(enemy.BaseStats.Income, Formulas::FuncOppIncome(level));
    EXPECT_EQ(enemy.BaseStats.ChanceGum, Formulas::FuncOppGumPercent(level));
    EXPECT_EQ(enemy.BaseStats.ChanceMiss, Formulas::FuncOppMissPercent(level));
    EXPECT_EQ(enemy.HitPoints, static_cast<double>(Formulas::FuncOppHP(level)));
  }
}

TEST_F(EnemyScriptTest, WorthAndIncomeFollowTheMoneyFactors) {
  Set(&PlayerController::MultiplierMoney, 1.5f);
  player->Inv->PermanentBoosterMoney->Count = 2;  // factor 1.5
  Start();
  enemy.Restart(5);
  const float factor = player->Inv->GetMoneyMultiplier();
  // The comparison is exact, and regrouping a float product can change its last bit, so the order
  // of the factors matters here.
  EXPECT_EQ(enemy.ModifyStats.Wotrh, Formulas::FuncOppWorth(5) * 1.5f * factor);
  EXPECT_EQ(enemy.ModifyStats.Income, Formulas::FuncOppIncome(5) * 1.5f * factor);
}

TEST_F(EnemyScriptTest, DamageIsArmourLessAndClampedToTheHitPointsLeft) {
  struct Case {
    float armor;
    double damage;
    double hitPoints;
    double expectedDamage;
  };
  // With armour 5, damage 12.5 becomes 7.5 and leaves 12.5 of 20 hit points. With no armour,
  // damage 30 is cut to the 20 that are left, and the enemy dies.
  const Case cases[] = {
      {5, 3, 20, 0},  // below the armour: no harm, but still a hit
      {5, 5, 20, 0},  // equal to it
      {5, 12.5, 20, 7.5},
      {0, 30, 20, 20},  // the hit points left, not more... and this one kills
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    // Each case starts from a fresh level, since the one before may have changed the hit points.
    // The armour is set afterwards because the restart overwrites it.
    enemy.Restart(1);
    SetBoth(&EnemyStats::Armor, c.armor);
    enemy.HitPoints = c.hitPoints;
    std::vector<float> reported;
    const SubscriptionId id = enemy.SubscribeHit([&](const Vector3&, float d, bool) { reported.push_back(d); });
    EXPECT_TRUE(enemy.TryHit(Bullet(c.damage)));
    // The handler holds a reference to this pass's vector, so it must be gone before the vector
    // is, or the next hit would write to a dead object.
    enemy.UnsubscribeHit(id);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], static_cast<float>(c.expectedDamage));
    // The killing case is left out: by the time TryHit returns, the enemy has restarted with full
    // hit points, so 20 - 20 = 0 can no longer be seen.
    if (c.expectedDamage < c.hitPoints) {
      EXPECT_EQ(enemy.HitPoints, c.hitPoints - c.expectedDamage);
    }
  }
}

TEST_F(EnemyScriptTest, KillingHitPaysThenRestartsThenReportsTheHitPointsLeft) {
  // The enemy also stands at level 1, and the first kill at the player's own level raises the
  // player, which gives the "NewLvl 2" entry.
  player->Lvl = 1;
  Start();
  std::vector<std::string> journal;
  player->SubscribeGameEvent([&](TypeEvent e, const std::string& v) {
    if (e == TypeEvent::FirstNewLvl) journal.push_back("NewLvl " + v);
  });
  enemy.SubscribeDeath([&](EnemyScript& e) { journal.push_back(&e == &enemy ? "death" : "death of another"); });
  enemy.SubscribeRestart([&] { journal.push_back("restart"); });
  enemy.SubscribeHit([&](const Vector3&, float d, bool) {
    journal.push_back("hit " + std::to_string(static_cast<int>(d)) + " at " +
                      std::to_string(static_cast<int>(enemy.HitPoints)));
  });
  // 30 lies above the level's maximum of 22, so the journal can tell the damage dealt from the hit
  // points after the restart.
  enemy.HitPoints = 30;
  // Read before the hit, because the restart inside TryHit works the stats out again.
  const float worth = enemy.ModifyStats.Wotrh;

  EXPECT_TRUE(enemy.TryHit(Bullet(100)));

  // The damage of 100 is capped at the 30 hit points left. The hit is reported last, when the
  // restart has already refilled the enemy, so its handler sees 22 and not 0.
  const std::vector<std::string> expected = {"NewLvl 2", "death", "restart", "hit 30 at 22"};
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(player->Money, worth);
  EXPECT_EQ(enemy.Lvl, 1);
  EXPECT_EQ(enemy.HitPoints, enemy.MaxHitPoints);
  EXPECT_EQ(uiRequests.Count("SpawnResourceInUI"), 1);
}

TEST_F(EnemyScriptTest, FullShellBouncesEverythingButSpikesWhichPierceItForTheEffectTime) {
  Start();
  SetBoth(&EnemyStats::ChanceGum, 100);
  // The bounce depends on a chance, so one try would prove little; at 100 no projectile may get
  // through in 200.
  for (int i = 0; i < 200; ++i) ASSERT_FALSE(enemy.TryHit(Bullet(1)));
  EXPECT_EQ(enemy.HitPoints, enemy.MaxHitPoints);

  ProjectileScript& spike = Bullet(1);
  spike.bIsUngum = true;
  EXPECT_TRUE(enemy.TryHit(spike));
  EXPECT_EQ(enemy.RemainingTimeUnGum, 2.0f);

  // The timer goes from 2 to 1.5, and this frame brings the effective shell down to 0 while the
  // base stays at 100.
  Frames(1, 0.5f);
  EXPECT_EQ(enemy.ModifyStats.ChanceGum, 0.0f);
  // Zero damage keeps the enemy alive through 50 contacts, each of which still counts as a hit.
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(enemy.TryHit(Bullet(0)));

  // Four half-second frames take the timer from 1.5 to -0.5. Three would stop at exactly 0, where
  // the effect still holds.
  Frames(4, 0.5f);  // the spike time has run out
  EXPECT_EQ(enemy.ModifyStats.ChanceGum, 100.0f);
  EXPECT_FALSE(enemy.TryHit(Bullet(1)));
}

TEST_F(EnemyScriptTest, EffectsStartOnContactEvenWhenBouncedAndReplaceTheTimeLeft) {
  Start();
  SetBoth(&EnemyStats::ChanceGum, 100);
  ProjectileScript& p = Bullet(1);
  p.bIsAced = true;
  p.bIsShiner = true;
  EXPECT_FALSE(enemy.TryHit(p));
  EXPECT_EQ(enemy.RemainingTimeAced, 2.0f);
  EXPECT_EQ(enemy.RemainingTimeShiner, 2.0f);
  EXPECT_EQ(enemy.RemainingTimeUnGum, -1.0f);

  // 2 - 1.5 leaves 0.5. The second contact sets the timer back to the full 2 instead of adding to
  // the rest.
  Frames(1, 1.5f);
  EXPECT_EQ(enemy.RemainingTimeAced, 0.5f);
  EXPECT_FALSE(enemy.TryHit(p));
  EXPECT_EQ(enemy.RemainingTimeAced, 2.0f);  // replaced, not 2.5
}

TEST_F(EnemyScriptTest, BruiseLowersTheArmourByItsStrength) {
  Set(&PlayerController::StrenghtShiner, 30);
  Start();
  SetBoth(&EnemyStats::Armor, 10);
  ProjectileScript& p = Bullet(0);
  p.bIsShiner = true;
  enemy.TryHit(p);
  // The contact only starts the timer; the effective armour changes on the next frame, here to 10
  // x (1 - 0.3) = 7.
  Frames(1, 0.25f);
  EXPECT_EQ(enemy.ModifyStats.Armor, 10 * (1 - 0.01f * 30));
}

TEST_F(EnemyScriptTest, PoisonCutsRegenerationUntilItsTimerPassesZero) {
  Set(&PlayerController::StrenghtAced, 60);
  Set(&PlayerController::TimeOrbEffects, 1);
  Start();
  SetBoth(&EnemyStats::Regen, 10);
  // A low start keeps the enemy under its maximum of 22 for the whole test, so the cap never hides
  // the rate: five frames bring it from 5 to 11.5.
  enemy.HitPoints = 5;
  ProjectileScript& p = Bullet(0);
  p.bIsAced = true;
  enemy.TryHit(p);

  // A strength of 60 leaves 40 percent of the rate, so 10 becomes 4 per second.
  const float poisoned = 10 * (1 - 0.01f * 60);
  // A frame regenerates first and updates the stats afterwards. This one adds 0.25 x 10 = 2.5, and
  // the poisoned rate applies from the next. Quarter seconds are exact in binary, so the timer can
  // be compared with 0 below.
  Frames(1, 0.25f);  // regenerates at the full rate of the last frame's stats
  EXPECT_EQ(enemy.HitPoints, 5 + static_cast<double>(0.25f * 10));
  EXPECT_EQ(enemy.ModifyStats.Regen, poisoned);
  Frames(3, 0.25f);
  EXPECT_EQ(enemy.RemainingTimeAced, 0.0f);
  EXPECT_EQ(enemy.ModifyStats.Regen, poisoned);
  const double before = enemy.HitPoints;
  // The timer passes from 0 to -0.25. This frame still adds 0.25 x 4 = 1, and then the full rate
  // returns for the next one.
  Frames(1, 0.25f);
  EXPECT_EQ(enemy.HitPoints, before + static_cast<double>(0.25f * poisoned));
  EXPECT_EQ(enemy.ModifyStats.Regen, 10.0f);
}

TEST_F(EnemyScriptTest, RegenerationStopsAtTheMaximum) {
  Start();
  SetBoth(&EnemyStats::Regen, 100);
  enemy.HitPoints = enemy.MaxHitPoints - 1;
  // One second at 100 would lift 21 to 121; the cap holds it at 22.
  Frames(1, 1);
  EXPECT_EQ(enemy.HitPoints, enemy.MaxHitPoints);
}

TEST_F(EnemyScriptTest, RestartClearsTheEffects) {
  Start();
  ProjectileScript& p = Bullet(0);
  p.bIsAced = p.bIsUngum = p.bIsShiner = true;
  enemy.TryHit(p);
  enemy.Restart(1);
  // The timers must go back to -1, since a timer left at 0 would carry its effect into the new
  // life.
  EXPECT_EQ(enemy.RemainingTimeAced, -1.0f);
  EXPECT_EQ(enemy.RemainingTimeUnGum, -1.0f);
  EXPECT_EQ(enemy.RemainingTimeShiner, -1.0f);
}

TEST_F(EnemyScriptTest, OneMoneyStatHookAcrossRestarts) {
  OneStat& money = *player->MultiplierMoney;
  money.GetValue = [](int level) { return 1.0f + level; };
  Start();
  enemy.Restart(1);
  enemy.Restart(1);
  // The start and both restarts leave a single subscription. If each added its own, one upgrade
  // would re-price the kill several times.
  EXPECT_EQ(money.OnUpgrade.Count(), 1u);

  int restarts = 0;
  enemy.SubscribeRestart([&] { ++restarts; });
  money.SetLvl(1);  // value 2: the kill is re-priced at once, without a restart
  EXPECT_EQ(restarts, 0);
  EXPECT_EQ(enemy.ModifyStats.Wotrh, Formulas::FuncOppWorth(1) * 2.0f * 1.0f);

  // The upgrade outlives the enemy, so the enemy has to take its handler back when destroyed, or a
  // later upgrade would call into a dead object. The frame after this lets the destruction take
  // effect.
  scene().Destroy(enemy.gameObject());
  Frames(1, 0);
  EXPECT_EQ(money.OnUpgrade.Count(), 0u);
}

TEST_F(EnemyScriptTest, LevelSteppingStaysWithinOneAndThePlayersLevel) {
  // With the player at level 1 both limits are 1, so neither step may move the enemy.
  player->Lvl = 1;
  Start();
  enemy.PrevLvl();
  EXPECT_EQ(enemy.Lvl, 1);
  EXPECT_FALSE(enemy.IsCanGoOnNextLvl());
  enemy.NextLvl();
  EXPECT_EQ(enemy.Lvl, 1);

  // The kill raises the player to 2 but restarts the enemy at its own level 1. Moving on takes the
  // separate call to NextLvl.
  enemy.TryHit(Bullet(1000));  // the first kill at the player's level raises it
  EXPECT_EQ(player->Lvl, 2);
  EXPECT_TRUE(enemy.IsCanGoOnNextLvl());
  enemy.NextLvl();
  EXPECT_EQ(enemy.Lvl, 2);
  EXPECT_EQ(enemy.MaxHitPoints, static_cast<double>(Formulas::FuncOppHP(2)));
  EXPECT_TRUE(enemy.IsCanGoOnPrevLvl());
  enemy.PrevLvl();
  EXPECT_EQ(enemy.Lvl, 1);
  EXPECT_EQ(EnemyScript::GetTextFromLvl(12), "12");
}

TEST_F(EnemyScriptTest, GrowsInLinearlyOverHalfASecondAfterARestart) {
  // Set before the scene loads, so the enemy takes this uneven size as the full one to grow into.
  enemy.transform().SetLocalScale({2, 4, 1});
  scene().Load();
  // Each frame covers 0.125 of 0.5 seconds, a quarter of the growth. The fifth value checks that
  // the scale stays at the full size afterwards.
  const float steps[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
  for (float k : steps) {
    Frames(1, 0.125f);
    SCOPED_TRACE(k);
    EXPECT_EQ(enemy.transform().localScale(), Vector3(2 * k, 4 * k, k));
  }
  // A restart halfway through the grow-in still grows to the full size.
  enemy.Restart(1);
  Frames(1, 0.25f);
  EXPECT_EQ(enemy.transform().localScale(), Vector3(1, 2, 0.5f));
  // The scale is now (1, 2, 0.5). Taking that as the full size would leave the enemy small for
  // good, so the restart must keep the size it first had. Five frames make 0.625 seconds, enough
  // to finish.
  enemy.Restart(1);
  Frames(5, 0.125f);
  EXPECT_EQ(enemy.transform().localScale(), Vector3(2, 4, 1));
}

TEST_F(EnemyScriptTest, GrowsIntoTheSizeItsSizerFitsAfterTheRestartHandlers) {
  SpriteRenderer& sprite = enemy.gameObject().AddComponent<SpriteRenderer>();
  sprite.size = {2, 1, 0};
  RelativeSizer& sizer = enemy.gameObject().AddComponent<RelativeSizer>();
  sizer.RelWidth = sizer.RelHeight = 0.5f;
  engine.screen.Resize(10, 20);  // no canvas object: one world unit per pixel
  Start();
  enemy.SubscribeRestart([&] {
    // At 0.5 the width allows a scale of 10 * 0.5 / 2 = 2.5, and at 0.2 it allows 1. If the full
    // size were read before the handlers ran, the enemy would grow to 2.5.
    sizer.RelWidth = 0.2f;  // a visual resizing for the new level
    sizer.UpdateSize();
  });
  enemy.Restart(2);
  Frames(5, 0.125f);
  EXPECT_EQ(enemy.transform().localScale(), Vector3(1, 1, 1));  // 10 * 0.2 / 2
}

TEST_F(EnemyScriptTest, LettersAreColouredBlackEveryFrame) {
  GameObject& left = scene().CreateObject("LetterLeft");
  TextMesh& text = left.AddComponent<TextMesh>();
  // White first, so a frame that left the letter alone would fail the test.
  text.color = Color::White();
  enemy.LetterLeft = &left;
  Start();
  EXPECT_EQ(text.color, Color(0, 0, 0, 1));
}

}  // namespace
