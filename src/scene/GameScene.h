// GameScene: builds the game's scene for any front end: every object, template, label and
// wiring the game expects, with the component values set as the designers chose them,
// and the start order the controller needs (its start step before the enemy's).
#pragma once

#include <string>

#include "scene/EnemyVisuals.h"

class Engine;
class PlayerController;
class CannonScript;
class EnemyScript;
class Camera;
class GameUIScript;
class PurshaseSource;
class PurchaseSdk;
class UISaveNotices;
namespace kit {
class KitWorldRunner;
}

struct GameSceneSettings {
  std::string adAppKey = "7e1fa02c";
  // The in-app purchase framework the purchase handler reports from; none by default. It
  // restores owned products at the first frame boundary.
  PurchaseSdk* purchases = nullptr;
  EnemyVisualKind enemyVisual = EnemyVisualKind::Dragon;
  // Tell the player about the save in windows over the game (a restore, a save that
  // fails). A run with no one watching reports in its summary instead.
  bool saveNotices = true;
};

// The parts a front end or a test drives directly.
struct GameSceneParts {
  PlayerController* controller = nullptr;
  CannonScript* cannon = nullptr;
  EnemyScript* enemy = nullptr;
  Camera* camera = nullptr;
  GameUIScript* ui = nullptr;
  PurshaseSource* purchases = nullptr;
  kit::KitWorldRunner* kit = nullptr;
  UISaveNotices* saveNotices = nullptr;  // null when the settings asked for none
};

// Builds the scene into the engine's empty scene. It does not load it: the caller sets
// up the platform (screen, language) and then calls engine.scene().Load().
GameSceneParts BuildGameScene(Engine& engine, const GameSceneSettings& settings = {});

// Where the camera shows the cannon on the screen, in pixels; false without a cannon or
// camera. A press there reaches the cannon as a finger's tap would.
bool CannonScreenPoint(Engine& engine, const GameSceneParts& parts, float& x, float& y);
