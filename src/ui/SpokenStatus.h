// SpokenStatus: the HUD's numbers as one line a screen reader can say (money, crystals,
// AdsCoin, the level the HUD shows (the dragon's) and the cannon's heat), in the player's
// language. A front
// end with a live region says it again only when it changes, and not too often.
#pragma once

#include <string>

class CannonScript;
class EnemyScript;
class PlayerController;

// The heat is said in tens of percent of the cannon's maximum, so it does not change with
// every shot.
std::string SpokenStatus(const PlayerController& player, const CannonScript* cannon, const EnemyScript* enemy);
