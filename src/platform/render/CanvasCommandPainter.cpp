// CanvasCommandPainter: one command per Painter call; calls a canvas would refuse (zero
// scale, negative radius) are dropped here, as the desktop drops them for Cairo.
#include "platform/render/CanvasCommandPainter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/render/CanvasCommands.h"

namespace {

// Op codes share one float stream with their arguments, so each code is written as a float.
float Op(CanvasOp op) { return static_cast<float>(op); }

}  // namespace

void CanvasCommandPainter::Save() {
  ++depth_;
  out_.push_back(Op(CanvasOp::PSave));
}

void CanvasCommandPainter::Restore() {
  // An unmatched Restore writes nothing, so the PRestore commands never outnumber the PSave
  // commands written before them.
  if (depth_ == 0) return;
  --depth_;
  out_.push_back(Op(CanvasOp::PRestore));
}

void CanvasCommandPainter::Translate(float x, float y) { out_.insert(out_.end(), {Op(CanvasOp::PTranslate), x, y}); }

void CanvasCommandPainter::Scale(float sx, float sy) {
  // A zero scale would collapse everything drawn after it; a picture never needs one.
  if (sx == 0 || sy == 0 || !std::isfinite(sx) || !std::isfinite(sy)) return;
  out_.insert(out_.end(), {Op(CanvasOp::PScale), sx, sy});
}

void CanvasCommandPainter::Rotate(float radians) { out_.insert(out_.end(), {Op(CanvasOp::PRotate), radians}); }
void CanvasCommandPainter::MoveTo(float x, float y) { out_.insert(out_.end(), {Op(CanvasOp::PMoveTo), x, y}); }
void CanvasCommandPainter::LineTo(float x, float y) { out_.insert(out_.end(), {Op(CanvasOp::PLineTo), x, y}); }

void CanvasCommandPainter::QuadTo(float cx, float cy, float x, float y) {
  out_.insert(out_.end(), {Op(CanvasOp::PQuadTo), cx, cy, x, y});
}

void CanvasCommandPainter::CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
  out_.insert(out_.end(), {Op(CanvasOp::PCubicTo), c1x, c1y, c2x, c2y, x, y});
}

// The test is written as !(r >= 0) so that a NaN radius is dropped too; a radius of zero passes.
void CanvasCommandPainter::Arc(float cx, float cy, float r, float a0, float a1) {
  // A canvas throws on a negative radius.
  if (!(r >= 0)) return;
  out_.insert(out_.end(), {Op(CanvasOp::PArc), cx, cy, r, a0, a1});
}

void CanvasCommandPainter::Close() { out_.push_back(Op(CanvasOp::PClose)); }

// Writes eight words (kind, first point and radius, second point and radius, stop count) and then
// five words a stop, so a gradient with two stops takes 18. The count tells the reader where the
// paint ends, so it must match the loop below.
void CanvasCommandPainter::WritePaint(const Paint& paint) {
  const CanvasPaintKind kind = paint.kind == Paint::Kind::Linear   ? CanvasPaintKind::Linear
                               : paint.kind == Paint::Kind::Radial ? CanvasPaintKind::Radial
                                                                   : CanvasPaintKind::Solid;
  // A solid paint takes its colour from stops[0] whatever stopCount says. A gradient with a count
  // of 0 still writes one stop, and the upper limit bounds the reads from stops.
  const int stops = kind == CanvasPaintKind::Solid ? 1 : std::clamp(paint.stopCount, 1, canvas_words::kMaxStops);
  out_.insert(out_.end(), {static_cast<float>(kind), paint.x0, paint.y0, std::max(0.0f, paint.r0), paint.x1, paint.y1,
                           std::max(0.0f, paint.r1), static_cast<float>(stops)});
  for (int i = 0; i < stops; ++i) {
    const Paint::Stop& s = paint.stops[static_cast<std::size_t>(i)];
    // Only the offset is brought into 0 to 1; the colour is written as given.
    out_.insert(out_.end(), {std::clamp(s.offset, 0.0f, 1.0f), s.color.r, s.color.g, s.color.b, s.color.a});
  }
}

void CanvasCommandPainter::Fill(const Paint& paint, bool keep) {
  // The keep flag is only passed on as 1 or 0; the painter holds no path of its own. A solid fill
  // comes to 15 words: these two and 13 of paint.
  out_.insert(out_.end(), {Op(CanvasOp::PFill), keep ? 1.0f : 0.0f});
  WritePaint(paint);
}

void CanvasCommandPainter::Stroke(const Paint& paint, float width, bool keep) {
  // The width stands before the paint, whose length varies, so the first three words have fixed
  // places. A negative width becomes 0.
  out_.insert(out_.end(), {Op(CanvasOp::PStroke), keep ? 1.0f : 0.0f, std::max(0.0f, width)});
  WritePaint(paint);
}
