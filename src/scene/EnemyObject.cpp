// The enemy's object, its letters and its look.
#include "scene/EnemyObject.h"

#include "combat/EnemyScript.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TextMesh.h"
#include "scene/EnemyVisuals.h"
#include "scene/GameScene.h"
#include "scene/WorldBuilder.h"
#include "ui/layout/RelativeSizer.h"

// Builds the enemy and fills in parts.enemy. The look is added last, when the script already has
// both of its letters.
void BuildEnemy(WorldBuilder& b, const GameSceneSettings& settings, GameSceneParts& parts) {
  Engine& engine = b.engine;
  Scene& scene = b.scene;

  // The enemy, fitted to the screen by its sizer at every restart.
  GameObject& enemy = b.Sprite("Enemy", "Images/Dragon/Body", {2.2f, 0.5f, 0}, {1, 1, 0}, 5);
  auto& enemyCollider = enemy.AddComponent<Collider>();
  enemyCollider.radius = 0.45f;
  // Taps are refused here, and the contact mask names projectiles alone, so shots are what this
  // body is meant to meet.
  enemyCollider.acceptsTaps = false;
  enemyCollider.layerBits = kLayerEnemy;
  enemyCollider.contactMask = kLayerProjectile;
  auto& sizer = enemy.AddComponent<RelativeSizer>();
  // These are fractions of the screen, not world units. The sizer's fit replaces the position and
  // the 1 by 1 size given to the sprite above.
  sizer.RelWidth = 0.5f;
  sizer.RelHeight = 0.3f;
  sizer.RelPosition = {0.7f, 0.55f};
  parts.enemy = &enemy.AddComponent<EnemyScript>();
  GameObject& letterLeft = scene.CreateObject("LetterLeft", &enemy.transform());
  // The letters sit 0.18 to either side of the centre, as children, so they follow the enemy when
  // the sizer moves it.
  letterLeft.transform().SetLocalPosition({-0.18f, 0.1f, -0.1f});
  letterLeft.AddComponent<TextMesh>();
  GameObject& letterRight = scene.CreateObject("LetterRight", &enemy.transform());
  letterRight.transform().SetLocalPosition({0.18f, 0.1f, -0.1f});
  letterRight.AddComponent<TextMesh>();
  parts.enemy->LetterLeft = &letterLeft;
  parts.enemy->LetterRight = &letterRight;
  AddEnemyVisual(engine, *parts.enemy, settings.enemyVisual);
}
