// WebRenderer: everything the page needs to draw the game: DejaVu Sans metrics read from
// the font files the page also loads as web fonts (so labels measure and wrap as on the
// desktop), the canvas command recorder with the pictures it was handed, the scene and UI
// renderers, and the hand-over of each finished frame to the page's canvas player.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/CanvasCommandRenderer.h"
#include "platform/render/FontTextMeasurer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TrueTypeMetrics.h"
#include "platform/render/UIRenderer.h"

class ArtRegistry;
class Engine;

class WebRenderer {
 public:
  // Null, with the reason, when a font file is missing or unreadable. `pictures` must
  // outlive the renderer.
  static std::unique_ptr<WebRenderer> Create(const std::string& regularTtf, const std::string& boldTtf,
                                             const ArtRegistry& pictures, std::string* error);
  WebRenderer(std::unique_ptr<TrueTypeMetrics> fonts, const ArtRegistry& pictures);

  // Records one frame of the engine's scene, the world and then the UI, and gives the
  // command buffer to the page in one call.
  void Render(Engine& engine);
  // One picture defined and handed to the page at once, for frames of `frameHeight`, so
  // the page paints them in short tasks before play; false once every one is defined.
  bool PrewarmNext(int frameHeight);

  CanvasCommandRenderer& canvas() { return canvas_; }
  const FontMetrics& fonts() const { return *fonts_; }

 private:
  std::unique_ptr<TrueTypeMetrics> fonts_;
  CanvasCommandRenderer canvas_;
  SceneRenderer scene_;
  UIRenderer ui_;
  FontTextMeasurer measurer_;
  ScopedTextMeasurer installed_;
  std::vector<float> definitions_;
};
