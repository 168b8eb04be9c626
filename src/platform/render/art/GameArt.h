// GameArt: the game's pictures as recipes, under the sprite paths the scene and the UI
// load. Adding a picture is one Add call in GameArt.cpp.
#pragma once

#include "platform/render/art/ArtRegistry.h"

// Registers every picture of the game.
void AddGameArt(ArtRegistry& registry);

// One registry with the game's pictures, built on first use.
const ArtRegistry& GameArtRegistry();
