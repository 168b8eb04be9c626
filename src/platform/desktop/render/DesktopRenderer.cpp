// DesktopRenderer: wiring of the desktop's drawing parts.
#include "platform/desktop/render/DesktopRenderer.h"

#include "platform/Engine.h"

// Ties fonts, canvas, UI and scene into one object that draws an engine's frame, and uses it once
// for a screenshot. The scene renderer drives each frame and calls back through overWorld, where
// the UI and then the optional overlay are drawn. WriteScreenshot checks the size, builds a
// renderer, draws and writes the PNG, stopping at the first failure.
std::unique_ptr<DesktopRenderer> DesktopRenderer::Create(const ArtRegistry& pictures, std::string* error,
                                                         const std::string& fontDirectory) {
  std::unique_ptr<CairoFonts> fonts = CairoFonts::Load(fontDirectory, error);
  if (!fonts) return nullptr;
  return std::make_unique<DesktopRenderer>(std::move(fonts), pictures);
}

DesktopRenderer::DesktopRenderer(std::unique_ptr<CairoFonts> fonts, const ArtRegistry& pictures)
    : fonts_(std::move(fonts)), canvas_(*fonts_, pictures), measurer_(*fonts_), installed_(measurer_) {
  ui_.AttachTo(scene_);
  // The callback holds `this`, so the object must stay at its address. It looks at overlay on each
  // call, so an overlay set after construction still takes effect.
  scene_.overWorld = [this](Renderer& r, const Screen& screen) {
    ui_.DrawOverWorld(r);
    if (overlay) overlay(r, screen);
  };
}

void DesktopRenderer::Render(Engine& engine) {
  // The UI has to be built first, because the scene's render draws it from inside the callback.
  ui_.Build(engine);
  scene_.Render(engine, engine.screen, canvas_);
}

bool WriteScreenshot(Engine& engine, const ArtRegistry& pictures, const std::string& pngPath, int width, int height,
                     std::string* error) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    if (error) *error = "the picture size must be from 1 x 1 to 8192 x 8192 pixels";
    return false;
  }
  std::unique_ptr<DesktopRenderer> renderer = DesktopRenderer::Create(pictures, error);
  if (!renderer) return false;
  if (engine.screen.width != width || engine.screen.height != height) engine.screen.Resize(width, height);
  renderer->Render(engine);
  if (!renderer->canvas().lastError().empty()) {
    if (error) *error = "drawing failed: " + renderer->canvas().lastError();
    return false;
  }
  return renderer->canvas().WritePng(pngPath, error);
}
