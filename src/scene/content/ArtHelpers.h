// ArtHelpers: the drawing shorthands every picture recipe of the game is written with (an
// inked outline, a vertical gradient, polygons, lines) and the recipe constructors, so the
// file of each subject reads as drawing only.
#pragma once

#include <functional>
#include <initializer_list>
#include <utility>

#include "platform/render/Affine2D.h"
#include "platform/render/art/ArtRegistry.h"
#include "scene/content/Palette.h"

namespace ArtHelpers {

constexpr float kPi = 3.14159265358979f;

inline void Outline(Painter& p, const Paint& fill, float width) {
  p.Fill(fill, true);
  p.Stroke(Paint::Solid(Palette::Ink), width);
}

inline Paint Vertical(float y0, const Color& top, float y1, const Color& bottom) {
  return Paint::Linear(0, y0, top, 0, y1, bottom);
}

inline Paint Solid(const Color& c) { return Paint::Solid(c); }

inline void Poly(Painter& p, std::initializer_list<Point2> points) {
  bool first = true;
  for (const Point2& q : points) {
    if (first)
      p.MoveTo(q.x, q.y);
    else
      p.LineTo(q.x, q.y);
    first = false;
  }
  p.Close();
}

inline void Line(Painter& p, float x0, float y0, float x1, float y1) {
  p.MoveTo(x0, y0);
  p.LineTo(x1, y1);
}

inline ArtRecipe Recipe(int w, int h, std::function<void(Painter&)> draw, float slice = 0) {
  ArtRecipe r;
  r.width = w;
  r.height = h;
  r.slice = slice;
  r.draw = std::move(draw);
  return r;
}

inline void Add(ArtRegistry& r, const char* path, int w, int h, void (*draw)(Painter&), float slice = 0) {
  r.Add(path, Recipe(w, h, draw, slice));
}

}  // namespace ArtHelpers
