// SvgRenderer: a Renderer that writes what it is asked to draw as SVG text: rectangles,
// paths, text runs and clips; pictures, which have no vector form here, as grey boxes.
// The text keeps the layout our fonts measured; a viewer without DejaVu Sans draws it in
// another sans-serif face at the same places. Clip ids carry a prefix, so several
// pictures can live inline in one HTML page.
#pragma once

#include <string>
#include <vector>

#include "platform/render/Renderer.h"

class SvgRenderer final : public Renderer {
 public:
  // `fonts` must outlive the renderer.
  explicit SvgRenderer(const FontMetrics& fonts, std::string idPrefix = "c");

  void BeginFrame(int width, int height, const Color& clear) override;
  void EndFrame() override;
  ImageId Image(std::string_view spritePath) override;
  ImageInfo Info(ImageId image) override;
  void DrawImage(ImageId image, const Affine2D& unitToScreen, const Color& tint, const Rect& source) override;
  void FillRect(const Rect& screenRect, const Color& color) override;
  void DrawParticles(const ParticleDot* dots, std::size_t count) override;
  void DrawPath(const PathData& path, const Affine2D& localToScreen, const PathStyle& style) override;
  void DrawText(const TextBlock& block, const Affine2D& blockToScreen, float opacity) override;
  void PushClip(const Rect& screenRect) override;
  void PushClipPath(const PathData& path, const Affine2D& localToScreen) override;
  void PopClip() override;
  const FontMetrics& fonts() const override { return fonts_; }

  // The last finished frame: one <svg> element, without an XML declaration.
  const std::string& svg() const { return svg_; }

 private:
  std::string Clip(const std::string& shape);

  const FontMetrics& fonts_;
  std::string prefix_;
  std::string out_, svg_;
  int clips_ = 0;
  int depth_ = 0;
};

// Text made safe for SVG and HTML content and attributes.
std::string EscapeXml(std::string_view text);
