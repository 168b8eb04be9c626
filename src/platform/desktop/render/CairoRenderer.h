// CairoRenderer: the Renderer drawn with Cairo into an image of its own, which a window
// shows or a PNG file keeps. The game's pictures are rasterised from their recipes the
// first time they are drawn, at a resolution that follows the frame's size; tinted, sized
// and composed copies and the kept layer live in bounded caches.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/render/BoundedCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/art/PictureTable.h"

#include <cairo.h>

class ArtRegistry;
struct ArtRecipe;
class CairoFonts;

class CairoRenderer : public Renderer {
 public:
  CairoRenderer(const CairoFonts& fonts, const ArtRegistry& art);
  ~CairoRenderer() override;
  CairoRenderer(const CairoRenderer&) = delete;
  CairoRenderer& operator=(const CairoRenderer&) = delete;

  void BeginFrame(int width, int height, const Color& clear) override;
  void EndFrame() override;
  ImageId Image(std::string_view spritePath) override;
  ImageInfo Info(ImageId image) override;
  void DrawImage(ImageId image, const Affine2D& unitToScreen, const Color& tint,
                 const Rect& source = {0, 0, 1, 1}) override;
  // Composed once at its drawn size and copied while that size, its cuts and its tint stay.
  void DrawSliced(ImageId image, const SlicedPicture& s, const Color& tint) override;
  void FillRect(const Rect& screenRect, const Color& color) override;
  void DrawParticles(const ParticleDot* dots, std::size_t count) override;
  void DrawPath(const PathData& path, const Affine2D& localToScreen, const PathStyle& style) override;
  void DrawText(const TextBlock& block, const Affine2D& blockToScreen, float opacity) override;
  bool DrawKeptLayer(std::uint64_t key) override;
  void BeginKeptLayer(std::uint64_t key) override;
  void EndKeptLayer() override;
  void PushClip(const Rect& screenRect) override;
  void PushClipPath(const PathData& path, const Affine2D& localToScreen) override;
  void PopClip() override;
  const FontMetrics& fonts() const override;

  // The finished frame: premultiplied ARGB, native byte order (SDL's ARGB8888).
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::uint8_t* pixels() const;
  int stride() const;
  bool WritePng(const std::string& path, std::string* error) const;

  // Pictures are rasterised at their recipe size times this; 0 (the default) follows the
  // frame height against the 1280-pixel reference screen.
  void SetRasterScale(float scale) { fixedRasterScale_ = scale; }
  // Draws every registered picture now, at the resolution frames of `frameHeight` use,
  // so the first frames of play do not stall on it.
  void Prewarm(int frameHeight);
  float rasterScale() const { return rasterScale_; }

  // Cache sizes, for tests and the memory report.
  std::size_t imageCount() const { return images_.size(); }
  std::size_t namedPaths() const { return pictures_.namedPaths(); }
  std::size_t rasterisedCount() const;
  std::size_t tintedCount() const { return tinted_.size(); }
  std::size_t sizedCount() const { return sized_.size(); }
  std::size_t cacheBytes() const;
  std::size_t composedCount() const { return composed_.size(); }
  std::size_t composedBytes() const { return composed_.bytes(); }
  std::size_t composedBudget() const { return composed_.maxBytes(); }
  // A Cairo failure seen while drawing (empty when none): drawing goes on, the cause is kept.
  const std::string& lastError() const { return lastError_; }

  static constexpr std::size_t kMaxTinted = 64;
  static constexpr std::size_t kMaxSized = 96;
  // Pictures drawn upright at most this many pixels are kept at their drawn size.
  static constexpr int kMaxSizedPixels = 256 * 256;
  // Framed pictures (panels, cards, buttons, rows) up to this many pixels each are kept
  // composed, within a budget of bytes that follows the frame: kComposedScreens frames'
  // worth, enough for every framed picture one screen shows (they seldom overlap much).
  static constexpr int kMaxComposedPixels = 1024 * 1024;
  static constexpr std::size_t kComposedScreens = 1;
  static constexpr std::size_t kMaxNamedPaths = PictureTable::kMaxNamedPaths;

 private:
  struct Picture {
    const ArtRecipe* recipe = nullptr;
    cairo_surface_t* raster = nullptr;
    int width = 0, height = 0;  // of the raster
  };
  struct ReleaseRaster {
    void operator()(cairo_surface_t* raster) const { cairo_surface_destroy(raster); }
  };
  template <class Key>
  using RasterCache = BoundedCache<Key, cairo_surface_t*, ReleaseRaster>;
  // A picture's copy in another colour: by the tint's key.
  struct TintedKey {
    ImageId image = -1;
    std::uint32_t tint = 0;
    bool operator==(const TintedKey&) const = default;
  };
  // A picture (tinted or not) already scaled to the whole-pixel size it is drawn at, so an
  // upright sprite or icon is a plain copy onto the frame instead of a filtered resampling.
  struct SizedKey {
    ImageId image = -1;
    std::uint32_t tint = 0;  // the tint's key, or kWhite
    int width = 0, height = 0;
    bool operator==(const SizedKey&) const = default;
  };
  // A framed picture composed at its drawn size: its cuts relative to its corner.
  struct ComposedKey {
    ImageId image = -1;
    std::uint32_t tint = 0;  // the tint's key, or kWhite
    int width = 0, height = 0;
    int cuts[4] = {0, 0, 0, 0};  // the inner x cuts, then the inner y cuts
    bool operator==(const ComposedKey&) const = default;
  };
  // The pictures behind the world, by what they were drawn from and the frame's size.
  struct KeptKey {
    std::uint64_t layer = 0;
    int width = 0, height = 0;
    bool operator==(const KeptKey&) const = default;
  };

  Picture& Raster(ImageId image);
  cairo_surface_t* ComposedRaster(ImageId image, const SlicedPicture& s, const Color& tint, int width, int height);
  float ScaleFor(int frameHeight) const;
  // The picture's raster as the tint colours it: the raster itself for white.
  cairo_surface_t* TintedRaster(ImageId image, const Color& tint);
  cairo_surface_t* SizedRaster(ImageId image, const Color& tint, int width, int height);
  bool DrawUpright(ImageId image, const Affine2D& unitToScreen, const Color& tint);
  bool SetMatrix(const Affine2D& m);
  void AppendPath(const PathData& path);
  void DropRasters();
  void CheckStatus();

  const CairoFonts& fonts_;
  const ArtRegistry& art_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int width_ = 0, height_ = 0;
  float fixedRasterScale_ = 0;
  float rasterScale_ = 1;
  PictureTable pictures_;
  std::vector<Picture> images_;  // by the table's ids
  RasterCache<TintedKey> tinted_{kMaxTinted};
  RasterCache<SizedKey> sized_{kMaxSized};
  RasterCache<ComposedKey> composed_{RasterCache<ComposedKey>::kNoLimit, 0};
  RasterCache<KeptKey> kept_{1};
  std::vector<Rect> clips_;
  std::uint64_t keepingKey_ = 0;
  bool keeping_ = false;
  std::vector<cairo_glyph_t> glyphs_;  // reused between frames
  std::string lastError_;
};
