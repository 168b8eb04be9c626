// SceneUi: what the host scene's UI builders share: the engine, the UI root, the two UI
// layers and the game objects the panels and the HUD talk to. BuildGameSceneUi builds
// the layers, the UI root's wiring and the HUD; BuildPanels the panels and their templates;
// each lists its parts, built by the files named after them.
#pragma once

class Engine;
class GameObject;
class GameUIScript;
class PlayerController;
class CannonScript;
class EnemyScript;

struct SceneUi {
  Engine& engine;
  GameUIScript& root;
  PlayerController& controller;
  CannonScript& cannon;
  EnemyScript& enemy;
  GameObject* mainLayer = nullptr;   // the HUD and fly-off texts
  GameObject* frontLayer = nullptr;  // every panel, modal window and flying icon
};

// The layers, the UI root's references, the HUD and its dialogs; calls BuildPanels.
void BuildGameSceneUi(SceneUi& ui);

// The upgrade, shop, bank and reward panels and their templates, set on the UI root.
void BuildPanels(SceneUi& ui);
