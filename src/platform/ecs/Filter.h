// Filter: the entities of a world that have every component of one set and none of
// another, kept up to date by the world as components come and go. Iterating is safe
// while the loop adds and removes entities and components: an entity that stops
// matching is not visited again, and one that starts matching joins once the last loop
// over the filter has ended (it is not visited by the loop that was running).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ecs/Entity.h"
#include "platform/ecs/Storage.h"

namespace ecs {

class World;

class Filter {
 public:
  struct Sentinel {};

  // Holds the filter still (deferring membership changes) for as long as it lives.
  class Iterator {
   public:
    Iterator(Filter* filter, std::size_t index) : filter_(filter), index_(index) {
      ++filter_->locks_;
      Skip();
    }
    Iterator(const Iterator& other) : filter_(other.filter_), index_(other.index_) { ++filter_->locks_; }
    Iterator& operator=(const Iterator&) = delete;
    ~Iterator() { filter_->Unlock(); }

    Entity operator*() const { return filter_->members_[index_]; }
    Iterator& operator++() {
      ++index_;
      Skip();
      return *this;
    }
    bool operator!=(Sentinel) const { return index_ < filter_->members_.size(); }
    bool operator==(Sentinel s) const { return !(*this != s); }

   private:
    void Skip() {
      while (index_ < filter_->members_.size() && filter_->members_[index_].IsNull()) ++index_;
    }
    Filter* filter_;
    std::size_t index_;
  };

  Filter(const Filter&) = delete;
  Filter& operator=(const Filter&) = delete;

  Iterator begin() { return Iterator(this, 0); }
  Sentinel end() { return {}; }

  // Members now; while a loop runs, those that joined during it are not counted yet.
  std::size_t Count() const { return members_.size() - tombstones_; }
  bool IsEmpty() const { return Count() == 0; }
  // The first member, or a null entity.
  Entity First() const;

  World& world() const { return *world_; }

 private:
  friend class World;
  Filter(World& world, std::vector<ComponentTypeId> with, std::vector<ComponentTypeId> without);

  bool Matches(std::uint32_t slot) const;
  // The world calls this after any change to one of the filter's types on that slot.
  void Refresh(Entity entity);
  void Unlock();

  World* world_;
  std::vector<ComponentTypeId> with_;
  std::vector<ComponentTypeId> without_;
  std::vector<Entity> members_;           // null entries: removed while a loop ran
  std::vector<std::uint32_t> position_;   // slot -> index in members_ + 1; 0: not a member
  std::vector<Entity> joining_;           // matched while a loop ran
  std::size_t tombstones_ = 0;
  int locks_ = 0;
};

}  // namespace ecs
