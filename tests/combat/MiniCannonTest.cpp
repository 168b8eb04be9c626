// Mini-cannons: hidden at start, the fire cadence over long frames, damage and criticals.
#include "combat/MiniCannon.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "combat/CombatFixture.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace {

// Builds a mini-cannon, hides it through its start step, shows it again and then runs frames,
// reading the results from the shots that appear in the scene. An attack speed of 0.5 means a shot
// every 2 seconds, and the expected shot counts rest on that. Settings, perks and boosters go in
// before StartAndActivate, because the first active frame with time in it already fires.
class MiniCannonTest : public CombatFixture {
 protected:
  MiniCannonTest() {
    MakeEnemy({10, 0, 0});
    GameObject& body = scene().CreateObject("MiniCannon");
    mini = &body.AddComponent<MiniCannon>();
    animation = &body.AddComponent<Animation>();
    mini->ProjectileSimple = &MakeProjectileTemplate("MiniShot");
    Set(&PlayerController::AttackSpeedMiniCannon, 0.5f);
    Set(&PlayerController::AttackMiniCannon, 22);
    Set(&PlayerController::Critical, 2.1f);
  }

  // Loads the scene, lets the start step hide the mini-cannon, then shows it as the
  // controller does once it is owned.
  void StartAndActivate() {
    scene().Load();
    Frames(1, 0);
    ASSERT_FALSE(mini->gameObject().activeSelf());
    mini->gameObject().SetActive(true);
  }

  // Walks all objects and keeps the last match, or returns null if nothing was fired. Templates
  // are not among the scene's objects, so the one of the same name is not picked up.
  ProjectileScript* LastShot() {
    ProjectileScript* last = nullptr;
    for (GameObject* o : scene().Objects())
      if (o->name == "MiniShot") last = o->GetComponent<ProjectileScript>();
    return last;
  }

  MiniCannon* mini = nullptr;
  Animation* animation = nullptr;
};

TEST_F(MiniCannonTest, HiddenAtStartAndSilentWhileHidden) {
  scene().Load();
  Frames(10, 1);
  EXPECT_FALSE(mini->gameObject().activeSelf());
  EXPECT_EQ(CountObjects("MiniShot"), 0);
}

TEST_F(MiniCannonTest, LongFrameFiresEveryShotItCovers) {
  struct Case {
    float frame;
    int shots;
    float cooldownLeft;
  };
  // The frame time is taken off the cooldown, then each shot adds 2 until it is no longer below
  // zero. For 2.1: -2.1, -0.1, 1.9, so two shots. For 6: -6, -4, -2, 0, so three, with none at
  // exactly 0.
  const Case cases[] = {
      {2.1f, 2, 1.9f},  // -2.1 + 2 x 2
      {0.5f, 1, 1.5f},  // a newly shown mini-cannon fires on its first active frame
      {6.0f, 3, 0.0f},  // exactly used up: the third shot leaves no debt
  };
  // One mini-cannon per case, each shown only for its own frame.
  std::vector<MiniCannon*> minis;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    GameObject& body = scene().CreateObject("Case");
    MiniCannon& m = body.AddComponent<MiniCannon>();
    // Each case has its own template name, so its shots can be counted apart from the others'.
    m.ProjectileSimple = &MakeProjectileTemplate("Shot" + std::to_string(i));
    minis.push_back(&m);
  }
  StartAndActivate();
  // StartAndActivate has shown the fixture's own mini-cannon, which would otherwise fire during
  // the cases' frames.
  mini->gameObject().SetActive(false);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].frame);
    minis[i]->gameObject().SetActive(true);
    Frames(1, cases[i].frame);
    minis[i]->gameObject().SetActive(false);
    EXPECT_EQ(CountObjects("Shot" + std::to_string(i)), cases[i].shots);
    EXPECT_NEAR(minis[i]->GetRemainingCooldown(), cases[i].cooldownLeft, 1e-5);
  }
}

TEST_F(MiniCannonTest, CadenceCarriesOverBetweenFramesAndRestartsTheAnimation) {
  StartAndActivate();
  // Two shots leave 1.9 seconds. The next frame of 1.8 leaves 0.1 and fires nothing; the one of
  // 0.2 reaches -0.1 and fires. The animation plays once per shot, not once per frame.
  Frames(1, 2.1f);
  EXPECT_EQ(CountObjects("MiniShot"), 2);
  EXPECT_EQ(animation->playCount(), 2);
  Frames(1, 1.8f);
  EXPECT_EQ(CountObjects("MiniShot"), 2);
  Frames(1, 0.2f);
  EXPECT_EQ(CountObjects("MiniShot"), 3);
  EXPECT_EQ(animation->playCount(), 3);
}

TEST_F(MiniCannonTest, DamageAddsThePerkThenTakesBothFactors) {
  perks().UnlimBoosterMiniCannonDamage->Count = 2;
  mini->AmplifyDamageModifier = 1.1f;
  player->Inv->BoosterMiniCannonDamage->Activate();  // x1.3
  StartAndActivate();
  EXPECT_EQ(mini->GetBaseDamage(), 24);
  Frames(1, 0.1f);
  ProjectileScript* shot = LastShot();
  ASSERT_NE(shot, nullptr);
  // The perk is added before the factors: (22 + 2) x 1.1 x 1.3 = 34.32.
  EXPECT_NEAR(shot->Damage, 34.32, 1e-4);
  EXPECT_FALSE(shot->bIsCritical);
  EXPECT_FALSE(shot->IsMissed());
}

TEST_F(MiniCannonTest, CriticalsUseTheMainCannonsFactorOnceBought) {
  perks().UnlimBoosterMiniCannonDamage->Count = 2;
  mini->AmplifyDamageModifier = 1.1f;
  player->Inv->BoosterMiniCannonDamage->Activate();
  // At a chance of 100 the single shot is sure to be critical, so the test needs no repeats.
  Set(&PlayerController::CliticalMiniCannon, 100);
  StartAndActivate();
  Frames(1, 0.1f);
  ProjectileScript* shot = LastShot();
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(shot->bIsCritical);
  // The damage of 34.32 from the test above, times the critical factor 2.1, is 72.072.
  EXPECT_NEAR(shot->Damage, 72.07, 0.01);
  EXPECT_EQ(shot->transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));
}

TEST_F(MiniCannonTest, ShotsNeverMissNorCarryEffects) {
  StartAndActivate();
  Frames(1, 6);
  int shots = 0;
  for (GameObject* o : scene().Objects()) {
    ProjectileScript* p = o->GetComponent<ProjectileScript>();
    if (!p) continue;
    ++shots;
    EXPECT_FALSE(p->IsMissed() || p->bIsAced || p->bIsCold || p->bIsUngum || p->bIsShiner || p->bIsShrapnel);
  }
  // Six seconds at one shot per 2 seconds give three. Without this count the loop would also pass
  // with no shots at all.
  EXPECT_EQ(shots, 3);
}

}  // namespace
