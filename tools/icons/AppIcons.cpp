// overheat-icons: the game's PNG icons for the page's manifest and a phone's home screen,
// drawn at build time from the game's icon recipe. `overheat-icons FOLDER` writes
// icon-192.png, icon-512.png, icon-maskable-512.png and apple-touch-icon.png (180 pixels,
// which iOS rounds itself, so it is the full-bleed picture) into FOLDER.
#include <cstdio>
#include <string>

#include "platform/desktop/render/RecipePng.h"
#include "scene/content/GameArt.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: overheat-icons FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const struct {
    const char* name;
    int size;
    bool maskable;
  } icons[] = {
      {"icon-192.png", 192, false},
      {"icon-512.png", 512, false},
      {"icon-maskable-512.png", 512, true},
      {"apple-touch-icon.png", 180, true},
  };
  for (const auto& icon : icons) {
    std::string error;
    if (!WriteRecipePng(AppIconRecipe(icon.maskable), icon.size, icon.size, folder + "/" + icon.name, &error)) {
      std::fprintf(stderr, "overheat-icons: %s\n", error.c_str());
      return 2;
    }
  }
  return 0;
}
