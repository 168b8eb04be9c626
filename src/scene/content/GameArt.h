// GameArt: the game's pictures as recipes, under the sprite paths the scene and the UI
// load. Each subject has its file (CannonArt.cpp, DragonArt.cpp, BackgroundArt.cpp,
// InterfaceArt.cpp, ShopArt.cpp); adding a picture is one Add call in its subject's adder. The engine
// draws whatever registry it is given: the front end that starts a renderer passes this one.
#pragma once

#include "platform/render/art/ArtRegistry.h"

// The pictures of one subject each.
void AddCannonArt(ArtRegistry& registry);
void AddDragonArt(ArtRegistry& registry);
void AddBackgroundArt(ArtRegistry& registry);
void AddInterfaceArt(ArtRegistry& registry);
void AddShopArt(ArtRegistry& registry);

// Registers every picture of the game.
void AddGameArt(ArtRegistry& registry);

// One registry with the game's pictures, built on first use.
const ArtRegistry& GameArtRegistry();

// The game's own icon (a glowing heat over a cannon on the night sky), 512 units square, as
// web/shell/icon.svg draws it: rounded corners for a launcher that shows it as it is, or
// `maskable`, filling the square with the picture inside the middle 80 %, for one that cuts
// it to its own shape.
ArtRecipe AppIconRecipe(bool maskable);
