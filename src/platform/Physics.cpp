#include "platform/Physics.h"

#include <algorithm>

#include "platform/Collider.h"
#include "platform/GameObject.h"

void Physics::Add(Collider& c) {
  if (IsRegistered(&c)) return;
  all_.push_back(&c);
  (c.isMoving ? moving_ : resting_).push_back(&c);
}

void Physics::Remove(Collider& c) {
  std::erase(all_, &c);
  std::erase(moving_, &c);
  std::erase(resting_, &c);
  std::erase_if(touching_, [&](const auto& p) { return p.first == &c || p.second == &c; });
}

bool Physics::IsRegistered(const Collider* c) const { return std::find(all_.begin(), all_.end(), c) != all_.end(); }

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
  now_.clear();
  for (Collider* m : moving_) {
    const Vector3 here = m->WorldCenter();
    const Vector3 from = m->hasPrevious_ ? m->previousCenter_ : here;
    for (Collider* o : resting_) {
      if (!(m->layerBits & o->contactMask) && !(o->layerBits & m->contactMask)) continue;
      if (!m->SweepTouches(from, *o)) continue;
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
    if (!c->acceptsTaps || !c->ContainsPoint(world)) continue;
    if (!best || c->transform().position().z < best->transform().position().z) best = c;
  }
  return best;
}
