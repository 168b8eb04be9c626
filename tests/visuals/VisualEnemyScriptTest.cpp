// The classic face: the smile against hit points, the tints, the shell outline, the bruise,
// the magnetic field, the floating damage numbers, the camera shake, and how it follows
// the enemy's restarts and hits.
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "visuals/VisualEnemyScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TextMesh.h"
#include "platform/shapes/VectorShape.h"
#include "platform/ui/TextLabel.h"
#include "visuals/CanvasRenderMode.h"
#include "visuals/FadingDamageNumber.h"
#include "visuals/VisualsFixture.h"

namespace {

// Builds one classic enemy per test and keeps shortcuts to its face and to the shape that draws
// its body. Both pointers stay null when the enemy has no visual, so the first test can report
// that instead of crashing in the constructor.
class VisualEnemyScriptTest : public VisualsFixture {
 protected:
  VisualEnemyScriptTest() {
    Build(EnemyVisualKind::Classic);
    face = enemy->Visual;
    body = face ? face->gameObject().GetComponent<VectorShape>() : nullptr;
  }

  // Game time stands still, so effect timers set by a test keep their value, while work counted in
  // frames, such as the camera shake, still moves on.
  void Still(int frames = 1) { Frames(frames, 0); }

  // Searches the scene afresh on each call. Pointers from an earlier call must not be used once
  // their number has faded out and been removed.
  std::vector<GameObject*> Numbers() {
    std::vector<GameObject*> out;
    for (FadingDamageNumber* n : scene().FindObjectsOfType<FadingDamageNumber>()) out.push_back(&n->gameObject());
    return out;
  }

  static void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6);
    EXPECT_NEAR(actual.g, expected.g, 1e-6);
    EXPECT_NEAR(actual.b, expected.b, 1e-6);
    EXPECT_NEAR(actual.a, expected.a, 1e-6);
  }

  VisualEnemyScript* face = nullptr;
  VectorShape* body = nullptr;
};

// The body's resting colour, to which each tint fades back.
const Color kGrey{0.4f, 0.4f, 0.4f, 1};

TEST_F(VisualEnemyScriptTest, IsTheEnemysVisualAndCarriesTheBodyShape) {
  // These are fatal checks because the lines below dereference both pointers.
  ASSERT_NE(face, nullptr);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(face->Enemy, enemy);
  EXPECT_EQ(face->LetterLeft, enemy->LetterLeft->GetComponent<TextMesh>());
  EXPECT_EQ(face->RefCamera, camera);
  ASSERT_NE(face->Smile, nullptr);
  EXPECT_GE(face->Smile->segments().size(), 2u);
}

TEST_F(VisualEnemyScriptTest, MouthBendsFromSmileToFrownAsHitPointsFall) {
  struct Case {
    double share;
    float controlY;
  };
  const Case cases[] = {{1, -0.12f}, {0.75, -0.06f}, {0.5, 0}, {0.25, 0.06f}, {0, 0.12f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.share);
    SetHpShare(c.share);
    Still();
    const std::vector<QuadraticSegment>& s = face->Smile->segments();
    ASSERT_GE(s.size(), 2u);
    EXPECT_EQ(s[0].start, Vector3(-0.22f, 0, 0));
    EXPECT_EQ(s[0].end, Vector3(0.22f, 0, 0));
    EXPECT_NEAR(s[0].control.x, 0, 1e-7);
    EXPECT_NEAR(s[0].control.y, c.controlY, 1e-6);
    // The second segment is folded into one point and draws nothing.
    for (const Vector3& p : {s[1].start, s[1].control, s[1].end}) EXPECT_EQ(p, Vector3(0.22f, 0, 0));
  }
}

TEST_F(VisualEnemyScriptTest, MouthIsRedrawnOnlyWhenHitPointsChange) {
  // The first frame lets any pending drawing happen before the revision is noted. The five that
  // follow pass no time, so the hit points cannot regenerate and cause a redraw.
  Still();
  const std::uint64_t drawn = face->Smile->revision();
  Still(5);
  EXPECT_EQ(face->Smile->revision(), drawn);
  SetHpShare(0.4);
  Still();
  EXPECT_GT(face->Smile->revision(), drawn);
}

TEST_F(VisualEnemyScriptTest, PoisonKeepsTheBodyGreenUntilItEndsThenFadesToGreyOverASecond) {
  enemy->RemainingTimeAced = 0.5f;
  // We read the effect before the enemy counts it down: 0.5, 0.25, 0, -0.25, ...
  const float strength[] = {1, 1, 1, 0.75f, 0.5f, 0.25f, 0, 0};
  // Red and blue equal the resting grey's 0.4, so only the green channel moves. At strength 0.75
  // it is 0.4 + 0.3 * 0.75 = 0.625.
  const Color green{0.4f, 0.7f, 0.4f, 1};
  for (float k : strength) {
    SCOPED_TRACE(k);
    Frames(1, 0.25f);
    ExpectColor(body->fillColor(), {0.4f, 0.4f + (green.g - 0.4f) * k, 0.4f, 1});
  }
}

// The tint is drawn before it is faded, so the first frame shows it in full. After 0.1 s half is
// left: green and blue stand at 0.3, midway between 0.2 and the resting 0.4. The next step brings
// it to zero.
TEST_F(VisualEnemyScriptTest, HitTintsTheBodyDarkRedAndFades) {
  face->HitReaction({}, 1, false);
  Frames(1, 0.1f);
  ExpectColor(body->fillColor(), {0.4f, 0.2f, 0.2f, 1});
  Frames(1, 0.1f);
  ExpectColor(body->fillColor(), {0.4f, 0.3f, 0.3f, 1});
  Frames(2, 0.1f);
  ExpectColor(body->fillColor(), kGrey);
}

// With a shell, the width after spikes is 0.1 times the seconds since they ended, capped at one
// second: -0.25 gives 0.025, and -5 gives the full 0.1.
TEST_F(VisualEnemyScriptTest, ShellOutlineFollowsTheGumChanceAndGrowsBackAfterSpikes) {
  struct Case {
    float gum;       // the modified shell chance
    float spikes;    // RemainingTimeUnGum
    float width;
  };
  const Case cases[] = {
      {0, -1, 0},        // no shell at all
      {30, -1, 0.1f},    // a shell, no spikes for a long time
      {30, -5, 0.1f},
      {30, -0.25f, 0.025f},  // spikes just ended: the shell grows back
      {30, -0.75f, 0.075f},
      {0, 2, 0},         // spikes active: the enemy reads its shell chance as 0
      {0, -0.5f, 0},     // no shell to grow back
  };
  for (const Case& c : cases) {
    // Packs both inputs into one number that differs for each row: 30 and -0.25 give 5.
    SCOPED_TRACE(c.gum + c.spikes * 100);
    enemy->BaseStats.ChanceGum = c.gum;
    enemy->ModifyStats.ChanceGum = c.gum;
    enemy->RemainingTimeUnGum = c.spikes;
    Still();
    EXPECT_NEAR(body->outlineWidth(), c.width, 1e-6);
    EXPECT_EQ(body->outlineColor(), Color::Black());
  }
}

TEST_F(VisualEnemyScriptTest, SpikesTakeTheShellAwayAndItReturnsOverTheSecondAfter) {
  enemy->BaseStats.ChanceGum = 30;
  enemy->ModifyStats.ChanceGum = 30;
  Still();
  ASSERT_NEAR(body->outlineWidth(), 0.1, 1e-6);
  enemy->RemainingTimeUnGum = 0.4f;
  // The enemy zeroes its shell chance in its own step, after ours: one frame late.
  const float widths[] = {0.1f, 0, 0.04f, 0.08f, 0.1f, 0.1f};
  // The timer is read as 0.4, 0, -0.4, -0.8, -1.2 and so on. The first frame still sees a chance
  // of 30 and draws the full outline, the second draws none, and then it regrows through 0.04 and
  // 0.08 to its cap.
  for (float w : widths) {
    SCOPED_TRACE(w);
    Frames(1, 0.4f);
    EXPECT_NEAR(body->outlineWidth(), w, 1e-6);
  }
}

// The bruise is opaque while the timer is at or above 0 and fades over the second below it. At
// -0.5 the opacity is 0.5 and the left eye's size 1 - 0.25 * 0.5 = 0.875, while the right eye must
// not change.
TEST_F(VisualEnemyScriptTest, BruiseShowsPurpleAndShrinksTheLeftEye) {
  struct Case {
    float shiner;
    float opacity;
  };
  const Case cases[] = {{-5, 0}, {-1, 0}, {-0.5f, 0.5f}, {0, 1}, {3, 1}};
  // At rest the two eyes are alike.
  Still();
  EXPECT_FLOAT_EQ(face->LetterLeft->characterSize, face->LetterRight->characterSize);
  EXPECT_EQ(face->LetterLeft->transform().localScale(), face->LetterRight->transform().localScale());
  const float rightEye = face->LetterRight->characterSize;
  EXPECT_FLOAT_EQ(rightEye, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shiner);
    enemy->RemainingTimeShiner = c.shiner;
    Still();
    ExpectColor(face->Shiner->fillColor(), {0.5f, 0, 0.5f, c.opacity});
    EXPECT_FLOAT_EQ(face->LetterLeft->characterSize, 1 - 0.25f * c.opacity);
    EXPECT_FLOAT_EQ(face->LetterRight->characterSize, rightEye);
  }
  EXPECT_FLOAT_EQ(face->LetterLeft->characterSize, 0.75f);
}

TEST_F(VisualEnemyScriptTest, MagneticFieldFollowsTheBaseMissChanceNotTheModifiedOne) {
  struct Case {
    float base, modified;
    bool shown;
  };
  // The last two rows tell the sources apart: a base chance of 10 shows the field even with the
  // modified one at 0, and a modified 40 alone does not.
  const Case cases[] = {{0, 0, false}, {10, 10, true}, {10, 0, true}, {0, 40, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base * 100 + c.modified);
    enemy->BaseStats.ChanceMiss = c.base;
    enemy->ModifyStats.ChanceMiss = c.modified;
    Still();
    EXPECT_EQ(face->MagneticField->activeSelf(), c.shown);
  }
}

TEST_F(VisualEnemyScriptTest, CriticalHitShowsABoldDarkRedNumberAndShakesTheCameraForNineFrames) {
  ASSERT_NE(face->RefCanvas, nullptr);
  EXPECT_EQ(face->RefCanvas->renderMode, CanvasRenderMode::Mode::ScreenSpace);
  // The hit is placed far from the enemy so that a number placed by it would miss the offsets
  // checked below. The damage is cut, not rounded: 99.9 reads 99.
  face->HitReaction({100, 100, 0}, 99.9f, true);

  const std::vector<GameObject*> numbers = Numbers();
  ASSERT_EQ(numbers.size(), 1u);
  const TextLabel* label = numbers[0]->GetComponent<TextLabel>();
  EXPECT_EQ(label->text, "99");
  EXPECT_TRUE(label->bold);
  EXPECT_EQ(label->fontSize, 50);
  EXPECT_EQ(label->color, Color(0.7f, 0, 0, 1));
  // On the front layer, by the enemy (the hit's own position plays no part).
  EXPECT_EQ(numbers[0]->transform().parent(), &ui->CanvasFrontRef->transform());
  // Measured before any frame runs, because the number rises as time passes.
  const Vector3 offset = numbers[0]->transform().position() - enemy->transform().position();
  EXPECT_GE(offset.x, -1);
  EXPECT_LE(offset.x, 1);
  EXPECT_GE(offset.y, 1);
  EXPECT_LE(offset.y, 1.3f);

  // Frame by frame: rest, right, rest, left, ... and home at the end.
  const float xs[] = {0.1f, 0, -0.1f, 0, 0.1f, 0, -0.1f, 0, 0, 0};
  EXPECT_EQ(camera->transform().position(), Vector3(0, 0, -10));
  // The canvas changes mode within the hit itself, while the camera first moves on the next frame.
  EXPECT_EQ(face->RefCanvas->renderMode, CanvasRenderMode::Mode::WorldSpace);
  for (float x : xs) {
    Still();
    EXPECT_EQ(camera->transform().position(), Vector3(x, 0, -10));
  }
  EXPECT_EQ(face->RefCanvas->renderMode, CanvasRenderMode::Mode::WorldSpace);  // it stays so
}

TEST_F(VisualEnemyScriptTest, NormalHitKeepsTheTemplatesStyleAndDoesNotShake) {
  // Compared with the template's own fields, so restyling the template does not break this test.
  const TextLabel* style = face->HitReactionText->GetComponent<TextLabel>();
  face->HitReaction({}, 99.9f, false);
  const std::vector<GameObject*> numbers = Numbers();
  ASSERT_EQ(numbers.size(), 1u);
  const TextLabel* label = numbers[0]->GetComponent<TextLabel>();
  EXPECT_EQ(label->text, "99");
  EXPECT_EQ(label->bold, style->bold);
  EXPECT_EQ(label->fontSize, style->fontSize);
  EXPECT_EQ(label->color, style->color);
  EXPECT_EQ(face->RefCanvas->renderMode, CanvasRenderMode::Mode::ScreenSpace);
  // Three frames matter: a shake would then be at x -0.1, whereas after two or four it would be
  // passing through rest.
  Still(3);
  EXPECT_EQ(camera->transform().position(), Vector3(0, 0, -10));
}

TEST_F(VisualEnemyScriptTest, OverlappingShakesRunSideBySideAndEndAtHome) {
  face->HitReaction({}, 5, true);
  Still(2);
  face->HitReaction({}, 5, true);
  // Twelve frames outlast both shakes: the first has seven of its nine left, the second all nine.
  Still(12);
  EXPECT_EQ(camera->transform().position(), Vector3(0, 0, -10));
}

TEST_F(VisualEnemyScriptTest, DamageNumbersRiseFadeAndGoAway) {
  face->HitReaction({}, 12, false);
  // Valid only while the number lives, so the last check asks the scene again instead of using
  // this pointer.
  GameObject* number = Numbers().at(0);
  const float startY = number->transform().position().y;
  Frames(1, 0.4f);
  EXPECT_GT(number->transform().position().y, startY);
  EXPECT_LT(number->GetComponent<TextLabel>()->color.a, 1);
  Frames(3, 0.4f);
  EXPECT_TRUE(Numbers().empty());
}

TEST_F(VisualEnemyScriptTest, EyesShowTheLevelInFrontOfTheBodyAndFollowRestarts) {
  for (TextMesh* eye : {face->LetterLeft, face->LetterRight}) {
    EXPECT_EQ(eye->text, "1");
    EXPECT_EQ(eye->sortingOrder, 1);
    EXPECT_GT(eye->sortingOrder, body->sortingOrder);
  }
  // The level switch restarts the enemy, and that restart must rewrite both eyes.
  AtLevel(12);
  EXPECT_EQ(face->LetterLeft->text, "12");
  EXPECT_EQ(face->LetterRight->text, "12");
}

TEST_F(VisualEnemyScriptTest, FollowsTheEnemysHitsAndKills) {
  HitWith(7.5);
  EXPECT_EQ(face->CurrentKoefHitReaction, 1);
  ASSERT_EQ(Numbers().size(), 1u);
  EXPECT_EQ(Numbers()[0]->GetComponent<TextLabel>()->text, "7");

  // A kill at level 3: the restart refreshes the eyes, then the hit shows what was left.
  AtLevel(3);
  // Read before the hit, since the kill refills the hit points.
  const double left = enemy->HitPoints;
  // Emptied so that the "3" found afterwards can only have been written by the restart.
  face->LetterLeft->text.clear();
  HitWith(1e30, true);
  EXPECT_EQ(face->LetterLeft->text, "3");
  std::vector<std::string> texts;
  for (GameObject* n : Numbers()) texts.push_back(n->GetComponent<TextLabel>()->text);
  // The number from the first hit may still be in the list, so the newest is taken from the end.
  // The expected text goes through float as the damage does, because large values round there:
  // 16777217 becomes 16777216.
  EXPECT_EQ(texts.back(), std::to_string(static_cast<long long>(static_cast<float>(left))));
}

}  // namespace
