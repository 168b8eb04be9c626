// EnemyObject: the enemy in the world ("Enemy"): its sprite and contact body, the sizer
// that fits it to the screen at every restart, its two letters, and the look the settings
// choose (EnemyVisuals). Sets the enemy in the scene's parts.
#pragma once

struct GameSceneParts;
struct GameSceneSettings;
struct WorldBuilder;

void BuildEnemy(WorldBuilder& b, const GameSceneSettings& settings, GameSceneParts& parts);
