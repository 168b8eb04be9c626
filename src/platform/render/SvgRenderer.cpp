// SvgRenderer: coordinates to two decimals, colours as #rrggbb with their opacity apart,
// transforms only where they are not the identity.
#include "platform/render/SvgRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Builds one SVG document per frame by appending text to a buffer. BeginFrame resets the buffer
// and opens the svg element, draw calls append elements in painting order, and EndFrame closes any
// clip still open and moves the text to where svg() reads it. Clips are nested groups: a push
// writes a numbered clipPath and opens a group that refers to it, and a pop closes the innermost
// group. The helpers at the top turn numbers, colours, transforms and paths into attribute text.
std::string Num(double v) {
  // "nan" and "inf" are not SVG numbers and would spoil the attribute they stand in.
  if (!std::isfinite(v)) return "0";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  std::string s = buffer;
  while (s.back() == '0') s.pop_back();
  // Stripping zeros stops at the point, so 12.50 becomes "12.5", and 100.00 becomes "100." and
  // then "100".
  if (s.back() == '.') s.pop_back();
  // A tiny negative such as -0.001 prints as "-0.00" and would otherwise be left as "-0".
  if (s == "-0") s = "0";
  return s;
}

std::string Hex(const Color& c) {
  // Clamping first keeps each channel within two hex digits, which the 8-byte buffer counts on:
  // '#', six digits and the terminator. A channel of 0.5 gives 127.5, rounded to 128, written 80.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return buffer;
}

std::string Opacity(const char* name, float a) {
  std::string out;
  // Full opacity is SVG's default, so the attribute is left out.
  if (a >= 1) return out;
  out += ' ';
  out += name;
  out += "=\"";
  out += Num(std::max(0.0f, a));
  out += '"';
  return out;
}

std::string Transform(const Affine2D& m) {
  if (m.xx == 1 && m.yx == 0 && m.xy == 0 && m.yy == 1 && m.x0 == 0 && m.y0 == 0) return "";
  // SVG's matrix lists its values column by column: the x axis, the y axis, then the offset.
  return " transform=\"matrix(" + Num(m.xx) + " " + Num(m.yx) + " " + Num(m.xy) + " " + Num(m.yy) + " " + Num(m.x0) +
         " " + Num(m.y0) + ")\"";
}

void AddVerb(std::string& d, char verb, const float* p, int count) {
  d += verb;
  for (int i = 0; i < count; ++i) {
    if (i) d += ' ';
    d += Num(p[i]);
  }
}

// k walks the flat list of floats by what each verb uses up: two for a move or line, four for a
// curve, none for a close. Verbs and points must therefore agree. Points 0 0 10 0 15 5 10 10 under
// move, line, curve, close give "M0 0L10 0Q15 5 10 10Z".
std::string PathText(const PathData& path) {
  std::string d;
  std::size_t k = 0;
  for (PathData::Verb v : path.verbs) {
    switch (v) {
      case PathData::Verb::MoveTo:
        AddVerb(d, 'M', &path.points[k], 2);
        k += 2;
        break;
      case PathData::Verb::LineTo:
        AddVerb(d, 'L', &path.points[k], 2);
        k += 2;
        break;
      case PathData::Verb::QuadTo:
        AddVerb(d, 'Q', &path.points[k], 4);
        k += 4;
        break;
      case PathData::Verb::Close:
        d += 'Z';
        break;
    }
  }
  return d;
}

}  // namespace

// One pass over the input, so the ampersands of inserted entities are not escaped again. Bytes of
// multi-byte UTF-8 characters pass through unchanged.
std::string EscapeXml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

SvgRenderer::SvgRenderer(const FontMetrics& fonts, std::string idPrefix) : fonts_(fonts), prefix_(std::move(idPrefix)) {}

void SvgRenderer::BeginFrame(int width, int height, const Color& clear) {
  out_.clear();
  // Clip ids restart with each frame, so two frames shown in one page need renderers with
  // different prefixes.
  clips_ = 0;
  depth_ = 0;
  // A viewBox with a zero side turns off rendering, hence the minimum of 1.
  const std::string w = std::to_string(std::max(1, width)), h = std::to_string(std::max(1, height));
  out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w +
          " " + h + "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n";
  if (clear.a > 0)
    out_ += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"" + Hex(clear) + "\"" + Opacity("fill-opacity", clear.a) +
            "/>\n";
}

void SvgRenderer::EndFrame() {
  while (depth_ > 0) PopClip();
  out_ += "</svg>\n";
  // Until this point svg() still returns the previous frame.
  svg_ = std::move(out_);
  out_.clear();
}

// One id serves all pictures, since DrawImage ignores it and draws a box.
ImageId SvgRenderer::Image(std::string_view) { return 0; }

Renderer::ImageInfo SvgRenderer::Info(ImageId) { return {}; }

// The transform stretches a 1 by 1 rectangle over the picture's place; of the tint only the
// opacity is used.
void SvgRenderer::DrawImage(ImageId, const Affine2D& unitToScreen, const Color& tint, const Rect&) {
  out_ += "<rect width=\"1\" height=\"1\" fill=\"#c8c8c8\"" + Opacity("fill-opacity", tint.a) + Transform(unitToScreen) +
          "/>\n";
}

void SvgRenderer::FillRect(const Rect& r, const Color& color) {
  if (color.a <= 0) return;
  out_ += "<rect x=\"" + Num(r.x) + "\" y=\"" + Num(r.y) + "\" width=\"" + Num(r.width) + "\" height=\"" +
          Num(r.height) + "\" fill=\"" + Hex(color) + "\"" + Opacity("fill-opacity", color.a) + "/>\n";
}

void SvgRenderer::DrawParticles(const ParticleDot* dots, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const ParticleDot& d = dots[i];
    out_ += "<circle cx=\"" + Num(d.x) + "\" cy=\"" + Num(d.y) + "\" r=\"" + Num(d.radius) + "\" fill=\"" +
            Hex(d.color) + "\"" + Opacity("fill-opacity", d.color.a) + "/>\n";
  }
}

void SvgRenderer::DrawPath(const PathData& path, const Affine2D& localToScreen, const PathStyle& style) {
  const bool fill = style.fill.a > 0, stroke = style.outlineWidth > 0 && style.outline.a > 0;
  if (path.empty() || (!fill && !stroke)) return;
  out_ += "<path d=\"" + PathText(path) + "\"";
  if (fill) {
    out_ += " fill=\"" + Hex(style.fill) + "\"" + Opacity("fill-opacity", style.fill.a);
    if (style.evenOdd) out_ += " fill-rule=\"evenodd\"";
  } else {
    // Has to be written out, because SVG fills a path with black by default.
    out_ += " fill=\"none\"";
  }
  if (stroke)
    out_ += " stroke=\"" + Hex(style.outline) + "\"" + Opacity("stroke-opacity", style.outline.a) +
            " stroke-width=\"" + Num(style.outlineWidth) + "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
  // The transform applies to the stroke as well, so the outline width is in the path's local
  // units.
  out_ += Transform(localToScreen) + "/>\n";
}

void SvgRenderer::DrawText(const TextBlock& block, const Affine2D& blockToScreen, float opacity) {
  if (block.runs.empty() || opacity <= 0) return;
  // The group carries the block's transform, so runs keep the coordinates the layout gave them.
  out_ += "<g" + Transform(blockToScreen) + ">";
  for (const PlacedRun& run : block.runs) {
    if (run.color.a <= 0 || !(run.size > 0)) continue;
    // Run and block opacity multiply: 0.8 under a block at 0.5 gives 0.4. xml:space keeps repeated
    // spaces, which the layout has counted in the positions.
    out_ += "<text x=\"" + Num(run.x) + "\" y=\"" + Num(run.baseline) + "\" font-size=\"" + Num(run.size) +
            "\" fill=\"" + Hex(run.color) + "\"" + Opacity("fill-opacity", run.color.a * opacity) +
            (run.face == FontFace::Bold ? " font-weight=\"bold\"" : "") + " xml:space=\"preserve\">" +
            EscapeXml(block.RunText(run)) + "</text>";
  }
  out_ += "</g>\n";
}

std::string SvgRenderer::Clip(const std::string& shape) {
  const std::string id = prefix_ + std::to_string(++clips_);
  out_ += "<clipPath id=\"" + id + "\">" + shape + "</clipPath>\n";
  return id;
}

void SvgRenderer::PushClip(const Rect& r) {
  const std::string id = Clip("<rect x=\"" + Num(r.x) + "\" y=\"" + Num(r.y) + "\" width=\"" + Num(r.width) +
                              "\" height=\"" + Num(r.height) + "\"/>");
  out_ += "<g clip-path=\"url(#" + id + ")\">\n";
  ++depth_;
}

// The transform sits on the clip's path and not on the group, so what is drawn inside stays in
// screen coordinates.
void SvgRenderer::PushClipPath(const PathData& path, const Affine2D& localToScreen) {
  const std::string id = Clip("<path d=\"" + PathText(path) + "\"" + Transform(localToScreen) + "/>");
  out_ += "<g clip-path=\"url(#" + id + ")\">\n";
  ++depth_;
}

void SvgRenderer::PopClip() {
  // A pop without a push is ignored; writing its closing tag would end an element that was not
  // opened here.
  if (depth_ == 0) return;
  --depth_;
  out_ += "</g>\n";
}
