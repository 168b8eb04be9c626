// The enemy presentations dressed onto the whole game scene: the dragon sees the enemy's
// first restart, its debris falls under the player controller and goes away, and the
// classic face drives the real camera and UI root.
#include "scene/EnemyVisuals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "combat/EnemyScript.h"
#include "combat/FlyWithGravity.h"
#include "core/PlayerController.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/desktop/render/CairoFonts.h"
#include "platform/render/Text.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIDrawList.h"
#include "scene/GameScene.h"
#include "support/EngineFixture.h"
#include "ui/GameUIScript.h"
#include "ui/layout/RelativeSizer.h"
#include "ui/UiGame.h"
#include "visuals/CanvasRenderMode.h"
#include "visuals/FadingDamageNumber.h"
#include "visuals/VisualEnemyDragon.h"
#include "visuals/VisualEnemyScript.h"

namespace {

// Joins the gtest fixture to the engine fixture, whose engine, scene and frame stepping the tests
// use. A test must call Play before it touches parts.
struct EnemyVisualsTest : ::testing::Test, EngineFixture {
  // Builds the whole game with the chosen enemy presentation. Asset root, language and screen size
  // are set before BuildGameScene, and the frame after Load lets the scene run once, so tests look
  // at an enemy already in play.
  void Play(EnemyVisualKind kind) {
    engine.resources.SetRoot(OVERHEAT_SOURCE_DIR "/assets");
    engine.application.systemLanguage = "en";
    engine.screen.Resize(720, 1280);
    GameSceneSettings settings;
    settings.enemyVisual = kind;
    parts = BuildGameScene(engine, settings);
    scene().Load();
    Frames(1);
  }
  // Filled by Play; the tests reach the enemy, controller, camera and UI root through it.
  GameSceneParts parts;
};

// Matching is exact and case-sensitive: "Classic" gives nullopt just as an empty name does, so a
// mistyped option is not silently taken for a kind.
TEST(EnemyVisualKind, NamesOnTheCommandLine) {
  EXPECT_EQ(EnemyVisualKindFromName("dragon"), EnemyVisualKind::Dragon);
  EXPECT_EQ(EnemyVisualKindFromName("classic"), EnemyVisualKind::Classic);
  EXPECT_EQ(EnemyVisualKindFromName("Classic"), std::nullopt);
  EXPECT_EQ(EnemyVisualKindFromName(""), std::nullopt);
}

TEST_F(EnemyVisualsTest, DragonSeesTheFirstRestartAndDrawsInsteadOfTheEnemysOwnSprite) {
  Play(EnemyVisualKind::Dragon);
  auto* dragon = parts.enemy->gameObject().GetComponentInChildren<VisualEnemyDragon>(true);
  ASSERT_NE(dragon, nullptr);
  EXPECT_EQ(parts.enemy->Visual, nullptr);  // that field is the classic face's
  // With the enemy's own renderer left on, its sprite would be drawn along with the dragon's body.
  EXPECT_FALSE(parts.enemy->gameObject().GetComponent<SpriteRenderer>()->enabled());
  EXPECT_EQ(dragon->Dragon->sprite, "Images/Dragon/Body");
  EXPECT_TRUE(dragon->Eyes1->activeSelf());
  EXPECT_FLOAT_EQ(parts.enemy->gameObject().GetComponent<RelativeSizer>()->RelWidth, 0.14f);
  // The breakable-part record must point at the same object the dragon shows, or the wrong piece
  // would break off.
  EXPECT_EQ(dragon->DBigHorn.Obj, dragon->BigHorn);
}

TEST_F(EnemyVisualsTest, DragonDebrisFallsUnderThePlayerControllerAndIsGoneAfterItsLifetime) {
  Play(EnemyVisualKind::Dragon);
  auto* dragon = parts.enemy->gameObject().GetComponentInChildren<VisualEnemyDragon>(true);
  EnemyScript& enemy = *parts.enemy;
  enemy.Lvl = 12;
  enemy.Restart(12);
  Frames(40);
  ASSERT_TRUE(dragon->BigHorn->activeSelf());
  // 70% of the hit points lies below the horn's 0.8 mark and above the wing's 0.6, so exactly one
  // piece breaks off: with 1000 points at full health, 700 is under 800 but over 600.
  enemy.HitPoints = enemy.MaxHitPoints * 0.7;  // the horn (0.8) and one big wing (0.6) hold
  Frames(1);
  std::vector<FlyWithGravity*> debris = scene().FindObjectsOfType<FlyWithGravity>();
  ASSERT_EQ(debris.size(), 1u);
  EXPECT_EQ(debris[0]->gameObject().name, "BigHorn");
  // Hanging under the controller, the piece is no longer part of the enemy's own hierarchy.
  EXPECT_EQ(debris[0]->transform().parent(), &parts.controller->transform());
  // 185 frames: three seconds at 60 frames a second, plus five to spare.
  Frames(3 * 60 + 5);
  EXPECT_TRUE(scene().FindObjectsOfType<FlyWithGravity>().empty());
}

TEST_F(EnemyVisualsTest, ClassicFaceShowsTheLevelAndShakesTheMainCamera) {
  Play(EnemyVisualKind::Classic);
  VisualEnemyScript* face = parts.enemy->Visual;
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(parts.enemy->LetterLeft->GetComponent<TextMesh>()->text, "1");
  EXPECT_EQ(face->RefCamera, parts.camera);
  ASSERT_NE(face->RefCanvas, nullptr);
  // The canvas and the UI root are different components, so their owning objects are compared.
  EXPECT_EQ(&face->RefCanvas->gameObject(), &parts.ui->gameObject());
  // The shake offsets the camera by 0.1 on the next frame and must be back at exactly 0 by the
  // tenth.
  face->HitReaction({}, 40, true);
  Frames(1);
  EXPECT_FLOAT_EQ(parts.camera->transform().position().x, 0.1f);
  Frames(9);
  EXPECT_FLOAT_EQ(parts.camera->transform().position().x, 0);
}

// Played through the screen: taps on the cannon hit the classic face, and each hit's
// number is drawn on the front layer by the face, inside the screen; the two eyes rest
// at one size, and the bruise shrinks the left one only.
TEST(ClassicFace, TappedHitsShowTheirNumbersAndTheEyesMatchAtRest) {
  UiGame g({}, "en", false, EnemyVisualKind::Classic);
  EnemyScript& enemy = g.enemy();
  const TextMesh* left = enemy.LetterLeft->GetComponent<TextMesh>();
  const TextMesh* right = enemy.LetterRight->GetComponent<TextMesh>();
  // Drawn size is character size times world scale, so the product is compared and the letters may
  // differ in either factor.
  EXPECT_FLOAT_EQ(left->characterSize * enemy.LetterLeft->transform().lossyScale().y,
                  right->characterSize * enemy.LetterRight->transform().lossyScale().y);

  RectTransform* number = nullptr;
  // At most 20 taps, 0.3 seconds apart, about six seconds of play; it stops at the first number
  // found. The cannon's screen position is worked out afresh for each tap.
  for (int tap = 0; tap < 20 && !number; ++tap) {
    const Vector3 at = g.parts().camera->WorldToScreenPoint(g.engine().screen, g.cannon().transform().position());
    g.TapAt(at.x, at.y);
    g.Seconds(0.3);
    for (FadingDamageNumber* n : g.scene().FindObjectsOfType<FadingDamageNumber>())
      number = RectTransform::Of(n->gameObject());
  }
  ASSERT_NE(number, nullptr) << "no hit showed a number";
  // The rectangle and layer are read only after a layout pass, which places the newly made number.
  LayoutUI(g.engine());
  ASSERT_TRUE(number->placed());
  EXPECT_EQ(&number->layer()->gameObject(), g.ui().CanvasFrontRef);
  const Rect& r = number->screenRect();
  // Only the centre has to be inside the screen; the edges of a wide number may cross it.
  EXPECT_GT(r.centerX(), 0);
  EXPECT_LT(r.centerX(), static_cast<float>(g.engine().screen.width));
  EXPECT_GT(r.centerY(), 0);
  EXPECT_LT(r.centerY(), static_cast<float>(g.engine().screen.height));
  UIDrawList drawn;
  drawn.Build(g.engine());
  bool shown = false;
  // The kind is checked before the label is read, and empty text does not count as shown.
  for (const UIDrawItem& item : drawn.items())
    shown = shown || (item.element == number && item.kind == UIDrawItem::Kind::Label && !item.label->displayText().empty());
  EXPECT_TRUE(shown) << "the number is in what the UI draws";

  // Two seconds of bruise outlast the single frame, so the left eye is seen still shrunk to three
  // quarters of the right.
  enemy.RemainingTimeShiner = 2;
  g.Frames(1);
  EXPECT_FLOAT_EQ(left->characterSize, 0.75f * right->characterSize);
}

// The eyes as the desktop draws them (DejaVu Sans): from level 10 on, two full-size
// numbers would run together ("2020") and three would spill over the face; each eye keeps
// to its half of the face instead, up to the last level, and stays large enough to read.
TEST(ClassicFace, TheEyesStayTwoReadableNumbersInsideTheFaceUpToTheLastLevel) {
  std::string error;
  const std::unique_ptr<CairoFonts> fonts = CairoFonts::Load(CairoFonts::DefaultDirectory(), &error);
  ASSERT_NE(fonts, nullptr) << error;
  UiGame g({}, "en", false, EnemyVisualKind::Classic);
  EnemyScript& enemy = g.enemy();
  const GameObject& face = enemy.Visual->gameObject();
  const float perPixel = g.parts().camera->WorldPerPixel(g.engine().screen);
  for (int level : {1, 9, 10, 20, 99, 100, 150, PlayerController::HighestReachableLvl()}) {
    SCOPED_TRACE(level);
    enemy.Lvl = level;
    enemy.Restart(level);
    g.Seconds(1);  // past the grow-in
    const Vector3 centre = face.transform().position();
    const float radius = 0.5f * face.transform().lossyScale().x;
    struct Box {
      float left, right, bottom, top;
    } eyes[2];
    int i = 0;
    for (GameObject* letter : {enemy.LetterLeft, enemy.LetterRight}) {
      const TextMesh& eye = *letter->GetComponent<TextMesh>();
      ASSERT_EQ(eye.text, std::to_string(level));
      const float scale = letter->transform().lossyScale().x;
      const float w = MeasureLine(*fonts, eye.text, FontFace::Regular, eye.characterSize) * scale;
      const float h = fonts->LineHeight(FontFace::Regular) * eye.characterSize * scale;
      const Vector3 at = letter->transform().position();
      eyes[i++] = {at.x - w / 2, at.x + w / 2, at.y - h / 2, at.y + h / 2};
      EXPECT_GE(h / perPixel, 24) << "pixels high: still readable";
    }
    EXPECT_LT(eyes[0].right, eyes[1].left) << "two numbers, not one";
    for (const Box& b : eyes)
      for (float x : {b.left, b.right})
        for (float y : {b.bottom, b.top})
          EXPECT_LT(std::hypot(x - centre.x, y - centre.y), radius) << "inside the face";
  }
}

}  // namespace
