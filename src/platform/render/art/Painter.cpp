// The common figures of the Painter vocabulary, built from its path operations.
#include "platform/render/art/Painter.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
}

void AddCircle(Painter& p, float cx, float cy, float r) {
  p.MoveTo(cx + r, cy);
  p.Arc(cx, cy, r, 0, 2 * kPi);
  p.Close();
}

void AddEllipse(Painter& p, float cx, float cy, float rx, float ry) {
  // A zero radius would give a scale that cannot be undone, and a negative one would mirror the
  // arc, so neither adds a sub-path.
  if (rx <= 0 || ry <= 0) return;
  p.Save();
  p.Translate(cx, cy);
  p.Scale(rx, ry);
  p.MoveTo(1, 0);
  p.Arc(0, 0, 1, 0, 2 * kPi);
  p.Close();
  p.Restore();
}

void AddRoundedRect(Painter& p, float x, float y, float w, float h, float r) {
  // Caps the radius at half the shorter side so that corners cannot overlap: w 10, h 4 and r 3
  // give 2. A negative r becomes 0, which means square corners.
  r = std::max(0.0f, std::min(r, std::min(w, h) * 0.5f));
  p.MoveTo(x + r, y);
  p.LineTo(x + w - r, y);
  p.Arc(x + w - r, y + r, r, -kPi / 2, 0);
  p.LineTo(x + w, y + h - r);
  p.Arc(x + w - r, y + h - r, r, 0, kPi / 2);
  p.LineTo(x + r, y + h);
  p.Arc(x + r, y + h - r, r, kPi / 2, kPi);
  p.LineTo(x, y + r);
  p.Arc(x + r, y + r, r, kPi, 3 * kPi / 2);
  p.Close();
}

void AddStar(Painter& p, float cx, float cy, float outer, float inner, int points, float rotation) {
  if (points < 2) return;
  for (int i = 0; i < points * 2; ++i) {
    // Outer and inner corners alternate, kPi / points apart, starting straight up: five points
    // give ten corners 36 degrees apart.
    const float a = rotation - kPi / 2 + static_cast<float>(i) * kPi / static_cast<float>(points);
    const float r = (i % 2 == 0) ? outer : inner;
    const float x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0)
      p.MoveTo(x, y);
    else
      p.LineTo(x, y);
  }
  p.Close();
}
