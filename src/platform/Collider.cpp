/*
 * Works out a collider's world shape and tests a mover's path as a line segment against the other
 * shape grown by the mover's reach. Both SweepTouches forms end in the same test on placements.
 * Enabling adds the collider to the scene's physics and disabling removes it.
 */
#include "platform/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

Vector3 Collider::WorldCenter() const { return transform().TransformPoint(center); }

Vector3 Collider::WorldHalfExtents() const {
  const Vector3 s = transform().lossyScale();
  if (shape == Shape::Circle) {
    const float r = WorldRadius();
    return {r, r, 0};
  }
  // Only scale is applied, so the box stays axis-aligned; fabs keeps the extents positive under a
  // mirrored scale.
  return {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, 0};
}

float Collider::WorldRadius() const {
  const Vector3 s = transform().lossyScale();
  // The larger axis scale wins, so the shape stays a circle: radius 0.5 at scale (2, -3) gives
  // 1.5.
  return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

namespace {

// Squared distance from point p to the segment a-b in the x-y plane.
float SegmentPointDistanceSq(const Vector3& a, const Vector3& b, const Vector3& p) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len = dx * dx + dy * dy;
  // A mover that stayed in place has a zero-length path, which is tested as the point a.
  float t = len > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  const float cx = a.x + dx * t - p.x, cy = a.y + dy * t - p.y;
  return cx * cx + cy * cy;
}

// Whether the segment a-b passes within `grow` of the box centred at c with half extents h.
bool SegmentTouchesBox(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& h, float grow) {
  const float hx = h.x + grow, hy = h.y + grow;
  // Slab test against the box grown by the moving circle's radius.
  float t0 = 0, t1 = 1;
  const float d[2] = {b.x - a.x, b.y - a.y};
  const float o[2] = {a.x - c.x, a.y - c.y};
  const float e[2] = {hx, hy};
  for (int i = 0; i < 2; ++i) {
    // A path parallel to this pair of sides never crosses them, so it must already lie between
    // them.
    if (std::fabs(d[i]) < 1e-9f) {
      if (o[i] < -e[i] || o[i] > e[i]) return false;
      continue;
    }
    // Entry and exit as fractions of the path: from -3 to 3 against extent 1 they are 1/3 and 2/3.
    float ta = (-e[i] - o[i]) / d[i], tb = (e[i] - o[i]) / d[i];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    // The path is never between both pairs of sides at once, so it misses.
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

bool Collider::ContainsPoint(const Vector3& world) const {
  const Vector3 c = WorldCenter();
  if (shape == Shape::Circle) {
    const float r = WorldRadius();
    const float dx = world.x - c.x, dy = world.y - c.y;
    return dx * dx + dy * dy <= r * r;
  }
  const Vector3 h = WorldHalfExtents();
  return std::fabs(world.x - c.x) <= h.x && std::fabs(world.y - c.y) <= h.y;
}

Collider::Placement Collider::WorldPlacement() const {
  Placement p;
  p.shape = shape;
  p.center = WorldCenter();
  if (shape == Shape::Circle) {
    p.radius = WorldRadius();
    p.reach = p.radius;
  } else {
    p.halfExtents = WorldHalfExtents();
    // A moving box sweeps as a circle of its longer half extent: 1 by 0.25 reaches 1 in every
    // direction.
    p.reach = std::max(p.halfExtents.x, p.halfExtents.y);
  }
  return p;
}

bool Collider::SweepTouches(const Vector3& from, const Placement& moved, const Placement& other) {
  if (other.shape == Shape::Circle) {
    const float r = other.radius + moved.reach;
    return SegmentPointDistanceSq(from, moved.center, other.center) <= r * r;
  }
  return SegmentTouchesBox(from, moved.center, other.center, other.halfExtents, moved.reach);
}

bool Collider::SweepTouches(const Vector3& from, const Collider& other) const {
  return SweepTouches(from, WorldPlacement(), other.WorldPlacement());
}

void Collider::OnEnable() {
  // Forgets the centre from before a disable, which no longer marks the start of a continuous
  // move.
  hasPrevious_ = false;
  scene().physics().Add(*this);
}

void Collider::OnDisable() { scene().physics().Remove(*this); }
