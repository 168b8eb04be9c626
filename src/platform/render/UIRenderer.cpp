// UIRenderer: each draw-list item in list order, clipped to its clip rectangle. Pictures,
// colour rectangles and clips are snapped to whole pixels, where a rasteriser fills and
// clips without working out partly covered edges; the pictures behind the world are drawn
// as one layer the backend may keep while they stay the same.
#include "platform/render/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Engine.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIFocus.h"

namespace {

constexpr float kPi = 3.14159265358979f;

Color Shade(Color c, const UIDrawItem& item, bool highContrast = false, bool text = false) {
  if (item.dimmed) {
    const float k = !highContrast ? UIRenderer::kDimmed
                    : text        ? UIRenderer::kDimmedHighContrastText
                                  : UIRenderer::kDimmedHighContrast;
    c.r *= k;
    c.g *= k;
    c.b *= k;
  }
  c.a *= item.alpha;
  return c;
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// The unit square, y downwards, onto a screen rectangle.
Affine2D UnitTo(const Rect& r) { return Affine2D::Translation(r.x, r.y) * Affine2D::Scaling(r.width, r.height); }

// Edges on whole pixels.
Rect Snap(const Rect& r) {
  const float x0 = std::round(r.x), y0 = std::round(r.y);
  return {x0, y0, std::round(r.x + r.width) - x0, std::round(r.y + r.height) - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A colour rectangle: cut to the clip by arithmetic instead of a clip.
bool IsPlainRectangle(const UIDrawItem& item) {
  return item.kind == UIDrawItem::Kind::Image && item.image->sprite.empty() &&
         !(item.image->fillMethod == Image::FillMethod::Radial && item.image->fill() < 1);
}

// The screen pixels a plain rectangle covers, snapped and clipped as it is drawn.
Rect CoveredPixels(const UIDrawItem& item) {
  return Intersect(Snap(item.image->FilledRect(Snap(item.rect))), Snap(item.clip));
}

// Appends the parts of `r` outside `hole`: at most a band above, one below, and the two
// sides between them.
void Subtract(const Rect& r, const Rect& hole, std::vector<Rect>& out) {
  const Rect h = Intersect(r, hole);
  if (h.width <= 0 || h.height <= 0) {
    out.push_back(r);
    return;
  }
  if (h.y > r.y) out.push_back({r.x, r.y, r.width, h.y - r.y});
  if (h.y + h.height < r.y + r.height) out.push_back({r.x, h.y + h.height, r.width, r.y + r.height - h.y - h.height});
  if (h.x > r.x) out.push_back({r.x, h.y, h.x - r.x, h.height});
  if (h.x + h.width < r.x + r.width) out.push_back({h.x + h.width, h.y, r.x + r.width - h.x - h.width, h.height});
}

// What the pictures behind the world are drawn from, so a kept layer is drawn again only
// when one of them changed.
struct LayerKey {
  std::uint64_t h = 1469598103934665603ull;
  void Add(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& v) {
    Add(&v, sizeof v);
  }
};

std::uint64_t KeyOf(const UIDrawItem& item) {
  LayerKey k;
  k.Add(item.kind);
  k.Add(item.element);
  k.Add(item.rect);
  k.Add(item.clip);
  k.Add(item.alpha);
  k.Add(item.scale);
  k.Add(item.dimmed);
  if (item.image) {
    const Image& i = *item.image;
    k.Add(i.sprite.data(), i.sprite.size());
    k.Add(i.color);
    k.Add(i.fillMethod);
    k.Add(i.fillReversed);
    const float fill = i.fill();
    k.Add(fill);
  }
  if (item.slider) {
    const float v = item.slider->value();
    k.Add(v);
    k.Add(item.slider->direction());
  }
  if (item.label) {
    k.Add(item.label->displayText().data(), item.label->displayText().size());
    k.Add(item.label->color);
    k.Add(item.label->fontSize);
  }
  return k.h;
}

}  // namespace

void UIRenderer::Build(Engine& engine) {
  look_ = engine.accessibility;
  list_.Build(engine);
  ringShown_ = engine.uiFocus && engine.uiFocus->Ring(ring_);
}

// Over everything: a light band inside a dark one, so it shows on a pale button and on
// the night sky alike.
void UIRenderer::DrawFocusRing(Renderer& r) {
  const float side = std::min(ring_.width, ring_.height);
  const float w = std::max(2.0f, std::round(std::min(side * 0.06f, 6.0f)));
  auto frame = [&r](const Rect& o, float t, const Color& c) {
    r.FillRect({o.x, o.y, o.width, t}, c);
    r.FillRect({o.x, o.y + o.height - t, o.width, t}, c);
    r.FillRect({o.x, o.y + t, t, o.height - 2 * t}, c);
    r.FillRect({o.x + o.width - t, o.y + t, t, o.height - 2 * t}, c);
  };
  const Rect outer{std::round(ring_.x - 2 * w), std::round(ring_.y - 2 * w), std::round(ring_.width + 4 * w),
                   std::round(ring_.height + 4 * w)};
  frame(outer, 2 * w, kFocusRingDark);
  frame({outer.x + w * 0.5f, outer.y + w * 0.5f, outer.width - w, outer.height - w}, w, kFocusRingLight);
}

Rect UIRenderer::AspectRect(const Image& image, const Renderer::ImageInfo& info, const Rect& rect) {
  if (image.aspect == Image::Aspect::Stretch || info.width <= 0 || info.height <= 0 || rect.width <= 0 ||
      rect.height <= 0)
    return rect;
  const float sx = rect.width / info.width, sy = rect.height / info.height;
  const float k = image.aspect == Image::Aspect::Fit ? std::min(sx, sy) : std::max(sx, sy);
  const float w = info.width * k, h = info.height * k;
  // Screen y runs downwards, the alignment upwards from the bottom.
  return {rect.x + (rect.width - w) * image.aspectAlignX, rect.y + (rect.height - h) * (1 - image.aspectAlignY), w, h};
}

void UIRenderer::AttachTo(SceneRenderer& scene) {
  scene.behindWorld = [this](Renderer& r, const Screen&) { DrawBehindWorld(r); };
  scene.overWorld = [this](Renderer& r, const Screen&) { DrawOverWorld(r); };
}

void UIRenderer::Draw(Renderer& r, bool behind) {
  if (behind) {
    // Behind the world the pictures seldom change (a background cross-fades at a new tier):
    // drawn once into a layer the backend keeps, and that layer is drawn until they change.
    LayerKey key;
    bool any = false;
    for (const UIDrawItem& item : list_.items())
      if (item.sortOrder < 0) {
        key.Add(KeyOf(item));
        any = true;
      }
    if (!any) return;
    if (r.DrawKeptLayer(key.h)) return;
    r.BeginKeptLayer(key.h);
    DrawItems(r, true);
    r.EndKeptLayer();
    return;
  }
  DrawItems(r, false);
  if (ringShown_) DrawFocusRing(r);
}

void UIRenderer::DrawItems(Renderer& r, bool behind) {
  // Opaque colour rectangles hide what is drawn before them there: the parts of earlier
  // colour rectangles under them are not filled at all (a panel's backdrop under its rows).
  opaque_.clear();
  const std::vector<UIDrawItem>& items = list_.items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const UIDrawItem& item = items[i];
    if ((item.sortOrder < 0) != behind || !IsPlainRectangle(item)) continue;
    if (Shade(item.image->color, item, look_.highContrast).a >= 1 && item.image->fill() > 0)
      opaque_.push_back({i, CoveredPixels(item)});
  }
  for (std::size_t index = 0; index < items.size(); ++index) {
    const UIDrawItem& listed = items[index];
    if ((listed.sortOrder < 0) != behind) continue;
    if (IsPlainRectangle(listed) && !opaque_.empty() && opaque_.back().index > index) {
      DrawUncovered(listed, index, r);
      continue;
    }
    UIDrawItem item = listed;
    if (item.kind != UIDrawItem::Kind::Label) item.rect = Snap(item.rect);
    item.clip = Snap(item.clip);
    const bool plain = IsPlainRectangle(item);
    const bool clip = !plain && !Inside(item.rect, item.clip);
    if (clip) r.PushClip(item.clip);
    switch (item.kind) {
      case UIDrawItem::Kind::Image:
        DrawImage(item, r);
        break;
      case UIDrawItem::Kind::Slider:
        DrawSlider(item, r);
        break;
      case UIDrawItem::Kind::Label:
        DrawLabel(item, r);
        break;
    }
    if (clip) r.PopClip();
  }
}

void UIRenderer::DrawUncovered(const UIDrawItem& item, std::size_t index, Renderer& r) {
  const Color color = Shade(item.image->color, item, look_.highContrast);
  if (color.a <= 0 || item.image->fill() <= 0) return;
  pieces_.clear();
  pieces_.push_back(CoveredPixels(item));
  for (const Opaque& o : opaque_) {
    if (o.index <= index) continue;
    spare_.clear();
    for (const Rect& p : pieces_) Subtract(p, o.pixels, spare_);
    pieces_.swap(spare_);
    if (pieces_.empty()) return;
  }
  for (const Rect& p : pieces_)
    if (p.width > 0 && p.height > 0) r.FillRect(p, color);
}

void UIRenderer::DrawImage(const UIDrawItem& item, Renderer& r) {
  const Image& image = *item.image;
  Color color = Shade(image.color, item, look_.highContrast);
  if (color.a <= 0 || image.fill() <= 0) return;
  Rect full = item.rect;
  if (image.fillMethod == Image::FillMethod::Radial && image.fill() < 1) {
    // A clock hand sweeping from twelve o'clock, clockwise unless reversed.
    const float cx = full.centerX(), cy = full.centerY();
    const float radius = std::sqrt(full.width * full.width + full.height * full.height);
    const float sweep = image.fill() * 2 * kPi * (image.fillReversed ? -1.0f : 1.0f);
    path_.Clear();
    path_.MoveTo(cx, cy);
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 8))));
    for (int i = 0; i <= steps; ++i) {
      const float a = -kPi / 2 + sweep * static_cast<float>(i) / static_cast<float>(steps);
      path_.LineTo(cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    path_.Close();
    r.PushClipPath(path_, Affine2D::Identity());
    if (image.sprite.empty())
      r.FillRect(full, color);
    else
      r.DrawImage(r.Image(image.sprite), UnitTo(full), color);
    r.PopClip();
    return;
  }
  const Rect shown = Snap(image.FilledRect(full));
  if (shown.width <= 0 || shown.height <= 0) return;
  if (image.sprite.empty()) {
    const Rect inside = Intersect(shown, item.clip);
    if (inside.width > 0 && inside.height > 0) r.FillRect(inside, color);
    return;
  }
  const ImageId id = r.Image(image.sprite);
  const Renderer::ImageInfo info = r.Info(id);
  if (info.slice > 0) {
    // Panels and frames read as solid cards in high contrast: nothing shows through them.
    if (look_.highContrast && color.a > 0.5f) color.a = item.alpha;
    // A frame keeps its rounded ends: a part of it is the whole frame, cut.
    const bool cut = image.fill() < 1;
    if (cut) r.PushClip(shown);
    DrawSliced(id, info, full, color, item.scale * kLayerUnitsPerArtUnit, r);
    if (cut) r.PopClip();
    return;
  }
  if (image.aspect != Image::Aspect::Stretch && image.fill() >= 1) {
    // Kept in shape: fitted inside the rectangle, or covering it with the overflow cut.
    const Rect placed = AspectRect(image, info, full);
    const bool cut = image.aspect == Image::Aspect::Cover;
    if (cut) r.PushClip(full);
    r.DrawImage(id, UnitTo(placed), color);
    if (cut) r.PopClip();
    return;
  }
  // The picture is cut, not squeezed: the shown part of the rectangle shows that part.
  const Rect source{full.width > 0 ? (shown.x - full.x) / full.width : 0,
                    full.height > 0 ? (shown.y - full.y) / full.height : 0,
                    full.width > 0 ? shown.width / full.width : 1, full.height > 0 ? shown.height / full.height : 1};
  r.DrawImage(id, UnitTo(shown), color, source);
}

void UIRenderer::DrawSliced(ImageId id, const Renderer::ImageInfo& info, const Rect& dst, const Color& color,
                            float pixelsPerArtUnit, Renderer& r) {
  // The frame's border keeps its drawn size; only the middle stretches. Cuts fall on
  // whole pixels, so neighbouring pieces meet without a seam.
  const float border = std::min({info.slice * pixelsPerArtUnit, dst.width * 0.5f, dst.height * 0.5f});
  const float fx = info.slice / info.width, fy = info.slice / info.height;
  const Renderer::SlicedPicture s{
      {dst.x, std::round(dst.x + border), std::round(dst.x + dst.width - border), dst.x + dst.width},
      {dst.y, std::round(dst.y + border), std::round(dst.y + dst.height - border), dst.y + dst.height},
      {0, fx, 1 - fx, 1},
      {0, fy, 1 - fy, 1}};
  r.DrawSliced(id, s, color);
}

void UIRenderer::DrawSlider(const UIDrawItem& item, Renderer& r) {
  const Slider& s = *item.slider;
  const Rect& full = item.rect;
  r.FillRect(full, Shade({0.08f, 0.09f, 0.14f, 0.55f}, item));
  const float v = std::clamp(s.value(), 0.0f, 1.0f);
  Rect bar = full;
  switch (s.direction()) {
    case Slider::Direction::LeftToRight:
      bar.width = full.width * v;
      break;
    case Slider::Direction::RightToLeft:
      bar.width = full.width * v;
      bar.x = full.x + full.width - bar.width;
      break;
    case Slider::Direction::BottomToTop:
      bar.height = full.height * v;
      bar.y = full.y + full.height - bar.height;
      break;
    case Slider::Direction::TopToBottom:
      bar.height = full.height * v;
      break;
  }
  r.FillRect(bar, Shade({0.95f, 0.71f, 0.2f, 1}, item));
}

void UIRenderer::DrawLabel(const UIDrawItem& item, Renderer& r) {
  const TextLabel& label = *item.label;
  const FontMetrics& m = r.fonts();
  const FontFace face = label.bold ? FontFace::Bold : FontFace::Regular;
  const std::string& shown = label.displayText();
  const std::vector<TextLine>& lines = label.lines();
  const std::vector<TextRun>& runs = label.runs();
  if (lines.empty() || item.scale <= 0) return;

  // Laid out in the label's own units, then scaled onto the screen.
  const float size = label.shownFontSize();
  const float lineHeight = label.lineHeight();
  const float boxWidth = item.rect.width / item.scale, boxHeight = item.rect.height / item.scale;
  const float textHeight = lineHeight * static_cast<float>(lines.size());
  float top = 0;
  if (label.verticalAlignment == TextLabel::VerticalAlignment::Middle) top = (boxHeight - textHeight) * 0.5f;
  if (label.verticalAlignment == TextLabel::VerticalAlignment::Bottom) top = boxHeight - textHeight;
  const float ascent = m.Ascent(face) * size;
  const float glyphHeight = m.LineHeight(face) * size;

  text_.Clear();
  text_.text.assign(shown);
  text_.width = boxWidth;
  text_.height = boxHeight;
  const std::string_view all(text_.text);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const TextLine& line = lines[n];
    float x = 0;
    if (label.alignment == TextLabel::Alignment::Center) x = (boxWidth - line.width) * 0.5f;
    if (label.alignment == TextLabel::Alignment::Right) x = boxWidth - line.width;
    const float baseline = top + lineHeight * static_cast<float>(n) + (lineHeight - glyphHeight) * 0.5f + ascent;
    for (const TextRun& run : runs) {
      const std::uint32_t b = std::max(run.begin, line.begin), e = std::min(run.end, line.end);
      if (b >= e) continue;
      const float before = MeasureLine(m, all.substr(line.begin, b - line.begin), face, size);
      PlacedRun placed;
      placed.begin = b;
      placed.length = e - b;
      placed.x = x + before;
      placed.baseline = baseline;
      placed.size = size;
      placed.face = face;
      placed.color = Shade(label.RunColor(run), item, look_.highContrast, true);
      placed.width = MeasureLine(m, all.substr(b, e - b), face, size);
      text_.runs.push_back(placed);
    }
  }
  const Affine2D toScreen = Affine2D::Translation(item.rect.x, item.rect.y) * Affine2D::Scaling(item.scale, item.scale);
  const float outline = std::max(label.outline, look_.highContrast ? kHighContrastOutline : 0.0f);
  if (outline > 0) {
    // The rim: the same glyphs in the rim's colour, drawn around the text at eight points
    // of a circle, under it. Fading text fades its rim with it.
    rim_.text.assign(text_.text);
    rim_.width = text_.width;
    rim_.height = text_.height;
    rim_.runs = text_.runs;
    const Color rim = Shade(label.outlineColor, item, look_.highContrast);
    for (PlacedRun& run : rim_.runs) {
      const float a = std::min(1.0f, run.color.a * (look_.highContrast ? 1.5f : 1.0f));
      run.color = {rim.r, rim.g, rim.b, rim.a * a};
    }
    const float d = outline * size;
    constexpr float kDiagonal = 0.7071f;
    const float offsets[8][2] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {d * kDiagonal, d * kDiagonal},
                                 {-d * kDiagonal, d * kDiagonal}, {d * kDiagonal, -d * kDiagonal},
                                 {-d * kDiagonal, -d * kDiagonal}};
    for (const auto& o : offsets)
      r.DrawText(rim_, toScreen * Affine2D::Translation(o[0], o[1]), 1);
  }
  r.DrawText(text_, toScreen, 1);
}
