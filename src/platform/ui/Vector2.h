// Vector2 and LocalRect: the two-dimensional values of the UI toolkit's layout. UI units
// run with y upwards, as the anchors and pivots of the panels are written.
#pragma once

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float k) const { return {x * k, y * k}; }
  constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }
};

// A rectangle in an element's own units, relative to its pivot, y upwards: (x, y) is the
// lower-left corner.
struct LocalRect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};
