// Physics: contacts between moving colliders and the rest, found once a frame after the
// objects moved, and the collider under a tap. Contacts are swept along the frame's
// movement, so a fast projectile cannot step over a thin target.
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/Vector3.h"

class Collider;

class Physics {
 public:
  void Add(Collider& c);
  void Remove(Collider& c);

  // Finds new and ended contacts and reports them to both objects' components.
  void Step();

  // The collider that takes a tap at this world point: the nearest to the camera (lowest z).
  Collider* ColliderAt(const Vector3& world) const;

  std::size_t ColliderCount() const { return all_.size(); }

 private:
  std::vector<Collider*> all_;
  std::vector<Collider*> moving_;
  std::set<std::pair<const Collider*, const Collider*>> touching_;
};
