// CairoPainter: Painter calls mapped one to one onto Cairo's path and pattern calls.
#include "platform/desktop/render/CairoPainter.h"

#include <cairo.h>

#include <cmath>

#include "platform/render/art/ArtRegistry.h"

// Draws on a borrowed Cairo context whose state carries over from call to call: path calls build
// up the current path, and Fill or Stroke sets the source and then paints and normally consumes
// that path. Save and Restore must come in pairs; they cover the transform and the paint settings
// but not the path. RasteriseRecipe at the end runs a whole recipe through such a painter into a
// new image.
void CairoPainter::Save() { cairo_save(cr_); }
void CairoPainter::Restore() { cairo_restore(cr_); }
void CairoPainter::Translate(float x, float y) { cairo_translate(cr_, x, y); }
// A refused scale leaves the transform as it was, and drawing goes on at the previous size.
// Negative factors pass and mirror the picture.
void CairoPainter::Scale(float sx, float sy) {
  // A zero scale would put Cairo into a lasting error state; a picture never needs one.
  if (sx == 0 || sy == 0 || !std::isfinite(sx) || !std::isfinite(sy)) return;
  cairo_scale(cr_, sx, sy);
}
void CairoPainter::Rotate(float radians) { cairo_rotate(cr_, radians); }
void CairoPainter::MoveTo(float x, float y) { cairo_move_to(cr_, x, y); }
void CairoPainter::LineTo(float x, float y) { cairo_line_to(cr_, x, y); }

// Each control point of the cubic lies two thirds of the way from an end point to the quadratic's
// control point. From (0,0) by (3,3) to (6,0) they are (2,2) and (4,2).
void CairoPainter::QuadTo(float cx, float cy, float x, float y) {
  double x0 = 0, y0 = 0;
  if (cairo_has_current_point(cr_)) cairo_get_current_point(cr_, &x0, &y0);
  // The cubic with the same curve as the quadratic.
  cairo_curve_to(cr_, x0 + 2.0 / 3.0 * (cx - x0), y0 + 2.0 / 3.0 * (cy - y0), x + 2.0 / 3.0 * (cx - x),
                 y + 2.0 / 3.0 * (cy - y), x, y);
}

void CairoPainter::CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
  cairo_curve_to(cr_, c1x, c1y, c2x, c2y, x, y);
}
// Goes in the direction of increasing angle; if a1 is less than a0, Cairo adds full turns to it
// until it is not. An existing current point is first joined to the start of the arc by a line.
void CairoPainter::Arc(float cx, float cy, float r, float a0, float a1) { cairo_arc(cr_, cx, cy, r, a0, a1); }
void CairoPainter::Close() { cairo_close_path(cr_); }

void CairoPainter::SetSource(const Paint& paint) {
  // A solid paint reads its first stop whatever stopCount says.
  if (paint.kind == Paint::Kind::Solid) {
    const Color& c = paint.stops[0].color;
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
    return;
  }
  cairo_pattern_t* pattern =
      paint.kind == Paint::Kind::Linear
          ? cairo_pattern_create_linear(paint.x0, paint.y0, paint.x1, paint.y1)
          : cairo_pattern_create_radial(paint.x0, paint.y0, paint.r0, paint.x1, paint.y1, paint.r1);
  for (int i = 0; i < paint.stopCount; ++i) {
    const Color& c = paint.stops[i].color;
    cairo_pattern_add_color_stop_rgba(pattern, paint.stops[i].offset, c.r, c.g, c.b, c.a);
  }
  // Cairo takes its own reference, so ours is dropped right after. The gradient is fixed to the
  // transform in force at this moment, so move or scale before the fill, not after.
  cairo_set_source(cr_, pattern);
  cairo_pattern_destroy(pattern);
}

// With `keep` the path survives, so the same shape can be stroked next without building it again.
void CairoPainter::Fill(const Paint& paint, bool keep) {
  SetSource(paint);
  keep ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
}

void CairoPainter::Stroke(const Paint& paint, float width, bool keep) {
  SetSource(paint);
  // The width is in the units of the current transform: 2 under a scale of 3 draws 6 pixels wide.
  cairo_set_line_width(cr_, width);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  keep ? cairo_stroke_preserve(cr_) : cairo_stroke(cr_);
}

// The caller owns the returned surface and must destroy it. The image starts fully transparent,
// and stays so for a recipe without a draw function.
cairo_surface_t* RasteriseRecipe(const ArtRecipe& recipe, int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  // Each axis is stretched on its own: a 200 by 100 recipe in a 400 by 400 image is scaled by 2
  // across and 4 down. A recipe without a positive size is drawn unscaled.
  if (recipe.width > 0 && recipe.height > 0)
    cairo_scale(cr, static_cast<double>(width) / recipe.width, static_cast<double>(height) / recipe.height);
  if (recipe.draw) {
    CairoPainter painter(cr);
    recipe.draw(painter);
  }
  cairo_destroy(cr);
  // Finishes pending drawing so that the pixels can be read straight from the surface's memory.
  cairo_surface_flush(surface);
  return surface;
}
