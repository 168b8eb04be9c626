// Screenshot: the `play --headless --screenshot` picture of the game's art, through the
// desktop renderer.
#include "app/Screenshot.h"

#include "platform/desktop/DesktopModule.h"
#include "scene/content/GameArt.h"

bool RenderScreenshot(Engine& engine, const std::string& pngPath, int width, int height, std::string* error) {
  const DesktopModule* desktop = LoadDesktopModule(error);
  return desktop && desktop->WriteScreenshot(engine, GameArtRegistry(), pngPath, width, height, error);
}
