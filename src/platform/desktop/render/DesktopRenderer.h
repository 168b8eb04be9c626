// DesktopRenderer: everything the desktop needs to draw a scene: the fonts, the Cairo
// canvas with the pictures it was handed, the scene and UI renderers, and the real font
// metrics installed for the UI's labels while it lives.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/desktop/DesktopModule.h"
#include "platform/desktop/render/CairoFonts.h"
#include "platform/desktop/render/CairoRenderer.h"
#include "platform/render/FontTextMeasurer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UIRenderer.h"

class ArtRegistry;
class Engine;

// The engine's scene as it stands, at `width` by `height` pixels, into a PNG file. The
// engine's screen is resized to that size first when it differs, so the UI lays itself
// out for the picture (run the frames at that size beforehand to have the world laid out
// for it too). False, with the reason, when the fonts are missing or the file cannot be
// written.
bool WriteScreenshot(Engine& engine, const ArtRegistry& pictures, const std::string& pngPath, int width, int height,
                     std::string* error);

class DesktopRenderer : public SceneFrames {
 public:
  // Null, with the reason (a missing font names its Debian package), when it cannot start.
  // `pictures` must outlive the renderer.
  static std::unique_ptr<DesktopRenderer> Create(const ArtRegistry& pictures, std::string* error,
                                                 const std::string& fontDirectory = CairoFonts::DefaultDirectory());

  // One frame of the engine's scene, the world and then the UI, at the engine's screen size.
  void Render(Engine& engine) override;
  const std::uint8_t* pixels() const override { return canvas_.pixels(); }
  int stride() const override { return canvas_.stride(); }
  int width() const override { return canvas_.width(); }
  int height() const override { return canvas_.height(); }

  // Drawn over everything, last in each frame (the window's safe-area shading).
  std::function<void(Renderer&, const Screen&)> overlay;

  CairoRenderer& canvas() { return canvas_; }
  SceneRenderer& scene() { return scene_; }
  UIRenderer& ui() { return ui_; }
  const CairoFonts& fonts() const { return *fonts_; }

  DesktopRenderer(std::unique_ptr<CairoFonts> fonts, const ArtRegistry& pictures);

 private:
  std::unique_ptr<CairoFonts> fonts_;
  CairoRenderer canvas_;
  SceneRenderer scene_;
  UIRenderer ui_;
  FontTextMeasurer measurer_;
  ScopedTextMeasurer installed_;
};
