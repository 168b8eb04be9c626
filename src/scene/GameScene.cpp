// The game's scene, a step at a time: the camera, the services, the UI root, the enemy,
// the cannon and the mini-cannons, the controller and the purchase handler, then the user
// interface over them, the store's buttons, the combat sounds and the service kit.
#include "scene/GameScene.h"

#include <algorithm>
#include <array>
#include <string>

#include "analytics/AnalyticsSystem.h"
#include "combat/CannonScript.h"
#include "core/PlayerController.h"
#include "kit/KitWorldRunner.h"
#include "localisation/Translator.h"
#include "monetisation/ABTestingSystem.h"
#include "monetisation/PurshaseSource.h"
#include "monetisation/ProductCatalogue.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/sdk/PurchaseSdk.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui/DisplaySettings.h"
#include "ui/GameUIScript.h"
#include "ui/UISaveNotices.h"
#include "ui/WelcomeBackScript.h"
#include "scene/CannonObjects.h"
#include "scene/CombatSounds.h"
#include "scene/CoolingAidsUi.h"
#include "scene/EnemyObject.h"
#include "scene/SceneUi.h"
#include "scene/StoreButtons.h"
#include "scene/WorldBuilder.h"
#include "ui/layout/WorldFrameFitter.h"

namespace {

// Start order: the translator loads its table before anything shows a text, the
// services exist before anyone reports to them, and the controller starts (and loads the
// save) before the enemy, the cannon and the purchase handler.
constexpr int kOrderTranslator = -400;
constexpr int kOrderServices = -300;
constexpr int kOrderUi = -200;
constexpr int kOrderController = -100;
constexpr int kOrderPurchases = -90;

// The camera the world is seen through.
void BuildCamera(Engine& engine, GameSceneParts& parts) {
  Scene& scene = engine.scene();
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  parts.camera = &cameraObject.AddComponent<Camera>();
  parts.camera->orthographicSize = 10;
  engine.SetMainCamera(parts.camera);
}

// The translator and the services.
void BuildServices(Scene& scene) {
  GameObject& translator = scene.CreateObject("Translator");
  translator.AddComponent<Translator>().executionOrder = kOrderTranslator;
  GameObject& services = scene.CreateObject("Services");
  services.AddComponent<AnalyticsSystem>().executionOrder = kOrderServices;
  services.AddComponent<ABTestingSystem>().executionOrder = kOrderServices;
}

// The user interface root and the components on it.
void BuildUiRoot(Scene& scene, const GameSceneSettings& settings, GameSceneParts& parts) {
  GameObject& uiRoot = scene.CreateObject("GameUI");
  parts.ui = &uiRoot.AddComponent<GameUIScript>();
  parts.ui->executionOrder = kOrderUi;
  if (settings.saveNotices) parts.saveNotices = &uiRoot.AddComponent<UISaveNotices>();
  // The player's text size, contrast and motion, from the save, before anything is drawn.
  uiRoot.AddComponent<DisplaySettings>().executionOrder = kOrderUi;
  // Tells the player what the bank collected while they were away.
  uiRoot.AddComponent<WelcomeBackScript>();
}

// The world keeps its design frame in view on any screen; the cannon and the mini-
// cannons stand on the ground, at the bottom left whatever the screen's shape.
void FitWorldFrame(GameSceneParts& parts, const std::array<GameObject*, 5>& miniObjects) {
  auto& frame = parts.camera->gameObject().AddComponent<WorldFrameFitter>();
  frame.CameraRef = parts.camera;
  frame.Grounded = {&parts.cannon->gameObject(), miniObjects[0], miniObjects[1], miniObjects[2], miniObjects[3],
                    miniObjects[4]};
}

// The controller: references to its objects and labels.
void BuildController(Scene& scene, const GameSceneSettings& settings, GameSceneParts& parts,
                     const std::array<GameObject*, 5>& miniObjects) {
  GameObject& controllerObject = scene.CreateObject("PlayerController");
  parts.controller = &controllerObject.AddComponent<PlayerController>();
  PlayerController& pc = *parts.controller;
  pc.executionOrder = kOrderController;
  pc.MiniCannon1 = miniObjects[0];
  pc.MiniCannon2 = miniObjects[1];
  pc.MiniCannon3 = miniObjects[2];
  pc.MiniCannon4 = miniObjects[3];
  pc.MiniCannonFromAds = miniObjects[4];
  pc.AdAppKey = settings.adAppKey;
}

// The purchase handler: it applies what the store reports once the save is loaded.
void BuildPurchaseHandler(Scene& scene, const GameSceneSettings& settings, GameSceneParts& parts) {
  GameObject& purchases = scene.CreateObject("PurshaseSource");
  parts.purchases = &purchases.AddComponent<PurshaseSource>();
  parts.purchases->executionOrder = kOrderPurchases;
  if (settings.purchases) settings.purchases->Initialize(*parts.purchases);
}

// The main panel fires wherever it is pressed; the focus ring and a keyboard press go to
// the cannon itself, which is what a player means by it.
void AimFireAtCannon(Engine& engine, const GameSceneParts& parts) {
  if (Accessible* fire = parts.ui->PanelMainUIRef->gameObject().GetComponent<Accessible>()) {
    Engine* owner = &engine;
    const GameSceneParts shown = parts;
    fire->area = [owner, shown](Rect& out) {
      float x = 0, y = 0;
      if (!CannonScreenPoint(*owner, shown, x, y)) return false;
      const float side = 0.22f * static_cast<float>(std::min(owner->screen.width, owner->screen.height));
      out = {x - side / 2, y - side / 2, side, side};
      return true;
    };
  }
}

// The shot and hit sounds.
void BuildCombatSounds(Scene& scene, const GameSceneParts& parts) {
  GameObject& sounds = scene.CreateObject("CombatSounds");
  auto& combatSounds = sounds.AddComponent<CombatSounds>();
  combatSounds.Cannon = parts.cannon;
  combatSounds.Enemy = parts.enemy;
  combatSounds.ShotSound = &sounds.AddComponent<AudioSource>();
  combatSounds.ShotSound->clip = "Audio/Shot";
  combatSounds.ShotSound->volume = 0.6f;
  combatSounds.HitSound = &sounds.AddComponent<AudioSource>();
  combatSounds.HitSound->clip = "Audio/Hit";
  combatSounds.HitSound->volume = 0.5f;
}

}  // namespace

GameSceneParts BuildGameScene(Engine& engine, const GameSceneSettings& settings) {
  Scene& scene = engine.scene();
  WorldBuilder b{engine, scene};
  GameSceneParts parts;
  engine.application.identifier = kGameAppIdentifier;

  BuildCamera(engine, parts);
  BuildServices(scene);
  BuildUiRoot(scene, settings, parts);
  BuildEnemy(b, settings, parts);
  BuildCannon(b, parts);
  const std::array<GameObject*, 5> miniObjects = BuildMiniCannons(b);
  FitWorldFrame(parts, miniObjects);
  BuildController(scene, settings, parts, miniObjects);
  BuildPurchaseHandler(scene, settings, parts);

  // The user interface: layers, HUD, panels and dialogs, then the cooling aids and the
  // controller's labels in free spots of the HUD.
  SceneUi ui{engine, *parts.ui, *parts.controller, *parts.cannon, *parts.enemy};
  BuildGameSceneUi(ui);
  BuildCoolingAidsAndLabels(engine, ui, parts);
  AimFireAtCannon(engine, parts);
  if (settings.purchases) BindStoreButtons(scene, *settings.purchases);
  BuildCombatSounds(scene, parts);

  // The service kit's world, run in the engine's update and late-update phases.
  parts.kit = &kit::InstallKit(engine);
  return parts;
}

bool CannonScreenPoint(Engine& engine, const GameSceneParts& parts, float& x, float& y) {
  if (!parts.cannon || !parts.camera) return false;
  const Vector3 at = parts.camera->WorldToScreenPoint(engine.screen, parts.cannon->transform().position());
  x = at.x;
  y = at.y;
  return true;
}
