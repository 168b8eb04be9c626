// GameArt: every picture of the game, gathered from the files of each subject into one
// registry the front ends hand to the renderers.
#include "scene/content/GameArt.h"

void AddGameArt(ArtRegistry& r) {
  AddCannonArt(r);
  AddDragonArt(r);
  AddBackgroundArt(r);
  AddInterfaceArt(r);
  AddShopArt(r);
}

const ArtRegistry& GameArtRegistry() {
  static const ArtRegistry registry = [] {
    ArtRegistry r;
    AddGameArt(r);
    return r;
  }();
  return registry;
}
