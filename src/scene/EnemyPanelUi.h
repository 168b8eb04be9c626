// EnemyPanelUi: the enemy panel ("EnemyPanel" with its UIEnemyScript) under the HUD's top
// band: the level buttons, the worth and the income, the enemy's stats and level, and the
// hit-point bar that follows the enemy in the world on the main layer; the enemy's sizer
// keeps the enemy below the level readout. Needs the HUD's safe area and the layers.
#pragma once

class Transform;
class UIEnemyScript;
struct SceneUi;
struct UiBuilder;

UIEnemyScript& BuildEnemyPanel(UiBuilder& b, SceneUi& ui, Transform* hudT);
