// Filter: membership upkeep, with changes made during a loop held back until it ends.
#include "platform/ecs/Filter.h"

#include "platform/ecs/World.h"

namespace ecs {

// Keeps a dense list of matching entities, plus a slot table that finds each one's place in it.
// Refresh rechecks one entity and adds or removes it at once, unless a live iterator holds a lock.
// In that case removals leave null holes and joins are queued, until the last iterator's Unlock
// closes the holes and admits the queue.
Filter::Filter(World& world, std::vector<ComponentTypeId> with, std::vector<ComponentTypeId> without)
    : world_(&world), with_(std::move(with)), without_(std::move(without)) {}

Entity Filter::First() const {
  for (Entity e : members_)
    if (!e.IsNull()) return e;
  return {};
}

// A type without a storage has no holders, so it fails as an included type and passes as an
// excluded one.
bool Filter::Matches(std::uint32_t slot) const {
  for (ComponentTypeId type : with_) {
    const StorageBase* s = world_->FindStorageBase(type);
    if (!s || !s->Has(slot)) return false;
  }
  for (ComponentTypeId type : without_) {
    const StorageBase* s = world_->FindStorageBase(type);
    if (s && s->Has(slot)) return false;
  }
  return true;
}

void Filter::Refresh(Entity entity) {
  const std::uint32_t slot = World::Slot(entity);
  if (slot >= position_.size()) position_.resize(static_cast<std::size_t>(slot) + 1, 0);
  const bool member = position_[slot] != 0;
  const bool matches = world_->IsAlive(entity) && Matches(slot);
  if (matches == member) return;

  if (matches) {
    if (locks_ > 0) {
      joining_.push_back(entity);
    } else {
      members_.push_back(entity);
      position_[slot] = static_cast<std::uint32_t>(members_.size());
    }
    return;
  }

  const std::uint32_t index = position_[slot] - 1;
  position_[slot] = 0;
  if (locks_ > 0) {
    // Leave a hole so the running loop's positions stay right; closed at unlock.
    members_[index] = Entity{};
    ++tombstones_;
    return;
  }
  const Entity last = members_.back();
  members_.pop_back();
  // Removing A from [A, B, C] gives [C, B], with C's position now 1. Removing the last member
  // needs no move.
  if (index < members_.size()) {
    members_[index] = last;
    position_[World::Slot(last)] = index + 1;
  }
}

void Filter::Unlock() {
  if (--locks_ > 0) return;
  if (tombstones_ > 0) {
    // Stable, so the members keep the order they had.
    std::size_t out = 0;
    for (std::size_t i = 0; i < members_.size(); ++i) {
      const Entity e = members_[i];
      if (e.IsNull()) continue;
      members_[out] = e;
      position_[World::Slot(e)] = static_cast<std::uint32_t>(out + 1);
      ++out;
    }
    members_.resize(out);
    tombstones_ = 0;
  }
  if (!joining_.empty()) {
    for (Entity e : joining_) {
      const std::uint32_t slot = World::Slot(e);
      // A queued entity may be a duplicate (Refresh leaves its position at 0), or have died or
      // stopped matching since.
      if (position_[slot] == 0 && world_->IsAlive(e) && Matches(slot)) {
        members_.push_back(e);
        position_[slot] = static_cast<std::uint32_t>(members_.size());
      }
    }
    joining_.clear();
  }
}

}  // namespace ecs
