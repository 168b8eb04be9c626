// The main cannon: firing and overheating, heat, passive cooling, nitro, force cooling,
// ice shots, multi-shot, chance tests, extra cores, misses and taps on its collider.
#include "combat/CannonScript.h"

#include <gtest/gtest.h>

#include <string>

#include "combat/CombatFixture.h"
#include "formulas/Formulas.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

using FormulasSpace::Formulas;

namespace {

// Builds one cannon with its animation, sound, smoke, muzzle and projectile templates, then checks
// what taps, firing and elapsed time do to it. Tests set stats and perks, usually call Start(),
// then tap the cannon or call its update methods directly with a chosen number of seconds, which
// keeps frame time out of the result. Outcomes are read from the cannon's fields, from clones
// found by name in the scene, and from the UI requests the spy recorded. Table tests reuse one
// cannon for all their rows, so each row must first put back the state the previous one changed.
class CannonScriptTest : public CombatFixture {
 protected:
  // The enemy is made first because the cannon aims at it. Stats not set here stay at the combat
  // fixture's 0, so special shots do not appear unless a test raises their chance.
  CannonScriptTest() {
    enemy = &MakeEnemy({10, 0, 0});
    GameObject& body = scene().CreateObject("Cannon");
    cannon = &body.AddComponent<CannonScript>();
    animation = &body.AddComponent<Animation>();
    sound = &body.AddComponent<AudioSource>();
    body.AddComponent<Collider>();
    smoke = &scene().CreateObject("Smoke", &body.transform()).AddComponent<ParticleSystem>();
    cannon->Smoke = smoke;
    GameObject& muzzle = scene().CreateObject("Muzzle", &body.transform());
    muzzle.transform().SetLocalPosition({1, 0.5f, 0});
    cannon->BulletEmmiter = &muzzle;
    cannon->ProjectileSimple = &MakeProjectileTemplate("Simple");
    cannon->ProjectileShrapnel = &MakeProjectileTemplate("Shrapnel");
    cannon->ProjectileAced = &MakeProjectileTemplate("Aced");
    cannon->ProjectileCold = &MakeProjectileTemplate("Cold");
    cannon->ProjectileUnGum = &MakeProjectileTemplate("UnGum");
    cannon->ProjectileShiner = &MakeProjectileTemplate("Shiner");
    cannon->ProjectileCritical = &MakeProjectileTemplate("Critical");

    // Every stat at its level-0 value where combat reads it.
    Set(&PlayerController::Damage, 2);
    // Heat is divided by this stat, so it needs 1 as its neutral value; the fixture's default of 0
    // would be a division by zero.
    Set(&PlayerController::KoefBlockTemperature, 1);
    Set(&PlayerController::MaxTemperature, 100);
    Set(&PlayerController::CoolerSpeed, 1);
    Set(&PlayerController::MultiplierMoney, 1);
    Set(&PlayerController::Critical, 2);
    Set(&PlayerController::VolumeNitro, 300);
  }

  // Loading alone leaves the cannon not started; the frame after it runs the start step. Its
  // length of 0 means no cooling, refill or movement has happened when the test begins.
  void Start() {
    scene().Load();
    Frames(1, 0);
  }

  // Clones are found under their template's name, while the template itself is not found, so null
  // means that no such projectile was fired.
  ProjectileScript* Made(const std::string& name) {
    GameObject* o = scene().Find(name);
    return o ? o->GetComponent<ProjectileScript>() : nullptr;
  }

  // Uses damage 2, the stat value set in the constructor, and gives about 0.627 °C at resistance
  // 1. A test that changes Damage cannot use it.
  float OneShotHeat(float resistance = 1) { return Formulas::FuncAddTemperaturePerShoot(2) / resistance; }

  EnemyScript* enemy = nullptr;
  CannonScript* cannon = nullptr;
  Animation* animation = nullptr;
  AudioSource* sound = nullptr;
  ParticleSystem* smoke = nullptr;
};

// The limit is the stat plus 10 °C for each perk: 100 °C overheats with no perk but still fires
// with one, whose limit is 110 °C. Reaching the limit exactly counts as overheating.
TEST_F(CannonScriptTest, TapAtOrAboveTheMaximumOverheatsInsteadOfFiring) {
  struct Case {
    float temperature;
    int maxTemperaturePerks;  // +10 °C each
    bool fires;
  };
  const Case cases[] = {
      {100, 0, false},  // exactly the maximum
      {99.9f, 0, true}, {100, 1, true}, {110, 1, false}, {250, 0, false},
  };
  Start();
  int overheatEvents = 0;
  player->SubscribeGameEvent([&](TypeEvent e, const std::string&) { overheatEvents += e == TypeEvent::OverHeating; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.temperature);
    // A row that overheated leaves 6 s on the clock, and the cannon would ignore the next row's
    // tap without this reset.
    cannon->OverheatingTime = 0;
    cannon->CurrentTemperature = c.temperature;
    perks().UnlimBoosterMaxTemperature->Count = c.maxTemperaturePerks;
    // The counters run on through all rows, so each row compares against its own snapshot.
    const int plays = animation->playCount(), sounds = sound->playCount(), events = overheatEvents;
    const std::size_t objects = scene().ObjectCount();

    cannon->OnCannonTap();

    EXPECT_EQ(animation->playCount(), plays + 1);  // restarted either way
    EXPECT_EQ(scene().ObjectCount() > objects, c.fires);
    if (c.fires) {
      // No frame runs between the tap and this check, so passive cooling cannot blur the exact
      // sum.
      EXPECT_EQ(cannon->CurrentTemperature, c.temperature + OneShotHeat());
      EXPECT_EQ(cannon->OverheatingTime, 0);
    } else {
      EXPECT_EQ(cannon->CurrentTemperature, c.temperature);
      EXPECT_EQ(cannon->OverheatingTime, 6);
      EXPECT_EQ(sound->playCount(), sounds + 1);
      EXPECT_TRUE(smoke->isEmitting());
      EXPECT_EQ(overheatEvents, events + 1);
    }
  }
}

// Five one-second frames leave 1 s of the six, so the tap is dropped; the sixth frame ends the
// block and the smoke. With no cooling the cannon is still at 100 °C, so the next tap overheats it
// again instead of firing.
TEST_F(CannonScriptTest, OverheatedCannonIgnoresTapsForSixSecondsThenMayOverheatAgain) {
  Set(&PlayerController::CoolerSpeed, 0);  // stays at the maximum
  Start();
  cannon->CurrentTemperature = 100;
  cannon->OnCannonTap();
  ASSERT_EQ(cannon->OverheatingTime, 6);

  Frames(5, 1);
  cannon->OnCannonTap();
  EXPECT_EQ(animation->playCount(), 1);  // ignored: not even the animation
  EXPECT_TRUE(smoke->isEmitting());

  Frames(1, 1);
  EXPECT_EQ(cannon->OverheatingTime, 0);
  EXPECT_FALSE(smoke->isEmitting());
  cannon->OnCannonTap();
  EXPECT_EQ(cannon->OverheatingTime, 6);
  EXPECT_EQ(sound->playCount(), 2);
  EXPECT_EQ(Made("Simple"), nullptr);
}

// The heat comes from the Damage stat alone, so two damage perks still give 0.627. Resistance
// divides it: a stat of 2, or a stat of 1 with 100 perks of 1 %, both halve it to about 0.314.
TEST_F(CannonScriptTest, OneFiringAddsTheHeatOfTheStatDamageOverTheResistance) {
  struct Case {
    float resistanceStat;
    int resistancePerks;  // +1 % each
    int damagePerks;      // +3 damage each, which does not heat
    float expected;
  };
  const Case cases[] = {
      {1, 0, 0, 0.627f},  // every stat at level 0
      {1, 0, 2, 0.627f},
      {2, 0, 0, 0.627f / 2},
      {1, 100, 0, 0.627f / 2},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Set(&PlayerController::KoefBlockTemperature, c.resistanceStat);
    perks().UnlimBoosterHeatResistance->Count = c.resistancePerks;
    perks().SmallDamagePerk->Count = c.damagePerks;
    // Starting from 0 makes the reading afterwards the heat of this one firing.
    cannon->CurrentTemperature = 0;
    cannon->Fire();
    EXPECT_NEAR(cannon->CurrentTemperature, c.expected, 1e-3);
  }
}

// Perks add before the booster multiplies: (2 + 3) x 1.3 = 6.5, where multiplying first would give
// 5.6.
TEST_F(CannonScriptTest, ProjectilesCarryTheFinalDamageFromTheMuzzle) {
  perks().SmallDamagePerk->Count = 1;          // +3
  player->Inv->BoosterMainDamage->Activate();  // x1.3
  Start();
  cannon->OnCannonTap();
  ProjectileScript* p = Made("Simple");
  ASSERT_NE(p, nullptr);
  // The expected value is worked out in float and then widened, because a product taken in double
  // would differ in its last digits and fail the exact comparison.
  EXPECT_EQ(p->Damage, static_cast<double>((2.0f + 3.0f) * 1.3f));
  EXPECT_EQ(p->transform().position(), Vector3(1, 0.5f, 0));
  EXPECT_FALSE(p->bIsCritical || p->bIsAced || p->bIsCold || p->bIsUngum || p->bIsShiner || p->bIsShrapnel);
  EXPECT_EQ(cannon->CurrentTemperature, OneShotHeat());
}

// The rate is the stat plus 0.5 °C/s for each perk, so a stat of 0 with two perks gives 1 °C/s.
// Twenty degrees is a floor for cooling only: a cannon already colder is not warmed up to it.
TEST_F(CannonScriptTest, PassiveCoolingStopsAtTwentyAndRunsAtHalfSpeedWhileOverheated) {
  struct Case {
    const char* name;
    float coolerStat;
    int smallCoolerPerks;  // +0.5 °C/s each
    float temperature;
    float seconds;
    float overheating;
    float expected;
  };
  // In the last row 0.5 s of overheating remain in a 1 s step and the result is 49, so the whole
  // step runs at full speed. Splitting the step at the end of the overheating would give 49.25.
  const Case cases[] = {
      {"an interstitial's 20 s from 20.05", 1, 0, 20.05f, 20, 0, 20},
      {"at 20 nothing", 1, 0, 20, 5, 0, 20},
      {"below 20 nothing", 1, 0, 15, 5, 0, 15},
      {"below 0 nothing", 1, 0, -5, 5, 0, -5},
      {"1 °C/s for a second", 0, 2, 50, 1, 0, 49},
      {"1 °C/s overheated", 0, 2, 50, 1, 6, 49.5f},
      {"the overheating ends within the step", 0, 2, 50, 1, 0.5f, 49},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set(&PlayerController::CoolerSpeed, c.coolerStat);
    perks().SmallCoolerPerk->Count = c.smallCoolerPerks;
    cannon->CurrentTemperature = c.temperature;
    cannon->OverheatingTime = c.overheating;
    cannon->TemperatureUpdate(c.seconds);
    EXPECT_EQ(cannon->CurrentTemperature, c.expected);
  }
}

// Two frames of 0.5 s add up to one second: 1 °C cooler, 10 ml more nitro and 1 s since the last
// shot, which the tap then sets back to 0.
TEST_F(CannonScriptTest, FrameStepCoolsRefillsAndCountsTimeSinceTheLastShot) {
  Set(&PlayerController::CoolerSpeed, 0);
  perks().SmallCoolerPerk->Count = 2;
  Set(&PlayerController::SpeedRecoveryNitro, 10);
  Start();
  cannon->CurrentTemperature = 50;
  cannon->CurrentNitro = 100;
  Frames(2, 0.5f);
  EXPECT_EQ(cannon->CurrentTemperature, 49);
  EXPECT_EQ(cannon->CurrentNitro, 110);
  EXPECT_EQ(cannon->ElapsedTimeFromLastFire, 1);
  cannon->OnCannonTap();
  EXPECT_EQ(cannon->ElapsedTimeFromLastFire, 0);
}

// Loads the scene without running a frame, so the update methods are called on a cannon that has
// not started. They must already work from the stats: 10 s at 10 ml/s fill 100 ml.
TEST_F(CannonScriptTest, CatchUpBeforeTheStartStepAlreadyCoolsAndRefills) {
  Set(&PlayerController::SpeedRecoveryNitro, 10);
  scene().Load();
  ASSERT_FALSE(cannon->started());
  cannon->CurrentTemperature = 50;
  cannon->CurrentNitro = 0;
  cannon->TemperatureUpdate(100);
  cannon->NitroUpdate(10);
  EXPECT_LT(cannon->CurrentTemperature, 50);
  EXPECT_EQ(cannon->CurrentNitro, 100);
}

// Cooling follows the nitro really used. Half a second takes 20 ml and cools by 30 x 0.5 = 15 °C;
// with only 10 ml in the tank it is half of that, 7.5 °C. From -270 the full 15 °C would reach
// -285, so it stops at -273. The return value tells whether nitro is left after the step.
TEST_F(CannonScriptTest, NitroFlowsAtFortyMillilitresASecondAndStopsAtMinus273) {
  struct Case {
    float nitro;
    float temperature;
    float seconds;
    float nitroLeft;
    float temperatureAfter;
    bool someLeft;
  };
  const Case cases[] = {
      {300, 0, 0.5f, 280, -15, true},     {10, 0, 0.5f, 0, -7.5f, false},      // only what is in the tank
      {300, -270, 0.5f, 280, -273, true}, {300, -280, 0.5f, 280, -280, true},  // already past the floor: stays
      {0, 10, 0.5f, 0, 10, false},
  };
  Set(&PlayerController::StrenghtNitro, 30);
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nitro);
    cannon->CurrentNitro = c.nitro;
    cannon->CurrentTemperature = c.temperature;
    EXPECT_EQ(cannon->UseNitro(c.seconds), c.someLeft);
    EXPECT_EQ(cannon->CurrentNitro, c.nitroLeft);
    EXPECT_EQ(cannon->CurrentTemperature, c.temperatureAfter);
  }
}

// At 10 ml/s two seconds add 20 ml, so 295 would become 315 and is cut to the volume of 300 set in
// the constructor.
TEST_F(CannonScriptTest, NitroRefillsUpToTheVolume) {
  struct Case {
    float nitro;
    float seconds;
    float expected;
  };
  const Case cases[] = {
      {100, 2, 120}, {295, 2, 300}, {400, 0.1f, 300},  // above a volume that shrank: cut on the next refill
  };
  Set(&PlayerController::SpeedRecoveryNitro, 10);
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nitro);
    cannon->CurrentNitro = c.nitro;
    cannon->NitroUpdate(c.seconds);
    EXPECT_EQ(cannon->CurrentNitro, c.expected);
  }
}

// The return value is the change really applied, not the one asked for: from 0.3 °C a delta of -1
// returns -0.3. A cannon at or below 0 returns 0 and keeps its temperature.
TEST_F(CannonScriptTest, ForceCoolingNeverGoesBelowZeroNorWarms) {
  struct Case {
    float temperature;
    float delta;
    float returned;
    float after;
  };
  const Case cases[] = {
      {0.3f, -1, -0.3f, 0},
      {-10, -1, 0, -10},
      {5, -1, -1, 4},
      {0, -1, 0, 0},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.temperature);
    cannon->CurrentTemperature = c.temperature;
    EXPECT_EQ(cannon->ForceCooling(c.delta), c.returned);
    EXPECT_EQ(cannon->CurrentTemperature, c.after);
  }
}

// From 3 °C a strength of 5 takes away only 3, yet the text still says -5.0. From -10 the ice
// changes nothing and must not lift the cannon to 0.
TEST_F(CannonScriptTest, IceShotCoolsByItsStrengthButNotBelowZeroAndShowsTheFullStrength) {
  struct Case {
    float temperature;
    float after;
  };
  const Case cases[] = {{3, 0}, {-10, -10}, {12, 7}};
  Set(&PlayerController::Damage, 0);  // no heat, so the ice alone is seen
  Set(&PlayerController::ChanceCold, 100);
  Set(&PlayerController::StrenghtCold, 5);
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.temperature);
    // Drops the previous row's text, so the count of one below belongs to this tap.
    uiRequests.Clear();
    cannon->CurrentTemperature = c.temperature;
    cannon->OnCannonTap();
    EXPECT_EQ(cannon->CurrentTemperature, c.after);
    const auto texts = Requests("CreateFlyOffText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "-5.0°C");
    EXPECT_EQ(texts[0]->position, Vector3(1.2f, 0, 0));
  }
  ProjectileScript* ice = Made("Cold");
  ASSERT_NE(ice, nullptr);
  EXPECT_TRUE(ice->bIsCold);
  EXPECT_EQ(ice->GetSpeed(), Vector3(4, 5, 0));
}

// The perk's 2 % counts only when the cannon has a cold chance of its own, however small.
TEST_F(CannonScriptTest, NoIceWithoutAColdChanceEvenWithTheEffectsPerk) {
  struct Case {
    float chanceCold;
    bool anyIce;
  };
  // With a tiny chance of its own the perk's 2 % applies, so ice appears.
  const Case cases[] = {{0, false}, {0.001f, true}};
  Set(&PlayerController::Damage, 0);
  perks().BoosterPercentEffects->Count = 1;
  cannon->ProjectileSimple = nullptr;  // only the ice matters here
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chanceCold);
    Set(&PlayerController::ChanceCold, c.chanceCold);
    const int before = CountObjects("Cold");
    // At about 2 % a tap, the chance of seeing no ice in 1000 taps is roughly 2 in a billion, so
    // the random rolls do not make this test flaky. Zero damage keeps all these taps from
    // overheating the cannon.
    for (int i = 0; i < 1000; ++i) cannon->OnCannonTap();
    EXPECT_EQ(CountObjects("Cold") > before, c.anyIce);
  }
}

// Twenty perks make the multi-shot certain and a 100 % chance makes each volley's extra projectile
// certain, so the counts of five are exact. The heat is that of a single shot.
TEST_F(CannonScriptTest, MultiShotFiresFiveVolleysInSlowMotionAndHeatsOnce) {
  perks().TripleFirePerk->Count = 20;  // 5 % each: always
  Set(&PlayerController::ChanceAced, 100);
  Start();
  cannon->OnCannonTap();
  EXPECT_EQ(CountObjects("Simple"), 5);
  EXPECT_EQ(CountObjects("Aced"), 5);  // every volley rolls its own effects
  EXPECT_EQ(cannon->CurrentTemperature, OneShotHeat());
  const auto texts = Requests("CreateFlyOffText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "Мега выстрел!!!");  // no text table here: the Russian key
  EXPECT_EQ(texts[0]->position, Vector3(2, 1, 0));

  EXPECT_EQ(engine.time.timeScale, 0.1f);
  Frames(6, 0.1f);  // 0.06 s of game time
  EXPECT_EQ(engine.time.timeScale, 0.1f);
  // Ten frames of 0.1 s at a tenth of the speed make 0.1 s of game time, so the slow motion must
  // end somewhere between 0.06 s and 0.1 s.
  Frames(4, 0.1f);
  EXPECT_EQ(engine.time.timeScale, 1.0f);
}

// The critical projectile takes the place of the simple one, and its damage is the stat times the
// factor: 2 x 3 = 6.
TEST_F(CannonScriptTest, CriticalShotIsHalfSizeWithTheCriticalFactor) {
  Set(&PlayerController::ChanceCritical, 100);
  Set(&PlayerController::Critical, 3);
  Start();
  cannon->OnCannonTap();
  EXPECT_EQ(Made("Simple"), nullptr);
  ProjectileScript* p = Made("Critical");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->bIsCritical);
  EXPECT_EQ(p->Damage, 6.0);
  EXPECT_EQ(p->transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));
}

// With all three chances at 100 % a single tap makes all three projectiles, so the special shots
// do not exclude one another.
TEST_F(CannonScriptTest, EachSpecialProjectileCarriesItsFlag) {
  Set(&PlayerController::ChanceAced, 100);
  Set(&PlayerController::ChanceUnGum, 100);
  Set(&PlayerController::ChanceShiner, 100);
  Start();
  cannon->OnCannonTap();
  ASSERT_NE(Made("Aced"), nullptr);
  ASSERT_NE(Made("UnGum"), nullptr);
  ASSERT_NE(Made("Shiner"), nullptr);
  EXPECT_TRUE(Made("Aced")->bIsAced);
  EXPECT_TRUE(Made("UnGum")->bIsUngum);
  EXPECT_TRUE(Made("Shiner")->bIsShiner);
  EXPECT_EQ(Made("UnGum")->GetSpeed().y, 9.5f);  // the high lob
}

// Accuracy is subtracted from the enemy's miss chance: 100 - 0 always misses and 100 - 100 never
// does, which keeps the rows free of luck.
TEST_F(CannonScriptTest, MissesFollowTheEnemysChanceLessAccuracyAndSpikesKeepTheMissThrow) {
  struct Case {
    float enemyMiss;
    float accuracy;
    bool missed;
  };
  const Case cases[] = {{100, 0, true}, {100, 100, false}, {0, 0, false}};
  Set(&PlayerController::ChanceUnGum, 100);
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accuracy);
    // Both stat sets get the same value, so the result does not depend on which of them is read.
    enemy->BaseStats.ChanceMiss = enemy->ModifyStats.ChanceMiss = c.enemyMiss;
    Set(&PlayerController::ChanceUnMiss, c.accuracy);
    cannon->OnCannonTap();
    // Every projectile of this tap, then clear them away for the next case.
    for (GameObject* o : scene().Objects()) {
      ProjectileScript* p = o->GetComponent<ProjectileScript>();
      if (!p || o->IsDestroyed()) continue;
      EXPECT_EQ(p->IsMissed(), c.missed) << o->name;
      if (o->name == "UnGum") {
        // The upward speed of 9.5 marks the high lob. A missed spike must not have it, or the lob
        // would have replaced the throw that makes it miss.
        EXPECT_EQ(p->GetSpeed().y == 9.5f, !c.missed);
      }
      scene().Destroy(*o);
    }
    Frames(1, 0);
  }
}

// No frame runs after the tap, so the coin is credited by the tap itself and does not wait for the
// icon to arrive.
TEST_F(CannonScriptTest, AdsCoinShotPaysOneAtOnceAndFliesAnIcon) {
  perks().AdsProjectilePerk->Count = 200;  // 0.5 % each: always
  Start();
  cannon->OnCannonTap();
  EXPECT_EQ(player->AdsCoin, 1);
  const auto icons = Requests("SpawnResourceInUI");
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0]->number, 1);
}

// A geometric count with mean 0.2 goes on to another core with chance 0.2 / 1.2 = 1/6. About 1000
// of the 6000 volleys should therefore have a core, with a sigma of sqrt(6000 x 1/6 x 5/6), about
// 28.9.
TEST_F(CannonScriptTest, ExtraCoresFollowAGeometricCountWithMeanTheStat) {
  Set(&PlayerController::MultiplierShrapnel, 0.2f);
  Set(&PlayerController::Damage, 10);
  // Without the simple projectile, and with the other chances at 0, each object a volley adds is a
  // core, so the growth of the scene counts them.
  cannon->ProjectileSimple = nullptr;
  Start();
  const int volleys = 6000;
  int withCores = 0;
  std::size_t total = 0;
  for (int i = 0; i < volleys; ++i) {
    cannon->CurrentTemperature = 0;
    const std::size_t before = scene().ObjectCount();
    cannon->Fire();
    const std::size_t made = scene().ObjectCount() - before;
    withCores += made > 0;
    total += made;
  }
  // At least one core in 1/6 of the volleys, 0.2 on average; well inside four sigmas.
  EXPECT_NEAR(withCores, volleys / 6.0, 4 * 28.9);
  // The count's variance is 0.24, so the mean of 6000 volleys has a sigma of about 0.0063 and the
  // margin of 0.03 is more than four of them.
  EXPECT_NEAR(static_cast<double>(total) / volleys, 0.2, 0.03);
  ProjectileScript* core = Made("Shrapnel");
  ASSERT_NE(core, nullptr);
  EXPECT_TRUE(core->bIsShrapnel);
  // An extra core carries 0.6 of the damage, here 6 out of 10.
  EXPECT_EQ(core->Damage, static_cast<double>(10.0f * 0.6f));
}

// Goes through the real input path: a press in the middle of the screen, where the camera sees the
// cannon at the origin, is handled by the next frame. A play count of 1 shows that one press is
// one tap.
TEST_F(CannonScriptTest, TapOnTheCannonsColliderFiresIt) {
  scene().CreateObject("Camera").AddComponent<Camera>();
  Start();
  engine.QueuePointer({PointerPhase::Press, engine.screen.width * 0.5f, engine.screen.height * 0.5f});
  Frames(1, 0);
  EXPECT_NE(Made("Simple"), nullptr);
  EXPECT_EQ(animation->playCount(), 1);
}

}  // namespace
