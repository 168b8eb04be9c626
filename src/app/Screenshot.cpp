// Screenshot: the `play --headless --screenshot` picture of the game's art, through the
// desktop renderer.
#include "app/Screenshot.h"

#include "platform/desktop/render/DesktopRenderer.h"
#include "scene/content/GameArt.h"

bool RenderScreenshot(Engine& engine, const std::string& pngPath, int width, int height, std::string* error) {
  return WriteScreenshot(engine, GameArtRegistry(), pngPath, width, height, error);
}
