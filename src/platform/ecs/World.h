// World: the entities, their components (plain records, one dense storage per type),
// the filters over them and the systems that run on them. Handles of removed entities
// are detected as stale: every operation on one does nothing and reports so.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ecs/Entity.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Storage.h"
#include "platform/ecs/System.h"

namespace ecs {

class World;

// Collects the component sets of a filter: world.MakeFilter().With<A>().Without<B>().Build().
class FilterBuilder {
 public:
  explicit FilterBuilder(World& world) : world_(&world) {}
  template <class T>
  FilterBuilder& With() {
    with_.push_back(ComponentType<T>());
    return *this;
  }
  template <class T>
  FilterBuilder& Without() {
    without_.push_back(ComponentType<T>());
    return *this;
  }
  // The same sets give the same filter.
  Filter& Build();

 private:
  World* world_;
  std::vector<ComponentTypeId> with_;
  std::vector<ComponentTypeId> without_;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- Entities ----
  Entity CreateEntity();
  // Removes every component and frees the slot; false for a stale or null handle.
  bool RemoveEntity(Entity entity);
  bool IsAlive(Entity entity) const {
    const auto slot = static_cast<std::uint32_t>(entity.id - 1);
    return entity.id > 0 && slot < alive_.size() && alive_[slot] && generations_[slot] == entity.generation;
  }
  std::size_t EntityCount() const { return entityCount_; }

  // ---- Components ----
  // Adds (or replaces) the record; null for a stale handle.
  template <class T>
  T* Add(Entity entity, T value = T{}) {
    if (!IsAlive(entity)) return nullptr;
    const auto slot = Slot(entity);
    Storage<T>& storage = StorageOf<T>();
    const bool had = storage.Has(slot);
    T& stored = storage.Put(slot, std::move(value));
    if (!had) Changed(ComponentType<T>(), entity);
    return &stored;
  }

  // The entity's record, or null (stale handle, or no such component).
  template <class T>
  T* Get(Entity entity) {
    if (!IsAlive(entity)) return nullptr;
    Storage<T>* storage = FindStorage<T>();
    return storage ? storage->Find(Slot(entity)) : nullptr;
  }
  template <class T>
  const T* Get(Entity entity) const {
    return const_cast<World*>(this)->Get<T>(entity);
  }

  template <class T>
  bool Has(Entity entity) const {
    return Get<T>(entity) != nullptr;
  }

  template <class T>
  bool Remove(Entity entity) {
    if (!IsAlive(entity)) return false;
    Storage<T>* storage = FindStorage<T>();
    if (!storage || !storage->Erase(Slot(entity))) return false;
    Changed(ComponentType<T>(), entity);
    return true;
  }

  // Every record of a type, for systems that walk a filter: storage.At(Slot(e)).
  template <class T>
  Storage<T>& StorageOf() {
    const ComponentTypeId type = ComponentType<T>();
    if (type >= storages_.size()) storages_.resize(static_cast<std::size_t>(type) + 1);
    if (!storages_[type]) storages_[type] = std::make_unique<Storage<T>>();
    return static_cast<Storage<T>&>(*storages_[type]);
  }
  static std::uint32_t Slot(Entity entity) { return static_cast<std::uint32_t>(entity.id - 1); }

  // Singleton lookup: the first entity in the type's storage order (the order of
  // addition until one is removed), or a null entity.
  template <class T>
  Entity First() const {
    const StorageBase* storage = FindStorageBase(ComponentType<T>());
    if (!storage || storage->size() == 0) return {};
    return HandleOf(storage->slots().front());
  }
  template <class T>
  T* Singleton() {
    return Get<T>(First<T>());
  }

  // ---- Filters ----
  FilterBuilder MakeFilter() { return FilterBuilder(*this); }
  template <class... T>
  Filter& FilterWith() {
    FilterBuilder builder(*this);
    (builder.With<T>(), ...);
    return builder.Build();
  }

  // ---- Systems ----
  template <class S, class... Args>
  S& AddSystem(Args&&... args) {
    static_assert(std::is_base_of_v<System, S>);
    auto owned = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *owned;
    ref.world_ = this;
    systems_.push_back(std::move(owned));
    return ref;
  }
  // Wakes every system not yet woken, in registration order. Update and LateUpdate
  // call it first, so systems added later are woken before they first run.
  void Awake();
  void Update(float deltaTime);
  void LateUpdate(float deltaTime);
  std::size_t SystemCount() const { return systems_.size(); }

  // When set, an exception from a system is caught and reported here, and the other
  // systems still run; when unset it goes to the caller.
  std::function<void(const std::string&)> onSystemError;

 private:
  friend class Filter;
  friend class FilterBuilder;

  template <class T>
  Storage<T>* FindStorage() {
    return static_cast<Storage<T>*>(FindStorageBase(ComponentType<T>()));
  }
  StorageBase* FindStorageBase(ComponentTypeId type) const {
    return type < storages_.size() ? storages_[type].get() : nullptr;
  }
  Entity HandleOf(std::uint32_t slot) const {
    return {static_cast<std::int32_t>(slot + 1), generations_[slot]};
  }
  void Changed(ComponentTypeId type, Entity entity);
  Filter& FindOrCreateFilter(std::vector<ComponentTypeId> with, std::vector<ComponentTypeId> without);
  void RunPhase(SystemPhase phase, float deltaTime);
  template <class F>
  void Guarded(System& system, const char* hook, F&& call);

  std::vector<std::uint32_t> generations_;
  std::vector<char> alive_;
  std::vector<std::uint32_t> free_;
  std::size_t entityCount_ = 0;

  std::vector<std::unique_ptr<StorageBase>> storages_;  // by component type id
  std::vector<std::unique_ptr<Filter>> filters_;
  std::vector<std::vector<Filter*>> filtersByType_;     // the filters each type concerns
  std::vector<std::unique_ptr<System>> systems_;
};

}  // namespace ecs
