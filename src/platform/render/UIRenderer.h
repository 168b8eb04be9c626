// UIRenderer: draws the UI toolkit's draw list: images and colour rectangles with their
// fills, plain gauge bars and labels with their colour runs, each with the opacity it
// inherits and dimmed under a disabled button. Layers of negative sort order are the
// pictures behind the world (the background); the others draw over it.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/Accessibility.h"
#include "platform/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIDrawList.h"

class Engine;
class Image;
class SceneRenderer;

class UIRenderer {
 public:
  // Lays the UI out and lists what it shows this frame, in the player's text size and
  // contrast.
  void Build(Engine& engine);
  const UIDrawList& list() const { return list_; }

  void DrawBehindWorld(Renderer& r) { Draw(r, true); }
  void DrawOverWorld(Renderer& r) { Draw(r, false); }

  // Hooks the UI into a scene renderer, drawn behind and over the world; Build it before
  // each frame.
  void AttachTo(SceneRenderer& scene);

  // How a disabled button's pictures and texts are darkened. In high contrast its pictures
  // darken further and its texts less, so that what cannot be pressed still reads.
  static constexpr float kDimmed = 0.55f;
  static constexpr float kDimmedHighContrast = 0.4f;
  static constexpr float kDimmedHighContrastText = 0.8f;
  // The rim every label gets in high contrast, as a share of its font size.
  static constexpr float kHighContrastOutline = 0.09f;
  // Picture recipes are drawn in pixels of the 720-wide reference screen, UI layers in
  // units of a 1080-wide one.
  static constexpr float kLayerUnitsPerArtUnit = 1080.0f / 720.0f;
  // The keyboard's focus ring (UIFocus), drawn over the whole UI.
  static constexpr Color kFocusRingLight{1, 0.84f, 0.1f, 1};
  static constexpr Color kFocusRingDark{0.05f, 0.03f, 0.1f, 1};

 private:
  void Draw(Renderer& r, bool behind);
  void DrawItems(Renderer& r, bool behind);
  void DrawFocusRing(Renderer& r);
  // A colour rectangle less the parts later opaque ones cover.
  void DrawUncovered(const UIDrawItem& item, std::size_t index, Renderer& r);
  void DrawImage(const UIDrawItem& item, Renderer& r);
  void DrawSlider(const UIDrawItem& item, Renderer& r);
  void DrawLabel(const UIDrawItem& item, Renderer& r);
  void DrawSliced(ImageId id, const Renderer::ImageInfo& info, const Rect& dst, const Color& color,
                  float pixelsPerArtUnit, Renderer& r);

  // Where a picture of `info`'s shape is drawn in `rect` under the image's aspect rule.
  static Rect AspectRect(const Image& image, const Renderer::ImageInfo& info, const Rect& rect);

  struct Opaque {
    std::size_t index;  // in the draw list
    Rect pixels;
  };
  UIDrawList list_;
  Accessibility look_;
  Rect ring_;
  bool ringShown_ = false;
  TextBlock text_;
  TextBlock rim_;
  PathData path_;
  std::vector<Opaque> opaque_;
  std::vector<Rect> pieces_, spare_;
};
