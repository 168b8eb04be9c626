// The dragon: its look per level, the tints and overlays, the shake, the breakable horns
// and wings with their debris, and how it follows the enemy's restarts and hits.
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "visuals/VisualEnemyDragon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "combat/FlyWithGravity.h"
#include "platform/SpriteRenderer.h"
#include "ui/layout/RelativeSizer.h"
#include "visuals/VisualsFixture.h"

namespace {

class VisualEnemyDragonTest : public VisualsFixture {
 protected:
  VisualEnemyDragonTest() {
    Build(EnemyVisualKind::Dragon);
    dragon = enemy->gameObject().GetComponentInChildren<VisualEnemyDragon>(true);
  }

  // Runs frames without game time passing: no regeneration, no effect countdown.
  void Still(int frames = 1) { Frames(frames, 0); }

  // The level's look right after its restart, before any frame shows or hides a part.
  std::vector<std::string> ShownParts() const {
    std::vector<std::string> shown;
    for (GameObject* o : {dragon->Eyes1, dragon->Eyes2, dragon->Eyes3, dragon->Mouth, dragon->MouthSmile,
                          dragon->BigHorn, dragon->MediumHorn, dragon->SmallHornes, dragon->Wing1, dragon->Wing2,
                          dragon->Wing3, dragon->Wing4})
      if (o->activeSelf()) shown.push_back(o->name);
    std::sort(shown.begin(), shown.end());
    return shown;
  }

  // Knocked-off copies keep the part's name; the part itself is one more object of it.
  int Debris(const std::string& part) { return CountObjects(part) - 1; }

  static void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6);
    EXPECT_NEAR(actual.g, expected.g, 1e-6);
    EXPECT_NEAR(actual.b, expected.b, 1e-6);
    EXPECT_NEAR(actual.a, expected.a, 1e-6);
  }

  VisualEnemyDragon* dragon = nullptr;
};

const Color kWhite{1, 1, 1, 1};
const Color kGrey{0.2f, 0.2f, 0.2f, 1};
const Color kYellow{1, 0.92f, 0.016f, 1};
const Color kRed{1, 0, 0, 1};

TEST_F(VisualEnemyDragonTest, EveryLevelRowShowsItsPartsColoursAndSize) {
  struct Row {
    int from, to;
    std::vector<std::string> parts;  // sorted by name
    Color eyes3;                     // the glowing eyes' tint, where they show
    float scale;
  };
  const Row rows[] = {
      {1, 2, {"Eyes1"}, kWhite, 0.14f},
      {3, 4, {"Eyes1", "MouthSmile"}, kWhite, 0.14f},
      {5, 5, {"Eyes1", "MouthSmile", "Wing3", "Wing4"}, kWhite, 0.16f},
      {6, 6, {"Eyes1", "Wing3", "Wing4"}, kWhite, 0.16f},
      {7, 8, {"Eyes1", "MediumHorn", "Wing3", "Wing4"}, kWhite, 0.16f},
      {9, 10, {"Eyes2", "SmallHornes", "Wing1", "Wing2"}, kWhite, 0.17f},
      {11, 12, {"BigHorn", "Eyes2", "Wing1", "Wing2"}, kWhite, 0.18f},
      {13, 14, {"BigHorn", "Eyes3", "Wing1", "Wing2"}, kWhite, 0.18f},
      {15, 16, {"BigHorn", "Eyes3", "Wing1", "Wing2"}, kYellow, 0.2f},
      {17, 18, {"BigHorn", "Eyes3", "SmallHornes", "Wing1", "Wing2"}, kYellow, 0.2f},
      {19, 19, {"BigHorn", "Eyes3", "SmallHornes", "Wing1", "Wing2"}, kRed, 0.2f},
      // Level 20 keeps the big pair of the levels below it.
      {20, 20, {"BigHorn", "Eyes3", "SmallHornes", "Wing1", "Wing2"}, kRed, 0.2f},
      {21, 22, {"BigHorn", "Eyes3", "SmallHornes", "Wing1", "Wing2", "Wing3", "Wing4"}, kRed, 0.2f},
      {23, 24, {"BigHorn", "Eyes3", "SmallHornes", "Wing1", "Wing2", "Wing3", "Wing4"}, kRed, 0.25f},
      {25, 40, {"BigHorn", "Eyes3", "Mouth", "SmallHornes", "Wing1", "Wing2", "Wing3", "Wing4"}, kRed, 0.25f},
  };
  RelativeSizer* sizer = enemy->gameObject().GetComponent<RelativeSizer>();
  for (const Row& row : rows) {
    for (int level = row.from; level <= row.to; ++level) {
      SCOPED_TRACE(level);
      AtLevel(level);
      EXPECT_EQ(ShownParts(), row.parts);
      EXPECT_EQ(dragon->MainColor, level % 2 == 0 ? kGrey : kWhite);
      EXPECT_FLOAT_EQ(dragon->ScaleFactor, row.scale);
      EXPECT_FLOAT_EQ(sizer->RelWidth, row.scale);
      EXPECT_EQ(dragon->AnimationController->enabled(), level >= 5);
      // Only the glowing eyes are ever tinted; the other two are reset to white.
      const Color eyes3 = dragon->Eyes3->GetComponent<SpriteRenderer>()->color;
      EXPECT_EQ(eyes3, level >= 13 ? row.eyes3 : kWhite);
      EXPECT_EQ(dragon->Eyes1->GetComponent<SpriteRenderer>()->color, kWhite);
      // Exactly the breakable parts this level shows take part in breaking.
      for (DestructibleObject* d : dragon->DestrObjects) EXPECT_EQ(d->Enabled, d->Obj->activeSelf()) << d->Obj->name;
    }
  }
}

TEST_F(VisualEnemyDragonTest, LargerLevelsFitTheEnemyWider) {
  AtLevel(1);
  const float small = enemy->transform().localScale().x;
  AtLevel(23);
  EXPECT_NEAR(enemy->transform().localScale().x / small, 0.25 / 0.14, 1e-4);
}

TEST_F(VisualEnemyDragonTest, BreakablePartsAreTheFiveRecordsInOrderWithTheirThresholds) {
  struct Expected {
    GameObject* part;
    const DestructibleObject* named;
    float up, down;
  };
  const Expected expected[] = {
      {dragon->BigHorn, &dragon->DBigHorn, 0.9f, 0.8f},
      {dragon->Wing1, &dragon->DBigWindLeft, 0.7f, 0.6f},
      {dragon->Wing2, &dragon->DBigWindRigth, 0.5f, 0.4f},
      {dragon->Wing3, &dragon->DSmallWindLeft, 0.6f, 0.5f},
      {dragon->Wing4, &dragon->DSmallWindRight, 0.4f, 0.3f},
  };
  ASSERT_EQ(dragon->DestrObjects.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(dragon->DestrObjects[i], expected[i].named);
    EXPECT_EQ(dragon->DestrObjects[i]->Obj, expected[i].part);
    EXPECT_FLOAT_EQ(dragon->DestrObjects[i]->UpThreshold, expected[i].up);
    EXPECT_FLOAT_EQ(dragon->DestrObjects[i]->DownThreshold, expected[i].down);
  }
}

TEST_F(VisualEnemyDragonTest, CopyBreaksItsOwnPartsNotTheOriginals) {
  GameObject& copy = scene().Instantiate(enemy->gameObject());
  auto* twin = copy.GetComponentInChildren<VisualEnemyDragon>(true);
  ASSERT_NE(twin, dragon);
  const DestructibleObject* own[] = {&twin->DBigHorn, &twin->DBigWindLeft, &twin->DBigWindRigth,
                                     &twin->DSmallWindLeft, &twin->DSmallWindRight};
  ASSERT_EQ(twin->DestrObjects.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(twin->DestrObjects[i], own[i]);
  EXPECT_EQ(twin->DBigHorn.Obj, twin->BigHorn);
  EXPECT_NE(twin->BigHorn, dragon->BigHorn);
  EXPECT_TRUE(copy.FindDescendant("BigHorn") == twin->BigHorn);
  EXPECT_EQ(twin->Enemy, copy.GetComponent<EnemyScript>());
}

TEST_F(VisualEnemyDragonTest, FirstLevelWithAPartGrowsItInOverTwentyOneFrames) {
  AtLevel(5);
  Still();
  for (int i = 0; i <= 20; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(dragon->Wing3->transform().localScale().x, 0.05f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(dragon->Wing4->transform().localScale().y, 0.05f * static_cast<float>(i));
    Still();
  }
  EXPECT_FLOAT_EQ(dragon->Wing3->transform().localScale().x, 1);
  EXPECT_TRUE(dragon->DSmallWindLeft.StateActive);
}

TEST_F(VisualEnemyDragonTest, BigHornFliesOffBelowItsLowerThresholdAndGrowsBackAboveTheUpper) {
  AtLevel(12);
  Still(25);  // grown in
  ASSERT_TRUE(dragon->BigHorn->activeSelf());

  SetHpShare(0.79);
  Still();
  EXPECT_FALSE(dragon->BigHorn->activeSelf());
  EXPECT_EQ(Debris("BigHorn"), 1);

  SetHpShare(0.85);  // between the thresholds: no flicker either way
  Still(5);
  EXPECT_FALSE(dragon->BigHorn->activeSelf());
  EXPECT_EQ(Debris("BigHorn"), 1);

  SetHpShare(0.91);
  Still();
  EXPECT_TRUE(dragon->BigHorn->activeSelf());
  EXPECT_FLOAT_EQ(dragon->BigHorn->transform().localScale().x, 0);  // growing in again
  Still(20);
  EXPECT_FLOAT_EQ(dragon->BigHorn->transform().localScale().x, 1);

  SetHpShare(0.85);  // between the thresholds again, now shown: it stays
  Still(5);
  EXPECT_TRUE(dragon->BigHorn->activeSelf());
}

TEST_F(VisualEnemyDragonTest, HitPointsThatStayLowKnockAPartOffOnce) {
  AtLevel(12);
  Still(25);
  SetHpShare(0.5);
  Still(30);
  EXPECT_EQ(Debris("BigHorn"), 1);
  EXPECT_EQ(Debris("Wing1"), 1);  // 0.6: off
  EXPECT_EQ(Debris("Wing2"), 0);  // 0.4: still on
}

TEST_F(VisualEnemyDragonTest, PartsTheLevelDoesNotShowNeverBreakOrGrow) {
  AtLevel(5);  // the small wings only
  Still(25);
  for (double share : {0.1, 1.0, 0.1, 1.0}) {
    SetHpShare(share);
    Still(3);
  }
  for (GameObject* part : {dragon->BigHorn, dragon->Wing1, dragon->Wing2}) {
    SCOPED_TRACE(part->name);
    EXPECT_FALSE(part->activeSelf());
    EXPECT_EQ(Debris(part->name), 0);
    EXPECT_FLOAT_EQ(part->transform().localScale().x, 1);  // no growth routine touched it
  }
  EXPECT_EQ(Debris("Wing3"), 2);  // the shown ones did break, twice
}

TEST_F(VisualEnemyDragonTest, DebrisFallsFromThePartsPlaceAndIsRemovedAfterThreeSeconds) {
  AtLevel(12);
  enemy->BaseStats.Regen = 0;
  Frames(40, 1.0f / 60);  // grown in, and the enemy itself past its own grow-in
  const Vector3 at = dragon->BigHorn->transform().position();
  const Vector3 scale = dragon->BigHorn->transform().lossyScale();
  SetHpShare(0.79);
  Still();

  FlyWithGravity* piece = nullptr;
  for (FlyWithGravity* f : scene().FindObjectsOfType<FlyWithGravity>())
    if (f->gameObject().name == "BigHorn") piece = f;
  ASSERT_NE(piece, nullptr);
  EXPECT_NE(&piece->gameObject(), dragon->BigHorn);
  EXPECT_FLOAT_EQ(piece->transform().position().x, at.x);
  EXPECT_FLOAT_EQ(piece->transform().position().y, at.y);
  EXPECT_FLOAT_EQ(piece->transform().lossyScale().x, scale.x);
  EXPECT_GE(piece->Speed.x, -0.17f);
  EXPECT_LE(piece->Speed.x, 0.08f);
  EXPECT_GE(piece->Speed.y, 0.09f);
  EXPECT_LE(piece->Speed.y, 0.34f);
  EXPECT_GE(piece->AngleRotation, -500);
  EXPECT_LE(piece->AngleRotation, 500);
  EXPECT_EQ(piece->LifeTime, 3);

  // It flies for its lifetime and is then gone, so a long session does not pile them up.
  Frames(2 * 60, 1.0f / 60);
  EXPECT_EQ(Debris("BigHorn"), 1);
  Frames(70, 1.0f / 60);
  EXPECT_EQ(Debris("BigHorn"), 0);
}

TEST_F(VisualEnemyDragonTest, AnimationStopsWhenEveryWingIsOffAndResumesWhenOneGrowsBack) {
  AtLevel(21);
  Still(25);
  ASSERT_TRUE(dragon->AnimationController->enabled());
  SetHpShare(0.29);
  Still();
  for (const char* wing : {"Wing1", "Wing2", "Wing3", "Wing4"}) EXPECT_EQ(Debris(wing), 1) << wing;
  EXPECT_FALSE(dragon->AnimationController->enabled());
  SetHpShare(0.45);  // above the 0.4 of Wing4 alone
  Still();
  EXPECT_TRUE(dragon->Wing4->activeSelf());
  for (GameObject* wing : {dragon->Wing1, dragon->Wing2, dragon->Wing3}) EXPECT_FALSE(wing->activeSelf());
  EXPECT_TRUE(dragon->AnimationController->enabled());
}

TEST_F(VisualEnemyDragonTest, PartShownAtTheKillComesBackWithTheLevelWithoutGrowingAgain) {
  AtLevel(12);
  Still(25);
  HitWith(1e30);  // the kill restarts the enemy inside the hit, at full hit points
  EXPECT_EQ(enemy->HitPoints, enemy->MaxHitPoints);
  EXPECT_TRUE(dragon->DBigHorn.StateActive);
  Still();
  EXPECT_TRUE(dragon->BigHorn->activeSelf());
  EXPECT_FLOAT_EQ(dragon->BigHorn->transform().localScale().x, 1);
  EXPECT_EQ(Debris("BigHorn"), 0);
}

TEST_F(VisualEnemyDragonTest, PoisonKeepsTheBodyGreenUntilItEndsThenFadesOverASecond) {
  AtLevel(1);  // a white body, no regeneration
  enemy->RemainingTimeAced = 0.5f;
  // We read the effect before the enemy counts it down: 0.5, 0.25, 0, -0.25, ...
  const float strength[] = {1, 1, 1, 0.75f, 0.5f, 0.25f, 0, 0};
  for (float k : strength) {
    SCOPED_TRACE(k);
    Frames(1, 0.25f);
    const Color green{0.4f, 0.7f, 0.4f, 1};
    ExpectColor(dragon->Dragon->color, {1 + (green.r - 1) * k, 1 + (green.g - 1) * k, 1 + (green.b - 1) * k, 1});
  }
}

TEST_F(VisualEnemyDragonTest, HitTintStartsFullRedAndFadesAtFivePerSecond) {
  AtLevel(2);  // dark grey
  dragon->HitReaction(enemy->transform().position() + Vector3(-1, 0, 0), 3, false);
  const Color red{1, 0.2f, 0.2f, 1};
  Frames(1, 0.1f);
  ExpectColor(dragon->Dragon->color, red);
  EXPECT_FLOAT_EQ(dragon->CurrentKoefHitReaction, 0.5f);
  Frames(1, 0.1f);
  ExpectColor(dragon->Dragon->color, Color::Lerp(kGrey, red, 0.5f));
  Frames(1, 0.1f);
  Frames(1, 0.1f);
  ExpectColor(dragon->Dragon->color, kGrey);
  EXPECT_EQ(dragon->CurrentKoefHitReaction, 0);
}

TEST_F(VisualEnemyDragonTest, OverlaysShowExactlyWhileTheirEffectIsOn) {
  struct Case {
    float gum, shiner, aced;
    bool armor, patch, poison;
  };
  const Case cases[] = {
      {0, -1, -1, false, false, false},
      {25, -1, -1, true, false, false},
      {0, 0.5f, -1, false, true, false},
      {0, 0, 0, false, false, false},  // a timer at exactly 0 has run out
      {0, -1, 2, false, false, true},
      {40, 1, 1, true, true, true},
  };
  AtLevel(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gum + c.shiner * 10 + c.aced * 100);
    enemy->BaseStats.ChanceGum = c.gum;
    enemy->ModifyStats.ChanceGum = c.gum;
    enemy->RemainingTimeShiner = c.shiner;
    enemy->RemainingTimeAced = c.aced;
    Still();
    EXPECT_EQ(dragon->Armor->activeSelf(), c.armor);
    EXPECT_EQ(dragon->Patch->activeSelf(), c.patch);
    EXPECT_EQ(dragon->Aced->activeSelf(), c.poison);
  }
}

TEST_F(VisualEnemyDragonTest, HitShakesTheBodyAwayFromTheHitAndSettles) {
  AtLevel(1);
  dragon->HitReaction(dragon->transform().position() + Vector3(-2, 0, 0), 5, false);
  EXPECT_FLOAT_EQ(dragon->SpeedShift.x, 8);
  EXPECT_FLOAT_EQ(dragon->SpeedShift.y, 0);
  Frames(1, 0.1f);
  const Vector3 shifted = dragon->EnemyBody->transform().localPosition();
  EXPECT_FLOAT_EQ(shifted.x, 8 * 0.1f * 0.75f);
  EXPECT_FLOAT_EQ(shifted.y, 0);
  Frames(60, 0.1f);
  EXPECT_NEAR(dragon->EnemyBody->transform().localPosition().x, 0, 1e-4);
}

TEST_F(VisualEnemyDragonTest, HitExactlyAtTheBodyShakesNothingAndKeepsTheBodyInPlace) {
  AtLevel(1);
  dragon->HitReaction(dragon->transform().position(), 5, false);
  EXPECT_EQ(dragon->SpeedShift, Vector3());
  Frames(3, 0.1f);
  const Vector3 p = dragon->EnemyBody->transform().localPosition();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  EXPECT_EQ(p, Vector3());
  EXPECT_EQ(Requests("CreateFlyOffText").size(), 1u);  // the hit still shows its number
}

TEST_F(VisualEnemyDragonTest, HitTextIsTheTruncatedDamageBiggerSlowerAndGoldWhenCritical) {
  struct Case {
    float damage;
    bool critical;
    const char* text;
    float speed, lifeTime;
    int fontSize;
    Color color;
  };
  const Color gold{1, 0.78f, 0.2f, 1};
  const Case cases[] = {
      {57.8f, true, "57!", 80, 1.4f, 62, gold},
      {57.8f, false, "57", 140, 0.8f, 42, Color::White()},
      {0, false, "0", 140, 0.8f, 42, Color::White()},
      {2.5e6f, false, "2.50M", 140, 0.8f, 42, Color::White()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.critical);
    const VisualEnemyDragon::HitText t = VisualEnemyDragon::HitTextFor(c.damage, c.critical);
    EXPECT_EQ(t.text, c.text);
    EXPECT_EQ(t.color, c.color);
    EXPECT_FLOAT_EQ(t.speed, c.speed);
    EXPECT_FLOAT_EQ(t.lifeTime, c.lifeTime);
    EXPECT_EQ(t.fontSize, c.fontSize);
  }
}

TEST_F(VisualEnemyDragonTest, FollowsTheEnemysHitsAndRestarts) {
  AtLevel(1);
  Still();
  uiRequests.Clear();
  const Vector3 from{-3, 1, 0};
  HitWith(5.9, false, from);
  EXPECT_EQ(dragon->CurrentKoefHitReaction, 1);
  EXPECT_GT(dragon->SpeedShift.x, 0);  // from the left, away to the right
  const auto texts = Requests("CreateFlyOffText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "5");
  EXPECT_GE(texts[0]->position.x, from.x + 0.4f);
  EXPECT_LE(texts[0]->position.x, from.x + 2.4f);
  EXPECT_FLOAT_EQ(texts[0]->position.y, from.y + 0.5f);

  // A level switch restarts the enemy; the dragon rebuilds its look for the new level.
  AtLevel(9);
  EXPECT_TRUE(dragon->Eyes2->activeSelf());
  EXPECT_FALSE(dragon->Eyes1->activeSelf());

  // A kill restarts first, then reports the hit with the hit points that were left.
  uiRequests.Clear();
  const double left = enemy->HitPoints;
  HitWith(1e30);
  const auto kill = Requests("CreateFlyOffText");
  ASSERT_EQ(kill.size(), 1u);
  EXPECT_EQ(kill[0]->text, std::to_string(static_cast<long long>(static_cast<float>(left))));
}

// Beyond the tint: a hit swells the body a little and it settles; a critical hit shakes the
// screen for a few frames and puts the camera back where it rested. With reduced motion
// neither plays, and the tint still does.
TEST_F(VisualEnemyDragonTest, AHitSwellsTheBodyAndACriticalOneShakesTheScreenUnlessMotionIsReduced) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    engine.accessibility.reduceMotion = reduced;
    AtLevel(1);
    Still();
    const Vector3 home = camera->transform().position();
    HitWith(5, true);
    EXPECT_EQ(dragon->CurrentKoefHitReaction, 1);
    Frames(1, 1.0f / 60);
    const float swell = dragon->EnemyBody->transform().localScale().x;
    const Vector3 moved = camera->transform().position();
    if (reduced) {
      EXPECT_EQ(swell, 1);
      EXPECT_EQ(moved, home);
    } else {
      EXPECT_GT(swell, 1.05f);
      EXPECT_NE(moved, home);
    }
    Frames(VisualEnemyDragon::kShakeFrames + 20, 1.0f / 60);
    EXPECT_EQ(camera->transform().position(), home) << "back at rest";
    EXPECT_FLOAT_EQ(dragon->EnemyBody->transform().localScale().x, 1);
  }
  // A plain hit swells but does not shake.
  engine.accessibility.reduceMotion = false;
  const Vector3 home = camera->transform().position();
  HitWith(5, false);
  Frames(2, 1.0f / 60);
  EXPECT_EQ(camera->transform().position(), home);
  EXPECT_EQ(dragon->shakeFramesLeft(), 0);
}

}  // namespace

