// Collider: a circle or box in the x-y plane of the world, for contacts and taps.
// A moving collider (one whose object is moved by code every frame, like a projectile)
// seeks contacts with the others; two resting colliders never touch each other.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Vector3.h"

class Collider : public Behaviour<Collider> {
 public:
  enum class Shape { Circle, Box };

  Shape shape = Shape::Circle;
  float radius = 0.5f;       // circle, in local units (scaled by the object's scale)
  Vector3 size{1, 1, 0};     // box, in local units
  Vector3 center;            // offset from the object's position, in local units
  bool isMoving = false;
  bool acceptsTaps = true;
  // Contacts happen where one collider's layer bits meet the other's mask bits.
  std::uint32_t layerBits = 1;
  std::uint32_t contactMask = 0xffffffffu;

  Vector3 WorldCenter() const;
  // Half extents of the box, or the radius twice, in world units.
  Vector3 WorldHalfExtents() const;
  float WorldRadius() const;
  bool ContainsPoint(const Vector3& world) const;
  // Whether this collider, moved from `from` to its current place, touched `other`.
  bool SweepTouches(const Vector3& from, const Collider& other) const;

  // What a contact test reads of a collider where it stands: its centre, and its radius
  // or half extents; how far it reaches when it is the one that moves.
  struct Placement {
    Vector3 center;
    Vector3 halfExtents;  // a box's
    float radius = 0;     // a circle's
    float reach = 0;
    Shape shape = Shape::Circle;
  };
  Placement WorldPlacement() const;
  // SweepTouches from placements worked out once for a whole physics step.
  static bool SweepTouches(const Vector3& from, const Placement& moved, const Placement& other);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  Vector3 previousCenter_;
  bool hasPrevious_ = false;
  // Where Physics keeps it: its slots in the list of all colliders and in its own kind's.
  bool registered_ = false;
  bool registeredMoving_ = false;
  std::size_t allSlot_ = 0, kindSlot_ = 0;
};
