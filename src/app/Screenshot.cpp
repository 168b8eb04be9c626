// Screenshot: the `play --headless --screenshot` picture, through the desktop renderer.
#include "app/Screenshot.h"

#include "platform/desktop/render/DesktopRenderer.h"

bool RenderScreenshot(Engine& engine, const std::string& pngPath, int width, int height, std::string* error) {
  return WriteScreenshot(engine, pngPath, width, height, error);
}
