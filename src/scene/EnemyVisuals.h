// EnemyVisuals: builds one of the two enemy presentations under the enemy object, with
// every part, sprite and shape it draws, and wires it to the enemy, the camera and the UI.
#pragma once

#include <optional>
#include <string_view>

class Engine;
class EnemyScript;

enum class EnemyVisualKind { Dragon, Classic };

// "dragon" or "classic", as the command line names them; nothing for any other word.
std::optional<EnemyVisualKind> EnemyVisualKindFromName(std::string_view name);

// Call while building the scene, after the enemy, its letters, the camera and the UI root
// exist. The visual starts just before the enemy, so it sees the enemy's first restart.
void AddEnemyVisual(Engine& engine, EnemyScript& enemy, EnemyVisualKind kind);
