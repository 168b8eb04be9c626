// UIRenderer: draws the UI toolkit's draw list: images and colour rectangles with their
// fills, plain gauge bars and labels with their colour runs, each with the opacity it
// inherits and dimmed under a disabled button. Layers of negative sort order are the
// pictures behind the world (the background); the others draw over it.
#pragma once

#include <functional>

#include "platform/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIDrawList.h"

class Engine;
class SceneRenderer;

class UIRenderer {
 public:
  // Lays the UI out and lists what it shows this frame.
  void Build(Engine& engine) { list_.Build(engine); }
  const UIDrawList& list() const { return list_; }

  void DrawBehindWorld(Renderer& r) { Draw(r, true); }
  void DrawOverWorld(Renderer& r) { Draw(r, false); }

  // Hooks the UI into a scene renderer, drawn behind and over the world; Build it before
  // each frame.
  void AttachTo(SceneRenderer& scene);

  // How a disabled button's pictures and texts are darkened.
  static constexpr float kDimmed = 0.55f;
  // Picture recipes are drawn in pixels of the 720-wide reference screen, UI layers in
  // units of a 1080-wide one.
  static constexpr float kLayerUnitsPerArtUnit = 1080.0f / 720.0f;

 private:
  void Draw(Renderer& r, bool behind);
  void DrawImage(const UIDrawItem& item, Renderer& r);
  void DrawSlider(const UIDrawItem& item, Renderer& r);
  void DrawLabel(const UIDrawItem& item, Renderer& r);
  void DrawSliced(ImageId id, const Renderer::ImageInfo& info, const Rect& dst, const Color& color,
                  float pixelsPerArtUnit, Renderer& r);

  UIDrawList list_;
  TextBlock text_;
  PathData path_;
};
