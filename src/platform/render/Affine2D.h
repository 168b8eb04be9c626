// Affine2D: a 2D affine map, laid out as the drawing libraries take it, so a backend can
// hand it over unchanged. x' = xx*x + xy*y + x0, y' = yx*x + yy*y + y0.
#pragma once

#include <cmath>

struct Point2 {
  float x = 0, y = 0;
};

struct Affine2D {
  float xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;

  static constexpr Affine2D Identity() { return {}; }
  static constexpr Affine2D Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static constexpr Affine2D Scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine2D Rotation(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
  }

  // (a * b) applies b first, then a.
  constexpr Affine2D operator*(const Affine2D& b) const {
    return {xx * b.xx + xy * b.yx, yx * b.xx + yy * b.yx,      xx * b.xy + xy * b.yy,
            yx * b.xy + yy * b.yy, xx * b.x0 + xy * b.y0 + x0, yx * b.x0 + yy * b.y0 + y0};
  }
  constexpr Point2 Apply(float x, float y) const { return {xx * x + xy * y + x0, yx * x + yy * y + y0}; }
  // How much the map stretches lengths, on average: the square root of |det|.
  float MeanScale() const { return std::sqrt(std::fabs(xx * yy - xy * yx)); }
  constexpr bool IsAxisAligned() const { return xy == 0 && yx == 0; }
};
