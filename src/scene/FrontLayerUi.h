// FrontLayerUi: what the front layer holds besides the panels: its safe area
// ("SafeAreaFront"), the dim behind an open panel, and the tutorial hands that point at
// the navigation's buttons and the next-level button. Needs the navigation bar and the
// enemy panel built.
#pragma once

class GameObject;
class GameUIScript;
class UIEnemyScript;
class UIPlayerScript;
struct UiBuilder;

void BuildFrontLayer(UiBuilder& b, GameUIScript& root, GameObject& front, UIPlayerScript& hud,
                     UIEnemyScript& enemyPanel);
