// Projectile throws, flight under gravity, lifetime, hits, bounces and the fading trail.
#include "combat/ProjectileScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "combat/CombatFixture.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace {

// Spawns projectiles from one template and checks them in two ways: by real flight, where frames
// carry them to the enemy, and by calling OnTriggerEnter directly, with the projectile parked far
// off so nothing else touches it. A projectile does no harm before its start step, so the direct
// tests run a frame of zero length between spawning and contact. Hits are counted through the
// enemy's hit event, which CountHits connects to the fixture's counter.
class ProjectileScriptTest : public CombatFixture {
 protected:
  ProjectileScriptTest() : shot(MakeProjectileTemplate()) {}

  void CountHits(EnemyScript& enemy) {
    enemy.SubscribeHit([this](const Vector3&, float, bool) { ++hits; });
  }

  ProjectileScript& shot;
  int hits = 0;
};

TEST_F(ProjectileScriptTest, AimedThrowPassesThroughTheTargetAfterItsFlightTime) {
  ProjectileScript& p = Spawn(shot, {0, 0, 0});
  p.ThrowAt({10, 0, 0}, 10);
  // A distance of 10 at speed 10 takes 1 second. To be back at the starting height by then under a
  // gravity of 15, the throw needs 15 x 1 / 2 = 7.5 upwards.
  EXPECT_EQ(p.GetSpeed(), Vector3(10, 7.5f, 0));

  scene().Load();
  Frames(100, 0.01f);
  const Vector3 at = p.transform().position();
  EXPECT_NEAR(at.x, 10, 1e-3);
  // Over 100 steps of 0.01 the sag comes to about 0.075, hence the wide tolerance.
  EXPECT_NEAR(at.y, 0, 0.1);  // the frame-stepped flight sags a little below the curve
}

TEST_F(ProjectileScriptTest, RandomAimedThrowsAllReachTheEnemy) {
  EnemyScript& enemy = MakeEnemy({10, 0, 0}, 1);
  CountHits(enemy);
  scene().Load();
  Frames(1, 0);
  for (int i = 0; i < 20; ++i) {
    ProjectileScript& p = Spawn(shot, {0, 0, 0});
    p.SetRandomNormalSpeed();
    // Over a distance of 10 these speeds give flights of 1 down to 0.5 seconds.
    EXPECT_GE(p.GetSpeed().x, 10);
    EXPECT_LE(p.GetSpeed().x, 20);
    EXPECT_FALSE(p.IsMissed());
  }
  Frames(120);
  EXPECT_EQ(hits, 20);
  EXPECT_EQ(CountObjects("Projectile"), 0);
}

TEST_F(ProjectileScriptTest, LobOfNinePointFiveRisesThreeUnitsAndTakesTwiceTheClimb) {
  ProjectileScript& p = Spawn(shot, {0, 0, 0});
  ASSERT_TRUE(p.LobAt({10, 0, 0}, 9.5f));
  // Gravity of 15 uses up a climb of 9.5 in 0.633 seconds, at a height of 9.5 x 9.5 / 30 = 3.008.
  // The fall to the same level takes as long, so covering 10 units needs about 7.89 across.
  const float tUp = 9.5f / 15;
  EXPECT_NEAR(tUp, 0.633f, 1e-3);
  EXPECT_EQ(p.GetSpeed().y, 9.5f);
  EXPECT_NEAR(p.GetSpeed().x, 10 / (2 * tUp), 1e-4);  // tDown equals tUp

  scene().Load();
  float apex = 0;
  int frames = 0;
  // The flight starts at height 0, so a frame has to pass before the height can serve as the end
  // condition.
  do {
    Frames(1, 0.001f);
    ++frames;
    apex = std::max(apex, p.transform().position().y);
  } while (p.transform().position().y > 0);
  EXPECT_NEAR(apex, 3.008f, 0.02);
  EXPECT_NEAR(frames * 0.001f, 2 * tUp, 0.01);
  EXPECT_NEAR(p.transform().position().x, 10, 0.1);
}

TEST_F(ProjectileScriptTest, LobAtATargetAboveItsApexFallsBackToTheAimedThrow) {
  EnemyScript& enemy = MakeEnemy({10, 5, 0}, 1);
  CountHits(enemy);
  scene().Load();
  Frames(1, 0);

  ProjectileScript& probe = Spawn(shot, {0, 0, 0});
  // Gives the probe a known speed first, so the check below can show that a refused lob leaves it
  // unchanged.
  probe.SetSlowSpeed();
  EXPECT_FALSE(probe.LobAt({10, 5, 0}, 9.5f));  // the apex is at about 3.008
  EXPECT_EQ(probe.GetSpeed(), Vector3(4, 5, 0));
  // The probe has to go before the frames run, or it could add a hit of its own to the count.
  scene().Destroy(probe.gameObject());

  ProjectileScript& p = Spawn(shot, {0, 0, 0});
  p.SetSpeedWithY(9.5f);
  const Vector3 v = p.GetSpeed();
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  // 10 to 20 is the range of the random aimed throw, which shows that the fallback was taken.
  EXPECT_GE(v.x, 10);
  EXPECT_LE(v.x, 20);
  Frames(120);
  EXPECT_EQ(hits, 1);
}

TEST_F(ProjectileScriptTest, SpikeLobOnLevelGroundReachesTheEnemy) {
  EnemyScript& enemy = MakeEnemy({10, 0, 0}, 1);
  CountHits(enemy);
  scene().Load();
  Frames(1, 0);
  ProjectileScript& p = Spawn(shot, {0, 0, 0});
  p.SetSpeedWithY(9.5f);
  EXPECT_EQ(p.GetSpeed().y, 9.5f);
  Frames(120);
  EXPECT_EQ(hits, 1);
}

TEST_F(ProjectileScriptTest, AimedThrowWithoutHorizontalDistanceLobsStraightThroughTheTarget) {
  struct Case {
    Vector3 target;
    float vx;
  };
  // The aimed throw divides the distance by the horizontal speed. Here that gives a flight time of
  // zero or no finite one at all, so these targets need a path of their own.
  const Case cases[] = {
      {{0, 3, 0}, 10},   // straight above the muzzle
      {{0, -2, 0}, 10},  // straight below
      {{0, 0, 0}, 10},   // the muzzle itself
      {{10, 0, 0}, 0},   // no horizontal speed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.y);
    ProjectileScript& p = Spawn(shot, {0, 0, 0});
    p.ThrowAt(c.target, c.vx);
    const Vector3 v = p.GetSpeed();
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    EXPECT_EQ(v.x, 0);
    EXPECT_GT(v.y, 0);
    // The height reached is v * v / (2 * g). For the target at 3 that asks for a climb of more
    // than about 9.49.
    const float apex = v.y * v.y / (2 * ProjectileScript::Gravity);
    EXPECT_GT(apex, c.target.y);
  }
}

TEST_F(ProjectileScriptTest, MissAndSlowThrows) {
  // The speeds are drawn at random, so the ranges are checked over many throws.
  for (int i = 0; i < 100; ++i) {
    ProjectileScript& p = Spawn(shot);
    p.SetMissSpeed();
    ASSERT_TRUE(p.IsMissed());
    ASSERT_GE(p.GetSpeed().x, 7);
    ASSERT_LE(p.GetSpeed().x, 8);
    ASSERT_GE(p.GetSpeed().y, 3);
    ASSERT_LE(p.GetSpeed().y, 5);
  }
  ProjectileScript& slow = Spawn(shot);
  slow.SetSlowSpeed();
  EXPECT_EQ(slow.GetSpeed(), Vector3(4, 5, 0));
  EXPECT_FALSE(slow.IsMissed());
}

TEST_F(ProjectileScriptTest, BouncedProjectileFliesBackAndCannotHitOnASecondContact) {
  EnemyScript& enemy = MakeEnemy({10, 0, 0});
  CountHits(enemy);
  scene().Load();
  Frames(1, 0);
  // Both copies are set because the contact below comes before another frame could update the
  // effective one.
  enemy.BaseStats.ChanceGum = enemy.ModifyStats.ChanceGum = 100;
  Collider& shell = *enemy.gameObject().GetComponent<Collider>();

  ProjectileScript& p = Spawn(shot, {-20, 0, 0});
  Frames(1, 0);  // its start step: now it can hurt
  ASSERT_TRUE(p.IsDamageable());
  p.SetSlowSpeed();
  p.OnTriggerEnter(shell);
  // The bounce uses the full speed, the root of 41 or about 6.40, and not just the horizontal part
  // of 4. It pushes the projectile back along x and leaves the climb of 5 alone.
  const float s = std::sqrt(4.0f * 4.0f + 5.0f * 5.0f);
  EXPECT_FLOAT_EQ(p.GetSpeed().x, 4 + (-1 * s) * ProjectileScript::BounceKoef);
  EXPECT_FLOAT_EQ(p.GetSpeed().y, 5);
  EXPECT_FALSE(p.IsDamageable());

  // With the shell gone, the second contact would be a hit if the bounce had not made the
  // projectile harmless.
  enemy.BaseStats.ChanceGum = enemy.ModifyStats.ChanceGum = 0;
  p.OnTriggerEnter(shell);
  Frames(1, 0);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(enemy.HitPoints, enemy.MaxHitPoints);
  EXPECT_EQ(CountObjects("Projectile"), 1);  // flies on until its time is up
}

TEST_F(ProjectileScriptTest, ShellBouncesARealContactAndTheProjectileLivesOn) {
  EnemyScript& enemy = MakeEnemy({10, 0, 0}, 1);
  CountHits(enemy);
  scene().Load();
  Frames(1, 0);
  // The base alone is enough here: the frames of the flight bring the effective copy up to it
  // before the projectile arrives.
  enemy.BaseStats.ChanceGum = 100;
  ProjectileScript& p = Spawn(shot, {0, 0, 0});
  p.ThrowAt({10, 0, 0}, 10);
  Frames(90);
  EXPECT_EQ(hits, 0);
  EXPECT_FALSE(p.IsDamageable());
  EXPECT_FALSE(p.gameObject().IsDestroyed());
}

TEST_F(ProjectileScriptTest, ContactsBeforeStartOrWithOtherObjectsAreIgnored) {
  EnemyScript& enemy = MakeEnemy({10, 0, 0});
  CountHits(enemy);
  GameObject& rock = scene().CreateObject("Rock");
  Collider& rockCollider = rock.AddComponent<Collider>();
  scene().Load();
  Frames(1, 0);

  ProjectileScript& fresh = Spawn(shot, {-20, 0, 0});
  // Ignored without using the projectile up: after its start step it is still there and
  // damageable.
  fresh.OnTriggerEnter(*enemy.gameObject().GetComponent<Collider>());  // not started yet
  EXPECT_EQ(hits, 0);

  Frames(1, 0);
  fresh.SetSlowSpeed();
  fresh.OnTriggerEnter(rockCollider);
  EXPECT_TRUE(fresh.IsDamageable());
  EXPECT_EQ(fresh.GetSpeed(), Vector3(4, 5, 0));
  Frames(1, 0);
  EXPECT_FALSE(fresh.gameObject().IsDestroyed());
}

TEST_F(ProjectileScriptTest, UntouchedProjectileGoesOnTheFirstFrameAfterFourSeconds) {
  Spawn(shot, {-50, 0, 0});
  scene().Load();
  // Eight frames make exactly 4 seconds, which is still within the lifetime; the ninth goes past
  // it.
  Frames(8, 0.5f);
  EXPECT_EQ(CountObjects("Projectile"), 1);
  Frames(1, 0.5f);
  EXPECT_EQ(CountObjects("Projectile"), 0);
}

TEST_F(ProjectileScriptTest, HitDetachesTheTrailWhichFadesForFourSeconds) {
  EnemyScript& enemy = MakeEnemy({10, 0, 0});
  GameObject& trailTemplate = scene().CreateTemplate("Trail", &shot.transform());
  ParticleSystem& templateParticles = trailTemplate.AddComponent<ParticleSystem>();
  templateParticles.playOnAwake = true;
  shot.RefTrail = &trailTemplate;
  scene().Load();
  Frames(1, 0);

  ProjectileScript& p = Spawn(shot, {-20, 3, 0});
  // The copy must refer to its own trail. If it kept pointing at the template's, a hit would
  // detach the template's trail and every later shot would lose it.
  ASSERT_NE(p.RefTrail, &trailTemplate);
  ASSERT_EQ(p.RefTrail->transform().parent(), &p.transform());
  // Taken now because the projectile is destroyed after the hit, while its trail lives on.
  GameObject& trail = *p.RefTrail;
  Frames(1, 0);
  ASSERT_TRUE(trail.GetComponent<ParticleSystem>()->isEmitting());

  p.OnTriggerEnter(*enemy.gameObject().GetComponent<Collider>());
  EXPECT_EQ(trail.transform().parent(), nullptr);
  // The trail keeps its place in the world when it loses its parent, instead of jumping to its
  // local offset.
  EXPECT_EQ(trail.transform().position(), Vector3(-20, 3, 0));
  EXPECT_EQ(trail.transform().localScale(), Vector3(0.6f, 0.6f, 0.6f));
  EXPECT_FALSE(trail.GetComponent<ParticleSystem>()->isEmitting());

  Frames(1, 0);
  EXPECT_EQ(CountObjects("Projectile"), 0);
  EXPECT_EQ(CountObjects("Trail"), 1);
  // 3.9 seconds stay inside the fade of 4, and another 0.2 make 4.1 and end it.
  Frames(1, 3.9f);
  EXPECT_EQ(CountObjects("Trail"), 1);
  Frames(1, 0.2f);
  EXPECT_EQ(CountObjects("Trail"), 0);
}

TEST_F(ProjectileScriptTest, HitWithoutATrailSimplyDestroysTheProjectile) {
  EnemyScript& enemy = MakeEnemy({10, 0, 0});
  CountHits(enemy);
  scene().Load();
  Frames(1, 0);
  ProjectileScript& p = Spawn(shot, {-20, 0, 0});
  p.Damage = 5;
  Frames(1, 0);
  p.OnTriggerEnter(*enemy.gameObject().GetComponent<Collider>());
  // Destruction waits for the frame, so the projectile can still receive a contact. It must not
  // count: the enemy loses 5, not 10.
  p.OnTriggerEnter(*enemy.gameObject().GetComponent<Collider>());  // same frame: no second hit
  Frames(1, 0);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(enemy.HitPoints, enemy.MaxHitPoints - 5);
  EXPECT_EQ(CountObjects("Projectile"), 0);
}

}  // namespace
