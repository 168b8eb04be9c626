// CanvasCommandRenderer: each Renderer call becomes one command of the frame's buffer,
// with the checks the desktop renderer makes (collapsed maps, empty styles, unbalanced
// clips) made here, so the page plays whatever arrives without second-guessing it.
#include "platform/render/CanvasCommandRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/CanvasCommandPainter.h"
#include "platform/render/CanvasCommands.h"
#include "platform/render/art/ArtRegistry.h"

namespace {

float Op(CanvasOp op) { return static_cast<float>(op); }
float Verb(CanvasVerb v) { return static_cast<float>(v); }
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// A collapsed map (an object at scale 0, growing in) draws nothing, and a canvas ignores
// a non-finite one, which would leave the previous matrix in place.
bool Drawable(const Affine2D& m) {
  for (float v : {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0})
    if (!std::isfinite(v)) return false;
  // The determinant is the factor by which the map scales areas: a uniform scale of 0.001 gives
  // 1e-6 and passes, a scale of 0 gives 0 and is refused.
  return std::fabs(m.xx * m.yy - m.xy * m.yx) > 1e-12f;
}

}  // namespace

CanvasCommandRenderer::CanvasCommandRenderer(const FontMetrics& fonts, const ArtRegistry& art)
    : fonts_(fonts), art_(art), pictures_(art) {
  // Slot 0 is the picture used for ids out of range, so it has to exist before any lookup.
  // Elsewhere images_[i] stands for recipe i of pictures_.
  images_.push_back({&pictures_.Recipe(0), false, 0, 0});
}

float CanvasCommandRenderer::ScaleFor(int frameHeight) const {
  // A fixed scale skips both the rounding and the limits below.
  if (fixedRasterScale_ > 0) return fixedRasterScale_;
  // Quarter steps, so dragging a window's edge defines the pictures again a few times,
  // not every frame.
  const float scale = std::round(static_cast<float>(frameHeight) / 1280.0f * 4.0f) / 4.0f;
  // A height of 1920 gives 1.5 and 1000 gives 0.75; 400 rounds to 0.25 and is raised to 0.5.
  return std::clamp(scale, 0.5f, 3.0f);
}

void CanvasCommandRenderer::UseScale(float scale) {
  if (scale == rasterScale_) return;
  rasterScale_ = scale;
  ForgetPictures();
}

void CanvasCommandRenderer::ForgetPictures() {
  // Ids and recipes stay valid; only the flag is cleared, so Define writes a picture again at the
  // new scale when it is next needed.
  for (Picture& p : images_) p.defined = false;
  defines_.clear();  // definitions not yet handed over are at the old size
}

// Hands over pictures ahead of the frames that draw them, defining at most one a call so the work
// can be spread out. It returns false, with the buffer untouched, once the list is used up.
bool CanvasCommandRenderer::UploadNext(int frameHeight, std::vector<float>& buffer) {
  UseScale(ScaleFor(frameHeight));
  if (uploadOrder_.empty())
    art_.ForEachPath([this](const std::string& path, const ArtRecipe&) { uploadOrder_.push_back(Image(path)); });
  // Pictures that drawing has already defined are passed over. ForgetPictures leaves uploaded_
  // where it is, so pictures behind it are defined again by DrawImage.
  while (uploaded_ < uploadOrder_.size() && images_[static_cast<std::size_t>(uploadOrder_[uploaded_])].defined)
    ++uploaded_;
  if (uploaded_ == uploadOrder_.size()) return false;
  Define(uploadOrder_[uploaded_++]);
  buffer.clear();
  buffer.push_back(kCanvasFormat);
  // Definitions still waiting from earlier draws go out here too; clearing defines_ afterwards
  // keeps EndFrame from sending them a second time.
  buffer.insert(buffer.end(), defines_.begin(), defines_.end());
  defines_.clear();
  return true;
}

ImageId CanvasCommandRenderer::Image(std::string_view spritePath) {
  const ImageId id = pictures_.Find(spritePath);
  // Find can leave pictures_ longer than images_; the loop catches up so that the id it returned
  // has a slot here.
  while (images_.size() < pictures_.size())
    images_.push_back({&pictures_.Recipe(static_cast<ImageId>(images_.size())), false, 0, 0});
  return id;
}

Renderer::ImageInfo CanvasCommandRenderer::Info(ImageId image) {
  if (image < 0 || static_cast<std::size_t>(image) >= images_.size()) image = 0;
  const ArtRecipe& r = *images_[static_cast<std::size_t>(image)].recipe;
  return {static_cast<float>(r.width), static_cast<float>(r.height), r.slice};
}

CanvasCommandRenderer::Picture& CanvasCommandRenderer::Define(ImageId image) {
  if (image < 0 || static_cast<std::size_t>(image) >= images_.size()) image = 0;
  Picture& p = images_[static_cast<std::size_t>(image)];
  if (p.defined) return p;
  const ArtRecipe& r = *p.recipe;
  // Sizes round up to whole pixels and the scale is then taken from the result: a recipe 101 wide
  // at 1.5 gets 152 pixels and an sx of about 1.505, so the drawing fills its raster exactly. The
  // same holds when a side is cut to kMaxRasterSide.
  p.width = std::clamp(static_cast<int>(std::ceil(static_cast<float>(r.width) * rasterScale_)), 1, kMaxRasterSide);
  p.height = std::clamp(static_cast<int>(std::ceil(static_cast<float>(r.height) * rasterScale_)), 1, kMaxRasterSide);
  const float sx = r.width > 0 ? static_cast<float>(p.width) / static_cast<float>(r.width) : 1.0f;
  const float sy = r.height > 0 ? static_cast<float>(p.height) / static_cast<float>(r.height) : 1.0f;
  defines_.insert(defines_.end(), {Op(CanvasOp::DefineImage), static_cast<float>(image), static_cast<float>(p.width),
                                   static_cast<float>(p.height), sx, sy});
  if (r.draw) {
    // The painter appends straight to defines_, so the recipe's commands land between DefineImage
    // and EndImage. A recipe without a draw function gives an empty picture.
    CanvasCommandPainter painter(defines_);
    r.draw(painter);
  }
  defines_.push_back(Op(CanvasOp::EndImage));
  p.defined = true;
  ++picturesDefined_;
  return p;
}

void CanvasCommandRenderer::BeginFrame(int width, int height, const Color& clear) {
  width = std::max(1, width);
  height = std::max(1, height);
  // A frame begun over an unfinished one replaces it.
  draws_.clear();
  pendingText_.clear();
  clipDepth_ = 0;
  // The scale has to be settled before the first DrawImage, because Define sizes pictures by it,
  // and a change throws away the definitions still waiting.
  UseScale(ScaleFor(height));
  inFrame_ = true;
  draws_.insert(draws_.end(), {Op(CanvasOp::BeginFrame), static_cast<float>(width), static_cast<float>(height)});
  WriteColor(clear);
}

void CanvasCommandRenderer::EndFrame() {
  if (!inFrame_) return;
  while (clipDepth_ > 0) PopClip();
  draws_.push_back(Op(CanvasOp::EndFrame));
  // Cleared only after the open clips are closed, since PopClip does nothing outside a frame.
  inFrame_ = false;
  words_.clear();
  words_.push_back(kCanvasFormat);
  // Pictures are first met in the middle of a frame, so their definitions gather in a buffer of
  // their own and go ahead of the draws that use them.
  words_.insert(words_.end(), defines_.begin(), defines_.end());
  words_.insert(words_.end(), draws_.begin(), draws_.end());
  defines_.clear();
  // The text offsets in the draws point into this string, so it is handed over together with
  // words_.
  std::swap(text_, pendingText_);
  pendingText_.clear();
  ++frames_;
}

void CanvasCommandRenderer::WriteMatrix(const Affine2D& m) {
  draws_.insert(draws_.end(), {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0});
}

void CanvasCommandRenderer::WriteColor(const Color& c, float alphaFactor) {
  // The factor is applied before clamping: an alpha of 0.8 at a factor of 0.5 is written as 0.4.
  draws_.insert(draws_.end(), {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a * alphaFactor)});
}

void CanvasCommandRenderer::DrawImage(ImageId image, const Affine2D& unitToScreen, const Color& tint,
                                      const Rect& source) {
  // Comparisons of the form !(v > 0) also turn away NaN.
  if (!inFrame_ || !(tint.a > 0) || !(source.width > 0) || !(source.height > 0)) return;
  if (!Drawable(unitToScreen)) return;
  if (image < 0 || static_cast<std::size_t>(image) >= images_.size()) image = 0;
  // Any definition goes into defines_, so it cannot split a command in draws_. It must come first
  // because p.width and p.height are set there.
  const Picture& p = Define(image);
  const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
  // Read from right to left: the source's corner moves to the origin, its size shrinks to the unit
  // square, and unitToScreen places that. For a picture 200 wide with source.x and source.width
  // 0.5, pixel 100 maps to 0 and pixel 200 to 1.
  const Affine2D toPixels = unitToScreen * Affine2D::Scaling(1.0f / (source.width * w), 1.0f / (source.height * h)) *
                            Affine2D::Translation(-source.x * w, -source.y * h);
  // Dividing by the pixel size can collapse a map that passed the first check: a determinant of
  // 1e-9 over 200 by 100 pixels becomes 5e-14.
  if (!Drawable(toPixels)) return;
  draws_.insert(draws_.end(), {Op(CanvasOp::Image), static_cast<float>(image)});
  WriteMatrix(toPixels);
  draws_.insert(draws_.end(), {source.x * w, source.y * h, source.width * w, source.height * h});
  WriteColor(tint);
}

void CanvasCommandRenderer::FillRect(const Rect& r, const Color& c) {
  if (!inFrame_ || !(c.a > 0) || !(r.width > 0) || !(r.height > 0)) return;
  draws_.insert(draws_.end(), {Op(CanvasOp::FillRect), r.x, r.y, r.width, r.height});
  WriteColor(c);
}

void CanvasCommandRenderer::DrawParticles(const ParticleDot* dots, std::size_t count) {
  if (!inFrame_ || count == 0) return;
  const std::size_t head = draws_.size();
  // The zero holds the place of the count, known only after unusable dots are skipped; three dots
  // of which one has radius 0 are written with a count of 2. If none is left, the command is taken
  // back.
  draws_.insert(draws_.end(), {Op(CanvasOp::Particles), 0.0f});
  std::int32_t written = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const ParticleDot& d = dots[i];
    if (!(d.radius > 0) || !(d.color.a > 0) || !std::isfinite(d.x) || !std::isfinite(d.y)) continue;
    draws_.insert(draws_.end(), {d.x, d.y, std::min(d.radius, 512.0f)});
    WriteColor(d.color);
    ++written;
  }
  if (written == 0)
    draws_.resize(head);
  else
    draws_[head + 1] = static_cast<float>(written);
}

void CanvasCommandRenderer::WritePath(const PathData& path) {
  // The place of the verb count is kept as an index, because a pointer would not survive the
  // buffer growing.
  const std::size_t countAt = draws_.size();
  draws_.push_back(0);
  std::int32_t verbs = 0;
  std::size_t k = 0;
  bool started = false;
  const std::size_t n = path.points.size();
  for (PathData::Verb v : path.verbs) {
    // A path whose points run out ends there.
    const std::size_t need = v == PathData::Verb::QuadTo ? 4 : (v == PathData::Verb::Close ? 0 : 2);
    if (k + need > n) break;
    switch (v) {
      case PathData::Verb::MoveTo:
      case PathData::Verb::LineTo:
        draws_.insert(draws_.end(), {Verb(v == PathData::Verb::MoveTo ? CanvasVerb::MoveTo : CanvasVerb::LineTo),
                                     path.points[k], path.points[k + 1]});
        break;
      case PathData::Verb::QuadTo:
        // A curve with nothing before it starts at the origin, as on the desktop; a
        // canvas would start it at its control point.
        if (!started) {
          draws_.insert(draws_.end(), {Verb(CanvasVerb::MoveTo), 0.0f, 0.0f});
          // The added MoveTo counts as a verb of its own, so a path of a single QuadTo is written
          // with a count of 2.
          ++verbs;
        }
        draws_.insert(draws_.end(), {Verb(CanvasVerb::QuadTo), path.points[k], path.points[k + 1], path.points[k + 2],
                                     path.points[k + 3]});
        break;
      case PathData::Verb::Close:
        draws_.push_back(Verb(CanvasVerb::Close));
        break;
    }
    k += need;
    started = true;
    ++verbs;
  }
  draws_[countAt] = static_cast<float>(verbs);
}

void CanvasCommandRenderer::DrawPath(const PathData& path, const Affine2D& localToScreen, const PathStyle& style) {
  if (!inFrame_ || path.empty()) return;
  const bool fill = style.fill.a > 0, stroke = style.outlineWidth > 0 && style.outline.a > 0;
  if (!fill && !stroke) return;
  if (!Drawable(localToScreen)) return;
  draws_.insert(draws_.end(), {Op(CanvasOp::Path), style.evenOdd ? 1.0f : 0.0f});
  // A missing fill is written with alpha 0 and a missing outline with width 0 below, so the
  // command has the same layout in each case and its verbs start at a fixed place.
  WriteColor(style.fill, fill ? 1.0f : 0.0f);
  WriteColor(style.outline);
  draws_.push_back(stroke ? style.outlineWidth : 0.0f);
  WriteMatrix(localToScreen);
  WritePath(path);
}

void CanvasCommandRenderer::DrawText(const TextBlock& block, const Affine2D& blockToScreen, float opacity) {
  if (!inFrame_ || block.runs.empty() || !(opacity > 0)) return;
  if (!Drawable(blockToScreen)) return;
  // Both lengths are remembered so that a block without a visible run can be undone completely.
  const std::size_t head = draws_.size(), textBase = pendingText_.size();
  pendingText_ += block.text;
  draws_.push_back(Op(CanvasOp::Text));
  WriteMatrix(blockToScreen);
  draws_.push_back(0);  // runs, counted below
  std::int32_t runs = 0;
  const std::string_view all(block.text);
  for (const PlacedRun& run : block.runs) {
    if (!(run.color.a > 0) || !(run.size > 0)) continue;
    // substr throws when it starts past the end, so begin is limited first; substr itself cuts a
    // length that runs over.
    const std::size_t begin = std::min<std::size_t>(run.begin, all.size());
    const std::string_view text = all.substr(begin, run.length);
    // Offset and length are bytes in the frame's joined text: if earlier blocks took 10 bytes, a
    // run beginning at 3 is written as 13.
    draws_.insert(draws_.end(), {static_cast<float>(textBase + begin), static_cast<float>(text.size()), run.x,
                                 run.baseline, run.size, run.face == FontFace::Bold ? 1.0f : 0.0f});
    WriteColor(run.color, opacity);
    draws_.push_back(run.width);
    const std::size_t glyphsAt = draws_.size();
    draws_.push_back(0);
    // Each glyph where our layout measured it, as the desktop draws them.
    std::int32_t glyphs = 0;
    float x = run.x;
    for (std::size_t i = 0; i < text.size(); ++glyphs) {
      // NextCodepoint moves i forward, so the loop counts code points and not bytes: a two-byte
      // letter gives one glyph position.
      const char32_t cp = NextCodepoint(text, i);
      draws_.push_back(x);
      x += fonts_.Advance(run.face, cp) * run.size;
    }
    draws_[glyphsAt] = static_cast<float>(glyphs);
    ++runs;
  }
  if (runs == 0) {
    draws_.resize(head);
    pendingText_.resize(textBase);
    return;
  }
  // The run count sits behind the op word and the matrix, hence this index.
  draws_[head + 1 + canvas_words::kMatrix] = static_cast<float>(runs);
}

void CanvasCommandRenderer::PushClip(const Rect& r) {
  if (!inFrame_) return;
  // An empty or negative rectangle is still pushed, with zero size, so the caller's PopClip has
  // its match.
  draws_.insert(draws_.end(), {Op(CanvasOp::ClipRect), r.x, r.y, std::max(0.0f, r.width), std::max(0.0f, r.height)});
  ++clipDepth_;
}

void CanvasCommandRenderer::PushClipPath(const PathData& path, const Affine2D& localToScreen) {
  if (!inFrame_) return;
  // Counted before the check because both branches write exactly one clip for PopClip to remove.
  ++clipDepth_;
  if (!Drawable(localToScreen)) {
    // A collapsed path clips everything away.
    draws_.insert(draws_.end(), {Op(CanvasOp::ClipRect), 0.0f, 0.0f, 0.0f, 0.0f});
    return;
  }
  draws_.push_back(Op(CanvasOp::ClipPath));
  WriteMatrix(localToScreen);
  WritePath(path);
}

void CanvasCommandRenderer::PopClip() {
  // A pop without a push is dropped. EndFrame's loop relies on the depth falling by one with each
  // call.
  if (!inFrame_ || clipDepth_ == 0) return;
  draws_.push_back(Op(CanvasOp::PopClip));
  --clipDepth_;
}
