// Physics: contacts between moving colliders and the rest, found once a frame after the
// objects moved, and the collider under a tap. Contacts are swept along the frame's
// movement, so a fast projectile cannot step over a thin target. A collider that goes
// leaves an empty slot, filled in by the next step, so thousands of projectiles coming and
// going cost no more per frame than their number.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Collider.h"
#include "platform/Vector3.h"

class Physics {
 public:
  void Add(Collider& c);
  void Remove(Collider& c);

  // Finds new and ended contacts and reports them to both objects' components.
  void Step();

  // The collider that takes a tap at this world point: the nearest to the camera (lowest z).
  Collider* ColliderAt(const Vector3& world) const;

  std::size_t ColliderCount() const { return all_.size() - holes_; }

 private:
  static bool IsRegistered(const Collider* c);
  // Closes the slots of the colliders that went, keeping the others in their order.
  void Compact();

  std::vector<Collider*> all_;
  std::vector<Collider*> moving_;
  std::vector<Collider*> resting_;  // only these are tested against the moving ones
  // Pairs (moving, resting) in contact after the last step, sorted; and the scratch
  // lists of a step, kept to spare allocations every frame.
  std::vector<std::pair<const Collider*, const Collider*>> touching_;
  std::vector<std::pair<const Collider*, const Collider*>> now_;
  std::vector<Collider::Placement> resting_placed_;
  std::size_t holes_ = 0;
};
