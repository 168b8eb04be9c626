// Vector3 and Color: the small value types the scene, the game and the renderer share.
#pragma once

#include <cmath>

// Plain values passed by copy, with no shared state: operators return new values, and only the
// compound assignments change the vector in place. Components default to zero, so a scale has to
// start from One() instead. Color at the end follows the same pattern but defaults to opaque
// white.
struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
  constexpr Vector3 operator/(float k) const { return {x / k, y / k, z / k}; }
  Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float k) { x *= k; y *= k; z *= k; return *this; }
  // Exact, with no tolerance: the Transform setters use it to tell a real change from a repeated
  // value. A NaN component makes a vector unequal even to itself.
  constexpr bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float SqrMagnitude() const { return x * x + y * y + z * z; }

  // A zero vector stays zero: callers that divide by the length must not see NaN.
  Vector3 Normalized() const {
    const float m = Magnitude();
    // Lengths up to 1e-5 count as zero too; otherwise (3, 4, 0) has length 5 and gives (0.6, 0.8,
    // 0).
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }

  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
};

inline constexpr Vector3 operator*(float k, const Vector3& v) { return v * k; }

// Linear RGBA, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static Color Lerp(const Color& from, const Color& to, float t) {
    // Clamped, so a t that overshoots stops at `to` instead of pushing channels out of range.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
  }
};
