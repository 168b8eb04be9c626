/*
 * Tracks registered colliders in slot lists and turns contact between moving and resting ones into
 * enter and exit calls. Step closes empty slots, sweeps the moving colliders against the resting
 * ones, compares the sorted pairs with the last step's, and calls handlers only after that.
 * Handlers can therefore add or remove colliders without disturbing the loops that found the
 * contacts.
 */
#include "platform/Physics.h"

#include <algorithm>

#include "platform/Collider.h"
#include "platform/GameObject.h"

void Physics::Add(Collider& c) {
  if (c.registered_) return;
  c.registered_ = true;
  // Remove must clear the list chosen here, even if isMoving has changed since.
  c.registeredMoving_ = c.isMoving;
  std::vector<Collider*>& kind = c.isMoving ? moving_ : resting_;
  c.allSlot_ = all_.size();
  c.kindSlot_ = kind.size();
  all_.push_back(&c);
  kind.push_back(&c);
}

void Physics::Remove(Collider& c) {
  if (!c.registered_) return;
  c.registered_ = false;
  // Emptying the slot instead of erasing it keeps the indices stored in the other colliders valid
  // until Compact.
  all_[c.allSlot_] = nullptr;
  (c.registeredMoving_ ? moving_ : resting_)[c.kindSlot_] = nullptr;
  ++holes_;
  // Dropping the pairs means the next step reports no exit for them. Erasing keeps the rest
  // sorted, as the binary search in Step needs.
  std::erase_if(touching_, [&](const auto& p) { return p.first == &c || p.second == &c; });
}

bool Physics::IsRegistered(const Collider* c) { return c->registered_; }

void Physics::Compact() {
  if (holes_ == 0) return;
  std::erase(all_, nullptr);
  std::erase(moving_, nullptr);
  std::erase(resting_, nullptr);
  // Erasing shifts later entries down, so the stored slots are renumbered: in [A, null, C], C goes
  // from slot 2 to 1.
  for (std::size_t i = 0; i < all_.size(); ++i) all_[i]->allSlot_ = i;
  for (std::size_t i = 0; i < moving_.size(); ++i) moving_[i]->kindSlot_ = i;
  for (std::size_t i = 0; i < resting_.size(); ++i) resting_[i]->kindSlot_ = i;
  holes_ = 0;
}

namespace {
template <class Fn>
void ForEachComponent(GameObject& o, Fn fn) {
  // Index loop: a handler may add components to its own object.
  for (std::size_t i = 0; i < o.components().size(); ++i) {
    Component* c = o.components()[i].get();
    if (c->isActiveAndEnabled()) fn(*c);
  }
}
}  // namespace

void Physics::Step() {
  struct Contact {
    Collider* a;
    Collider* b;
    bool began;
  };
  std::vector<Contact> events;
  // The loops below dereference entries without a null test, so the holes must go first.
  Compact();
  now_.clear();
  // Nothing moves during the step: each collider's place is worked out once.
  resting_placed_.clear();
  for (Collider* o : resting_) resting_placed_.push_back(o->WorldPlacement());
  for (Collider* m : moving_) {
    const Collider::Placement moved = m->WorldPlacement();
    const Vector3 here = moved.center;
    // A collider without a previous step is swept from its own position, which tests only where it
    // stands.
    const Vector3 from = m->hasPrevious_ ? m->previousCenter_ : here;
    for (std::size_t k = 0; k < resting_.size(); ++k) {
      Collider* o = resting_[k];
      // One side's interest is enough: layer bits 2 against a contact mask of 6 pass, whatever the
      // other mask says.
      if (!(m->layerBits & o->contactMask) && !(o->layerBits & m->contactMask)) continue;
      if (!Collider::SweepTouches(from, moved, resting_placed_[k])) continue;
      const auto key = std::make_pair(static_cast<const Collider*>(m), static_cast<const Collider*>(o));
      now_.push_back(key);
      if (!std::binary_search(touching_.begin(), touching_.end(), key)) events.push_back({m, o, true});
    }
    m->previousCenter_ = here;
    m->hasPrevious_ = true;
  }
  std::sort(now_.begin(), now_.end());
  for (const auto& old : touching_)
    if (!std::binary_search(now_.begin(), now_.end(), old))
      events.push_back({const_cast<Collider*>(old.first), const_cast<Collider*>(old.second), false});
  // Swapped before the handlers run, so a Remove made by one of them edits the current contacts.
  touching_.swap(now_);

  // Handlers may destroy or disable colliders; one removed meanwhile hears no new contact.
  for (const Contact& e : events) {
    if (e.began) {
      if (!IsRegistered(e.a) || !IsRegistered(e.b)) continue;
      if (e.a->gameObject().IsDestroyed() || e.b->gameObject().IsDestroyed()) continue;
      ForEachComponent(e.a->gameObject(), [&](Component& c) { c.OnTriggerEnter(*e.b); });
      ForEachComponent(e.b->gameObject(), [&](Component& c) { c.OnTriggerEnter(*e.a); });
    } else {
      ForEachComponent(e.a->gameObject(), [&](Component& c) { c.OnTriggerExit(*e.b); });
      ForEachComponent(e.b->gameObject(), [&](Component& c) { c.OnTriggerExit(*e.a); });
    }
  }
}

Collider* Physics::ColliderAt(const Vector3& world) const {
  Collider* best = nullptr;
  for (Collider* c : all_) {
    // Slots emptied since the last step are still null here.
    if (!c || !c->acceptsTaps || !c->ContainsPoint(world)) continue;
    if (!best || c->transform().position().z < best->transform().position().z) best = c;
  }
  return best;
}
