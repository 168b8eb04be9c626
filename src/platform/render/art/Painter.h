// Painter: the small vector-drawing vocabulary the game's pictures are written in. Each
// backend implements it once (Cairo on the desktop, a canvas in the browser), so the same
// recipes give the same pictures everywhere. Coordinates are the recipe's own units.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Vector3.h"

struct Paint {
  enum class Kind : std::uint8_t { Solid, Linear, Radial };
  struct Stop {
    float offset = 0;
    Color color;
  };

  Kind kind = Kind::Solid;
  // Linear: from (x0, y0) to (x1, y1). Radial: from the circle (x0, y0, r0) to (x1, y1, r1).
  float x0 = 0, y0 = 0, r0 = 0, x1 = 0, y1 = 0, r1 = 0;
  std::array<Stop, 4> stops{};
  int stopCount = 1;

  static Paint Solid(const Color& c) {
    Paint p;
    p.stops[0] = {0, c};
    return p;
  }
  static Paint Linear(float x0, float y0, const Color& c0, float x1, float y1, const Color& c1) {
    Paint p;
    p.kind = Kind::Linear;
    p.x0 = x0, p.y0 = y0, p.x1 = x1, p.y1 = y1;
    p.stops[0] = {0, c0};
    p.stops[1] = {1, c1};
    p.stopCount = 2;
    return p;
  }
  static Paint Radial(float cx, float cy, float r, const Color& inner, const Color& outer) {
    Paint p;
    p.kind = Kind::Radial;
    p.x0 = p.x1 = cx, p.y0 = p.y1 = cy, p.r0 = 0, p.r1 = r;
    p.stops[0] = {0, inner};
    p.stops[1] = {1, outer};
    p.stopCount = 2;
    return p;
  }
  Paint& AddStop(float offset, const Color& c) {
    if (stopCount < static_cast<int>(stops.size())) stops[stopCount++] = {offset, c};
    return *this;
  }
};

class Painter {
 public:
  virtual ~Painter() = default;

  virtual void Save() = 0;
  virtual void Restore() = 0;
  virtual void Translate(float x, float y) = 0;
  virtual void Scale(float sx, float sy) = 0;
  virtual void Rotate(float radians) = 0;

  virtual void MoveTo(float x, float y) = 0;
  virtual void LineTo(float x, float y) = 0;
  virtual void QuadTo(float cx, float cy, float x, float y) = 0;
  virtual void CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) = 0;
  // An arc of the circle (cx, cy, r) from angle a0 to a1 (radians, clockwise on screen).
  virtual void Arc(float cx, float cy, float r, float a0, float a1) = 0;
  virtual void Close() = 0;

  // Fill or outline the current path; the path is then cleared unless `keep`.
  virtual void Fill(const Paint& paint, bool keep = false) = 0;
  virtual void Stroke(const Paint& paint, float width, bool keep = false) = 0;
};

// Common figures, added to the current path as closed sub-paths.
void AddCircle(Painter& p, float cx, float cy, float r);
void AddEllipse(Painter& p, float cx, float cy, float rx, float ry);
void AddRoundedRect(Painter& p, float x, float y, float w, float h, float r);
void AddStar(Painter& p, float cx, float cy, float outer, float inner, int points, float rotation = 0);
