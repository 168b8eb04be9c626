// CannonObjects: the cannon in the world ("Cannon": a tap on it fires) with its muzzle,
// smoke and the seven projectile templates it shoots, and the five mini-cannons (four
// bought with money, the golden one of the AdsCoin perk), each hidden until the controller
// activates it. The cannon is set in the scene's parts; the mini-cannons are returned in
// their order, for the controller and the world's frame.
#pragma once

#include <array>

class GameObject;
struct GameSceneParts;
struct WorldBuilder;

void BuildCannon(WorldBuilder& b, GameSceneParts& parts);

std::array<GameObject*, 5> BuildMiniCannons(WorldBuilder& b);
