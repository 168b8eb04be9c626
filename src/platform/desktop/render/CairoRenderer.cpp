// CairoRenderer: sprites as transformed image patterns, particles blended straight into
// the frame's pixels (thousands of small dots cost too much as Cairo paths), texts as
// positioned glyph runs of the FreeType faces.
#include "platform/desktop/render/CairoRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/OutputFile.h"
#include "platform/desktop/render/CairoFonts.h"
#include "platform/desktop/render/CairoPainter.h"
#include "platform/render/art/ArtRegistry.h"

namespace {

// Turns draw calls into the pixels of one image surface that is reused from frame to frame.
// BeginFrame makes the Cairo context that the drawing calls need, and they do nothing without it;
// EndFrame closes what is still open, records an error and drops the context. Recipes become
// rasters on first use, and tinted, sized and composed copies are made from those and kept in
// bounded caches. They all depend on the raster scale, so a new scale drops them together. The
// clip list mirrors Cairo's saved states, because particles bypass Cairo and take their bounds
// from it.
constexpr int kMaxRasterSide = 2048;

// Counts whole rows by stride, padding included, so that the cache budgets measure the memory
// really held.
std::size_t RasterBytes(cairo_surface_t* raster) {
  return static_cast<std::size_t>(cairo_image_surface_get_stride(raster)) *
         static_cast<std::size_t>(cairo_image_surface_get_height(raster));
}

// Alpha is left out here and in TintKey: it is applied when painting, so one copy of a picture
// serves every opacity.
bool IsWhite(const Color& c) { return c.r >= 0.999f && c.g >= 0.999f && c.b >= 0.999f; }

std::uint32_t TintKey(const Color& c) {
  // 64 levels a channel: a fading tint reuses its copies instead of making one a frame.
  auto q = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 63.0f + 0.5f); };
  // Six bits a channel: 0.5 becomes 0.5 * 63 + 0.5 = 32, and full white would be 0x3FFFF.
  return (q(c.r) << 12) | (q(c.g) << 6) | q(c.b);
}

// What the kept copies of a picture are told apart by: the tint's key, or white's own.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
// A tint key fills 18 bits at most, so it can never equal kWhite.
std::uint32_t CopyKey(const Color& tint) { return IsWhite(tint) ? kWhite : TintKey(tint); }

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace

CairoRenderer::CairoRenderer(const CairoFonts& fonts, const ArtRegistry& art)
    : fonts_(fonts), art_(art), pictures_(art) {
  // Slot 0 exists from the start because Raster and Info fall back to it for an id out of range.
  images_.push_back({&pictures_.Recipe(0), nullptr, 0, 0});
}

CairoRenderer::~CairoRenderer() {
  DropRasters();
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

const FontMetrics& CairoRenderer::fonts() const { return fonts_; }

// Frees the pixels but keeps the entries of images_, so ids already handed out stay valid and
// their rasters are made again on the next use.
void CairoRenderer::DropRasters() {
  for (Picture& p : images_) {
    if (p.raster) cairo_surface_destroy(p.raster);
    p.raster = nullptr;
  }
  kept_.Clear();
  tinted_.Clear();
  sized_.Clear();
  composed_.Clear();
}

void CairoRenderer::BeginFrame(int width, int height, const Color& clear) {
  width = std::max(1, width);
  height = std::max(1, height);
  // A context is still here when the last frame was begun but never ended; it goes before the
  // surface it draws on may be replaced.
  if (cr_) {
    cairo_destroy(cr_);
    cr_ = nullptr;
  }
  if (!surface_ || width != width_ || height != height_) {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    width_ = width;
    height_ = height;
    // The budget follows the frame's size, and a smaller frame evicts the surplus at once.
    composed_.SetMaxBytes(kComposedScreens * RasterBytes(surface_));
  }
  const float scale = ScaleFor(height);
  // Exact comparison works because ScaleFor gives either the fixed scale or a clamped quarter
  // step, which comes out identical for equal heights.
  if (scale != rasterScale_) {
    DropRasters();
    rasterScale_ = scale;
  }
  cr_ = cairo_create(surface_);
  cairo_font_options_t* options = cairo_font_options_create();
  // Unhinted advances: glyphs land where our layout measured them, at every size.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr_, options);
  cairo_font_options_destroy(options);
  clips_.clear();
  // The surface still holds the previous frame. SOURCE replaces those pixels, where OVER would let
  // them show through a translucent clear colour.
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr_, clear.r, clear.g, clear.b, clear.a);
  cairo_paint(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
}

float CairoRenderer::ScaleFor(int frameHeight) const {
  if (fixedRasterScale_ > 0) return fixedRasterScale_;
  // Quarter steps, so dragging a window's edge re-rasterises a few times, not every frame.
  const float scale = std::round(static_cast<float>(frameHeight) / 1280.0f * 4.0f) / 4.0f;
  // A height of 1080 gives 3.375 quarters, rounded to 3, so 0.75; a height of 200 gives 0.25,
  // which is raised to 0.5.
  return std::clamp(scale, 0.5f, 3.0f);
}

// Rasterises the registry's pictures ahead of drawing. This pays off only if the height leads to
// the same scale as the coming frame's; otherwise BeginFrame drops the work. Tinted, sized and
// composed copies are still made on demand.
void CairoRenderer::Prewarm(int frameHeight) {
  const float scale = ScaleFor(frameHeight);
  if (scale != rasterScale_) {
    DropRasters();
    rasterScale_ = scale;
  }
  art_.ForEachPath([this](const std::string& path, const ArtRecipe&) { Raster(Image(path)); });
}

void CairoRenderer::EndFrame() {
  if (!cr_) return;
  // An open layer is ended first so that its content is painted into the frame before the context
  // goes.
  if (keeping_) EndKeptLayer();
  while (!clips_.empty()) PopClip();
  // Cairo keeps an error in the context, so it has to be read before the context is destroyed, and
  // after the closing steps so that theirs count too.
  CheckStatus();
  cairo_destroy(cr_);
  cr_ = nullptr;
  cairo_surface_flush(surface_);
}

// Stores a failure but never clears one, so an error from an earlier frame is still reported after
// a good frame.
void CairoRenderer::CheckStatus() {
  if (cr_ && cairo_status(cr_) != CAIRO_STATUS_SUCCESS) lastError_ = cairo_status_to_string(cairo_status(cr_));
}

// Points into the surface's own memory: null before the first BeginFrame, and no longer valid once
// a frame of another size begins. Rows are stride() bytes apart, and the colours are premultiplied
// by alpha.
const std::uint8_t* CairoRenderer::pixels() const {
  return surface_ ? cairo_image_surface_get_data(surface_) : nullptr;
}
int CairoRenderer::stride() const { return surface_ ? cairo_image_surface_get_stride(surface_) : 0; }

bool CairoRenderer::WritePng(const std::string& path, std::string* error) const {
  if (!surface_) {
    if (error) *error = "nothing has been drawn";
    return false;
  }
  // Encoded in memory and written as any other output, so a device, a pipe or a symlink
  // named for the picture is written into rather than replaced by a file.
  std::string png;
  // Cairo hands over the encoded bytes in several pieces, which the callback joins in order.
  const cairo_status_t s = cairo_surface_write_to_png_stream(
      surface_,
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  if (s != CAIRO_STATUS_SUCCESS) {
    if (error) *error = "cannot write " + path + ": " + cairo_status_to_string(s);
    return false;
  }
  return OutputFile::Write(path, png, error);
}

ImageId CairoRenderer::Image(std::string_view spritePath) {
  const ImageId id = pictures_.Find(spritePath);
  // images_ runs parallel to pictures_, with the id as index in both. The lookup may have added a
  // recipe, so the missing slots are filled before the id is used.
  while (images_.size() < pictures_.size())
    images_.push_back({&pictures_.Recipe(static_cast<ImageId>(images_.size())), nullptr, 0, 0});
  return id;
}

// Makes the untinted raster on first use. Drawing code must take its size from the returned entry,
// not from the recipe: at scale 0.75 a recipe 101 wide gives 75.75, rounded up to 76, and a very
// large one stops at kMaxRasterSide.
CairoRenderer::Picture& CairoRenderer::Raster(ImageId image) {
  if (image < 0 || static_cast<std::size_t>(image) >= images_.size()) image = 0;
  Picture& p = images_[image];
  if (!p.raster) {
    const ArtRecipe& r = *p.recipe;
    p.width = std::clamp(static_cast<int>(std::ceil(static_cast<float>(r.width) * rasterScale_)), 1, kMaxRasterSide);
    p.height = std::clamp(static_cast<int>(std::ceil(static_cast<float>(r.height) * rasterScale_)), 1, kMaxRasterSide);
    p.raster = RasteriseRecipe(r, p.width, p.height);
  }
  return p;
}

// Answers in the recipe's own units and makes no raster, so layout does not change with the raster
// scale.
Renderer::ImageInfo CairoRenderer::Info(ImageId image) {
  if (image < 0 || static_cast<std::size_t>(image) >= images_.size()) image = 0;
  const ArtRecipe& r = *images_[image].recipe;
  return {static_cast<float>(r.width), static_cast<float>(r.height), r.slice};
}

// The surface returned belongs to the picture or to the cache. Use it at once and do not destroy
// it: a later insertion may evict it.
cairo_surface_t* CairoRenderer::TintedRaster(ImageId image, const Color& tint) {
  if (IsWhite(tint)) return Raster(image).raster;
  const std::uint32_t key = TintKey(tint);
  if (cairo_surface_t** kept = tinted_.Find({image, key})) return *kept;
  Picture& p = Raster(image);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
  // Cairo must finish pending drawing before the pixels are read directly; the matching mark_dirty
  // below tells it that the copy was written behind its back.
  cairo_surface_flush(p.raster);
  const unsigned char* src = cairo_image_surface_get_data(p.raster);
  unsigned char* dst = cairo_image_surface_get_data(s);
  const int srcStride = cairo_image_surface_get_stride(p.raster), dstStride = cairo_image_surface_get_stride(s);
  // The tint is rebuilt from the key, not taken from the argument, so the copy is the same
  // whichever of the colours sharing that key came first.
  const std::uint32_t kr = (key >> 12) & 63, kg = (key >> 6) & 63, kb = key & 63;
  // Premultiplied channels times the tint keep their premultiplication.
  const std::uint32_t mr = kr * 255 / 63, mg = kg * 255 / 63, mb = kb * 255 / 63;
  for (int y = 0; y < p.height; ++y) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(src + y * srcStride);
    auto* out = reinterpret_cast<std::uint32_t*>(dst + y * dstStride);
    for (int x = 0; x < p.width; ++x) {
      const std::uint32_t v = in[x];
      const std::uint32_t a = v >> 24, r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
      out[x] = (a << 24) | (((r * mr + 127) / 255) << 16) | (((g * mg + 127) / 255) << 8) | ((b * mb + 127) / 255);
    }
  }
  cairo_surface_mark_dirty(s);
  return tinted_.Insert({image, key}, s, RasterBytes(s));
}

// On false the matrix is unchanged and the caller must skip its drawing. The negated comparison
// also turns away a determinant that is not a number.
bool CairoRenderer::SetMatrix(const Affine2D& m) {
  const float det = m.xx * m.yy - m.xy * m.yx;
  // A collapsed map (an object at scale 0, growing in) draws nothing; given to Cairo it
  // would stop all drawing for the rest of the frame.
  if (!(std::fabs(det) > 1e-12f) || !std::isfinite(m.x0) || !std::isfinite(m.y0)) return false;
  cairo_matrix_t cm;
  // Cairo takes the matrix column by column, so yx comes before xy.
  cairo_matrix_init(&cm, m.xx, m.yx, m.xy, m.yy, m.x0, m.y0);
  cairo_set_matrix(cr_, &cm);
  return true;
}

cairo_surface_t* CairoRenderer::SizedRaster(ImageId image, const Color& tint, int width, int height) {
  const SizedKey key{image, CopyKey(tint), width, height};
  if (cairo_surface_t** kept = sized_.Find(key)) return *kept;
  Picture& p = Raster(image);
  cairo_surface_t* from = TintedRaster(image, tint);
  cairo_surface_t* to = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* c = cairo_create(to);
  cairo_scale(c, static_cast<double>(width) / p.width, static_cast<double>(height) / p.height);
  cairo_set_source_surface(c, from, 0, 0);
  // Made once: the better filter costs nothing per frame.
  cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_GOOD);
  // Beyond its border the picture repeats its edge pixels; otherwise the filter would mix in
  // transparency and the rim would fade.
  cairo_pattern_set_extend(cairo_get_source(c), CAIRO_EXTEND_PAD);
  cairo_paint(c);
  cairo_destroy(c);
  cairo_surface_flush(to);
  return sized_.Insert(key, to, RasterBytes(to));
}

// An upright, unflipped whole picture: its box snapped to whole pixels and copied from a
// raster of exactly that size. False when the picture must be resampled as it lies.
bool CairoRenderer::DrawUpright(ImageId image, const Affine2D& m, const Color& tint) {
  if (m.xy != 0 || m.yx != 0 || !(m.xx > 0) || !(m.yy > 0)) return false;
  const float x0 = std::round(m.x0), y0 = std::round(m.y0);
  // The far edge is rounded, not the size, so pictures that share an edge still meet. From 10.4
  // with width 20.3 the box runs from 10 to round(30.7) = 31, which is 21 pixels.
  const float x1 = std::round(m.x0 + m.xx), y1 = std::round(m.y0 + m.yy);
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return false;
  const float w = x1 - x0, h = y1 - y0;
  // A box that rounds to nothing, or one too large to be worth keeping, is left to DrawImage's
  // resampling.
  if (w < 1 || h < 1 || w * h > static_cast<float>(kMaxSizedPixels)) return false;
  // Entirely off the frame: nothing to copy.
  if (x1 <= 0 || y1 <= 0 || x0 >= static_cast<float>(width_) || y0 >= static_cast<float>(height_)) return true;
  cairo_surface_t* raster = SizedRaster(image, tint, static_cast<int>(w), static_cast<int>(h));
  cairo_identity_matrix(cr_);
  cairo_set_source_surface(cr_, raster, x0, y0);
  cairo_rectangle(cr_, x0, y0, w, h);
  if (tint.a >= 0.999f) {
    cairo_fill(cr_);
  } else {
    // Painting with alpha fills the whole clip and ignores the path, so the box is made a clip for
    // this one call and the restore removes it.
    cairo_save(cr_);
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, Clamp01(tint.a));
    cairo_restore(cr_);
  }
  return true;
}

// The source is a part of the picture in fractions of its size, and unitToScreen places the unit
// square that this part fills. Only the whole picture can take the upright shortcut.
void CairoRenderer::DrawImage(ImageId image, const Affine2D& unitToScreen, const Color& tint, const Rect& source) {
  if (!cr_ || tint.a <= 0 || source.width <= 0 || source.height <= 0) return;
  if (source.x == 0 && source.y == 0 && source.width == 1 && source.height == 1 && DrawUpright(image, unitToScreen, tint))
    return;
  Picture& p = Raster(image);
  cairo_surface_t* raster = TintedRaster(image, tint);
  const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
  // Read from right to left: raster pixels are shifted to the source's corner, scaled to the unit
  // square, then placed. With a raster 200 wide and a source from 0.5 of width 0.5, pixel 200 goes
  // to 100 and then to 1.
  const Affine2D toPixels = unitToScreen * Affine2D::Scaling(1.0f / (source.width * w), 1.0f / (source.height * h)) *
                            Affine2D::Translation(-source.x * w, -source.y * h);
  if (!SetMatrix(toPixels)) return;
  cairo_set_source_surface(cr_, raster, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_BILINEAR);
  cairo_rectangle(cr_, source.x * w, source.y * h, source.width * w, source.height * h);
  if (tint.a >= 0.999f) {
    cairo_fill(cr_);
  } else {
    cairo_save(cr_);
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, Clamp01(tint.a));
    cairo_restore(cr_);
  }
}

cairo_surface_t* CairoRenderer::ComposedRaster(ImageId image, const SlicedPicture& s, const Color& tint, int width,
                                              int height) {
  // The inner edges are stored relative to the corner, so a panel that only moves finds its copy
  // again. DrawSliced has checked that the edges are whole numbers, so the casts lose nothing.
  const ComposedKey key{image,
                       CopyKey(tint),
                       width,
                       height,
                       {static_cast<int>(s.xs[1] - s.xs[0]), static_cast<int>(s.xs[2] - s.xs[0]),
                        static_cast<int>(s.ys[1] - s.ys[0]), static_cast<int>(s.ys[2] - s.ys[0])}};
  if (cairo_surface_t** kept = composed_.Find(key)) return *kept;
  Picture& p = Raster(image);
  cairo_surface_t* from = TintedRaster(image, tint);
  cairo_surface_t* to = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* c = cairo_create(to);
  const float pw = static_cast<float>(p.width), ph = static_cast<float>(p.height);
  // Each piece as DrawImage draws it onto the frame, with the picture's corner at the origin.
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const float x = s.xs[i] - s.xs[0], y = s.ys[j] - s.ys[0];
      const float w = s.xs[i + 1] - s.xs[i], h = s.ys[j + 1] - s.ys[j];
      const float su = s.us[i + 1] - s.us[i], sv = s.vs[j + 1] - s.vs[j];
      // An empty piece is skipped, since it would give a zero scale or a division by zero, and a
      // matrix that Cairo cannot invert stops the context.
      if (!(w > 0) || !(h > 0) || !(su > 0) || !(sv > 0)) continue;
      // A piece 30 pixels wide that shows a quarter of a raster 200 wide is scaled by 30 / 50 =
      // 0.6. The offset in the matrix then brings the piece's first raster pixel to x.
      const float kx = w / (su * pw), ky = h / (sv * ph);
      cairo_matrix_t m;
      cairo_matrix_init(&m, kx, 0, 0, ky, x - s.us[i] * pw * kx, y - s.vs[j] * ph * ky);
      cairo_set_matrix(c, &m);
      cairo_set_source_surface(c, from, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_BILINEAR);
      cairo_rectangle(c, s.us[i] * pw, s.vs[j] * ph, su * pw, sv * ph);
      cairo_fill(c);
    }
  cairo_destroy(c);
  cairo_surface_flush(to);
  return composed_.Insert(key, to, RasterBytes(to));
}

// Draws a nine-piece picture from one kept copy when its edges lie on whole pixels, where copying
// needs no resampling. Other cases go to the base class, which has no such copy.
void CairoRenderer::DrawSliced(ImageId image, const SlicedPicture& s, const Color& tint) {
  if (!cr_ || tint.a <= 0) return;
  const auto whole = [](float v) { return std::isfinite(v) && v == std::round(v); };
  bool onPixels = true;
  for (int k = 0; k < 4; ++k) onPixels = onPixels && whole(s.xs[k]) && whole(s.ys[k]);
  const float w = s.xs[3] - s.xs[0], h = s.ys[3] - s.ys[0];
  // Ordered edges mean that no piece has a negative size and that the outer edges bound them all.
  const bool ordered = s.xs[0] <= s.xs[1] && s.xs[1] <= s.xs[2] && s.xs[2] <= s.xs[3] && s.ys[0] <= s.ys[1] &&
                       s.ys[1] <= s.ys[2] && s.ys[2] <= s.ys[3];
  // Off whole pixels, or too large to keep: piece by piece.
  if (!onPixels || !ordered || !(w >= 1) || !(h >= 1) || w * h > static_cast<float>(kMaxComposedPixels)) {
    Renderer::DrawSliced(image, s, tint);
    return;
  }
  if (s.xs[3] <= 0 || s.ys[3] <= 0 || s.xs[0] >= static_cast<float>(width_) || s.ys[0] >= static_cast<float>(height_))
    return;
  cairo_surface_t* raster = ComposedRaster(image, s, tint, static_cast<int>(w), static_cast<int>(h));
  cairo_identity_matrix(cr_);
  cairo_set_source_surface(cr_, raster, s.xs[0], s.ys[0]);
  cairo_rectangle(cr_, s.xs[0], s.ys[0], w, h);
  if (tint.a >= 0.999f) {
    cairo_fill(cr_);
  } else {
    cairo_save(cr_);
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, Clamp01(tint.a));
    cairo_restore(cr_);
  }
}

void CairoRenderer::FillRect(const Rect& r, const Color& c) {
  if (!cr_ || c.a <= 0 || r.width <= 0 || r.height <= 0) return;
  // Each draw leaves its matrix behind, and this rectangle is in frame pixels. The clip is not
  // affected by the reset.
  cairo_identity_matrix(cr_);
  cairo_set_source_rgba(cr_, c.r, c.g, c.b, Clamp01(c.a));
  cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
  cairo_fill(cr_);
}

void CairoRenderer::DrawParticles(const ParticleDot* dots, std::size_t count) {
  if (!cr_ || count == 0) return;
  // The loop below writes to the surface without going through the context, so Cairo's pending
  // drawing has to land first and the surface is marked dirty at the end.
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  float cx0 = 0, cy0 = 0, cx1 = static_cast<float>(width_), cy1 = static_cast<float>(height_);
  if (!clips_.empty()) {
    // The innermost entry is enough, because each one was already cut to those beneath it when
    // pushed.
    const Rect& c = clips_.back();
    cx0 = std::max(cx0, c.x), cy0 = std::max(cy0, c.y);
    cx1 = std::min(cx1, c.x + c.width), cy1 = std::min(cy1, c.y + c.height);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const ParticleDot& d = dots[i];
    if (!(d.radius > 0) || d.color.a <= 0 || !std::isfinite(d.x) || !std::isfinite(d.y)) continue;
    const float r = std::min(d.radius, 512.0f);
    // The box is rounded outwards so that partly covered pixels are visited: x = 10.3 with radius
    // 2 covers columns 8 to 12.
    const int x0 = std::max(static_cast<int>(std::floor(std::max(d.x - r, cx0))), 0);
    const int y0 = std::max(static_cast<int>(std::floor(std::max(d.y - r, cy0))), 0);
    const int x1 = std::min(static_cast<int>(std::ceil(std::min(d.x + r, cx1))), width_);
    const int y1 = std::min(static_cast<int>(std::ceil(std::min(d.y + r, cy1))), height_);
    if (x0 >= x1 || y0 >= y1) continue;
    // Solid in the middle, fading over the outer part of the radius: soft smoke and trails.
    const float edge = std::max(1.0f, r * 0.45f);
    const float alpha = Clamp01(d.color.a);
    const float pr = Clamp01(d.color.r) * alpha * 255.0f, pg = Clamp01(d.color.g) * alpha * 255.0f,
                pb = Clamp01(d.color.b) * alpha * 255.0f, pa = alpha * 255.0f;
    for (int y = y0; y < y1; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
      // Distances are measured from pixel centres, hence the half.
      const float dy = static_cast<float>(y) + 0.5f - d.y;
      for (int x = x0; x < x1; ++x) {
        const float dx = static_cast<float>(x) + 0.5f - d.x;
        const float cover = Clamp01((r - std::sqrt(dx * dx + dy * dy)) / edge);
        if (cover <= 0) continue;
        const std::uint32_t sa = static_cast<std::uint32_t>(pa * cover + 0.5f);
        if (sa == 0) continue;
        // Premultiplied "over": the new value plus the old one times what the dot lets through.
        // With sa = 128 on an opaque pixel, alpha is 128 + (255 * 127 + 127) / 255 = 255, so it
        // stays opaque.
        const std::uint32_t keep = 255 - sa;
        const std::uint32_t v = row[x];
        const std::uint32_t a = sa + ((v >> 24) * keep + 127) / 255;
        const std::uint32_t rr = static_cast<std::uint32_t>(pr * cover + 0.5f) + (((v >> 16) & 255) * keep + 127) / 255;
        const std::uint32_t gg = static_cast<std::uint32_t>(pg * cover + 0.5f) + (((v >> 8) & 255) * keep + 127) / 255;
        const std::uint32_t bb = static_cast<std::uint32_t>(pb * cover + 0.5f) + ((v & 255) * keep + 127) / 255;
        row[x] =
            (std::min(a, 255u) << 24) | (std::min(rr, 255u) << 16) | (std::min(gg, 255u) << 8) | std::min(bb, 255u);
      }
    }
  }
  cairo_surface_mark_dirty(surface_);
}

// Replaces the context's current path. Cairo transforms points as they are added, so the matrix
// must be set before this call. The points are a flat list of x and y: k moves by two for a move
// or line, by four for a curve, and not at all for a close.
void CairoRenderer::AppendPath(const PathData& path) {
  cairo_new_path(cr_);
  std::size_t k = 0;
  double lastX = 0, lastY = 0;
  for (PathData::Verb v : path.verbs) {
    switch (v) {
      case PathData::Verb::MoveTo:
        lastX = path.points[k], lastY = path.points[k + 1];
        cairo_move_to(cr_, lastX, lastY);
        k += 2;
        break;
      case PathData::Verb::LineTo:
        lastX = path.points[k], lastY = path.points[k + 1];
        cairo_line_to(cr_, lastX, lastY);
        k += 2;
        break;
      case PathData::Verb::QuadTo: {
        const double cx = path.points[k], cy = path.points[k + 1], x = path.points[k + 2], y = path.points[k + 3];
        // After a close Cairo's current point is the start of the subpath, which lastX and lastY
        // do not follow, so it is read back. With no current point the curve has to be given its
        // start, or it would begin at its first control point.
        if (cairo_has_current_point(cr_))
          cairo_get_current_point(cr_, &lastX, &lastY);
        else
          cairo_move_to(cr_, lastX, lastY);
        // Cairo has only cubic curves; control points two thirds of the way to the quadratic one
        // give the same shape. On one axis, start 0, control 3 and end 6 become controls 2 and 4.
        cairo_curve_to(cr_, lastX + 2.0 / 3.0 * (cx - lastX), lastY + 2.0 / 3.0 * (cy - lastY),
                       x + 2.0 / 3.0 * (cx - x), y + 2.0 / 3.0 * (cy - y), x, y);
        lastX = x, lastY = y;
        k += 4;
        break;
      }
      case PathData::Verb::Close:
        cairo_close_path(cr_);
        break;
    }
  }
}

void CairoRenderer::DrawPath(const PathData& path, const Affine2D& localToScreen, const PathStyle& style) {
  if (!cr_ || path.empty()) return;
  const bool fill = style.fill.a > 0, stroke = style.outlineWidth > 0 && style.outline.a > 0;
  if (!fill && !stroke) return;
  if (!SetMatrix(localToScreen)) return;
  AppendPath(path);
  cairo_set_fill_rule(cr_, style.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  if (fill) {
    cairo_set_source_rgba(cr_, style.fill.r, style.fill.g, style.fill.b, Clamp01(style.fill.a));
    // A plain fill would discard the path that the outline still needs.
    stroke ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
  }
  if (stroke) {
    cairo_set_source_rgba(cr_, style.outline.r, style.outline.g, style.outline.b, Clamp01(style.outline.a));
    // The width is in the path's own units, since its matrix is still set: a path drawn at twice
    // the size gets an outline twice as thick.
    cairo_set_line_width(cr_, style.outlineWidth);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
  }
}

void CairoRenderer::DrawText(const TextBlock& block, const Affine2D& blockToScreen, float opacity) {
  if (!cr_ || block.runs.empty() || opacity <= 0) return;
  if (!SetMatrix(blockToScreen)) return;
  for (const PlacedRun& run : block.runs) {
    if (run.color.a <= 0 || !(run.size > 0)) continue;
    glyphs_.clear();
    const std::string_view text = block.RunText(run);
    double x = run.x;
    for (std::size_t i = 0; i < text.size();) {
      // NextCodepoint moves i forward, which is why the loop has no step of its own.
      const char32_t cp = NextCodepoint(text, i);
      glyphs_.push_back({fonts_.GlyphIndex(run.face, cp), x, run.baseline});
      // Advances are per em, so 0.6 at size 20 moves the pen by 12. These are the metrics the
      // layout measures with, so the glyphs keep to the measured width.
      x += fonts_.Advance(run.face, cp) * run.size;
    }
    cairo_set_font_face(cr_, fonts_.cairoFace(run.face));
    cairo_set_font_size(cr_, run.size);
    cairo_set_source_rgba(cr_, run.color.r, run.color.g, run.color.b, Clamp01(run.color.a * opacity));
    cairo_show_glyphs(cr_, glyphs_.data(), static_cast<int>(glyphs_.size()));
  }
}

// False means that nothing was painted and the caller has to draw the layer itself between
// BeginKeptLayer and EndKeptLayer. The frame's size is part of the key, so a resized frame does
// not get a layer of the old size.
bool CairoRenderer::DrawKeptLayer(std::uint64_t key) {
  if (!cr_) return false;
  cairo_surface_t** kept = kept_.Find({key, width_, height_});
  if (!kept) return false;
  cairo_set_source_surface(cr_, *kept, 0, 0);
  cairo_paint(cr_);
  return true;
}

// The layer is drawn into a picture of the frame's size of its own, kept, then painted.
void CairoRenderer::BeginKeptLayer(std::uint64_t key) {
  // Layers do not nest: a begin while one is open is ignored and the first key stands.
  if (!cr_ || keeping_) return;
  keeping_ = true;
  keepingKey_ = key;
  cairo_push_group_with_content(cr_, CAIRO_CONTENT_COLOR_ALPHA);
}

void CairoRenderer::EndKeptLayer() {
  if (!cr_ || !keeping_) return;
  keeping_ = false;
  cairo_pattern_t* group = cairo_pop_group(cr_);
  cairo_surface_t* surface = nullptr;
  if (cairo_pattern_get_surface(group, &surface) == CAIRO_STATUS_SUCCESS &&
      cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
    // The pattern owns the surface, so the cache takes a reference of its own to outlast the
    // pattern's destruction. The size in the key is the surface's, because Cairo may make a group
    // only as large as the current clip.
    kept_.Insert({keepingKey_, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)},
                 cairo_surface_reference(surface), RasterBytes(surface));
  }
  cairo_set_source(cr_, group);
  cairo_paint(cr_);
  cairo_pattern_destroy(group);
}

void CairoRenderer::PushClip(const Rect& r) {
  if (!cr_) return;
  Rect c = r;
  if (!clips_.empty()) {
    const Rect& o = clips_.back();
    const float x0 = std::max(c.x, o.x), y0 = std::max(c.y, o.y);
    const float x1 = std::min(c.x + c.width, o.x + o.width), y1 = std::min(c.y + c.height, o.y + o.height);
    // Clips that do not overlap give a size of zero, never a negative one. An outer clip from 0 to
    // 100 and a new one from 80 to 150 leave 80 to 100.
    c = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(c);
  // Each entry of clips_ has exactly one saved state, which PopClip restores. Cairo intersects
  // clips itself, so it is given the rectangle as passed in.
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  cairo_rectangle(cr_, r.x, r.y, std::max(0.0f, r.width), std::max(0.0f, r.height));
  cairo_clip(cr_);
}

void CairoRenderer::PushClipPath(const PathData& path, const Affine2D& localToScreen) {
  if (!cr_) return;
  // Particles clip by rectangle only; a path clip keeps the enclosing rectangle for them.
  clips_.push_back(clips_.empty() ? Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)}
                                  : clips_.back());
  cairo_save(cr_);
  if (SetMatrix(localToScreen)) {
    AppendPath(path);
  } else {
    cairo_new_path(cr_);  // a collapsed path clips everything away
  }
  // The path's points were already transformed when added, so resetting the matrix does not move
  // the clip.
  cairo_identity_matrix(cr_);
  cairo_clip(cr_);
}

void CairoRenderer::PopClip() {
  // A pop without a push is ignored; restoring here would take away a state that no clip had
  // saved.
  if (!cr_ || clips_.empty()) return;
  clips_.pop_back();
  cairo_restore(cr_);
}

// Counts only the untinted rasters, not the copies in the caches.
std::size_t CairoRenderer::rasterisedCount() const {
  std::size_t n = 0;
  for (const Picture& p : images_) n += p.raster ? 1 : 0;
  return n;
}

// Adds the pictures' own rasters to what the four caches hold; the frame's surface is not
// included.
std::size_t CairoRenderer::cacheBytes() const {
  std::size_t bytes = tinted_.bytes() + sized_.bytes() + composed_.bytes() + kept_.bytes();
  for (const Picture& p : images_)
    if (p.raster) bytes += RasterBytes(p.raster);
  return bytes;
}
