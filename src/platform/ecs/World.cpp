// World: entity slots with generations, filter upkeep and the system phases.
#include "platform/ecs/World.h"

#include <exception>
#include <stdexcept>

namespace ecs {

namespace detail {
ComponentTypeId NextComponentTypeId() {
  static ComponentTypeId next = 0;
  return next++;
}
}  // namespace detail

World::World() = default;

World::~World() {
  for (auto& s : systems_) {
    if (onSystemError) {
      Guarded(*s, "Dispose", [&] { s->Dispose(); });
    } else {
      s->Dispose();
    }
  }
}

Entity World::CreateEntity() {
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(alive_.size());
    alive_.push_back(0);
    generations_.push_back(1);
  }
  alive_[slot] = 1;
  ++entityCount_;
  return HandleOf(slot);
}

bool World::RemoveEntity(Entity entity) {
  if (!IsAlive(entity)) return false;
  const std::uint32_t slot = Slot(entity);
  // Dead first, so no filter takes it in while its components go one by one (a filter
  // that excludes one of them would otherwise match for a moment).
  alive_[slot] = 0;
  for (ComponentTypeId type = 0; type < storages_.size(); ++type) {
    StorageBase* storage = storages_[type].get();
    if (storage && storage->Erase(slot)) Changed(type, entity);
  }
  ++generations_[slot];
  free_.push_back(slot);
  --entityCount_;
  return true;
}

void World::Changed(ComponentTypeId type, Entity entity) {
  if (type >= filtersByType_.size()) return;
  for (Filter* f : filtersByType_[type]) f->Refresh(entity);
}

Filter& FilterBuilder::Build() { return world_->FindOrCreateFilter(with_, without_); }

Filter& World::FindOrCreateFilter(std::vector<ComponentTypeId> with, std::vector<ComponentTypeId> without) {
  auto normalise = [](std::vector<ComponentTypeId>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
  };
  normalise(with);
  normalise(without);
  if (with.empty()) throw std::invalid_argument("an ECS filter needs at least one component type to include");
  for (auto& f : filters_)
    if (f->with_ == with && f->without_ == without) return *f;

  filters_.push_back(std::unique_ptr<Filter>(new Filter(*this, with, without)));
  Filter& filter = *filters_.back();
  for (ComponentTypeId type : with) {
    if (type >= filtersByType_.size()) filtersByType_.resize(static_cast<std::size_t>(type) + 1);
    filtersByType_[type].push_back(&filter);
  }
  for (ComponentTypeId type : without) {
    if (type >= filtersByType_.size()) filtersByType_.resize(static_cast<std::size_t>(type) + 1);
    filtersByType_[type].push_back(&filter);
  }
  // The entities already matching, found through the smallest of the included storages.
  const StorageBase* smallest = nullptr;
  for (ComponentTypeId type : with) {
    const StorageBase* s = FindStorageBase(type);
    if (!s) return filter;  // nobody has this type yet
    if (!smallest || s->size() < smallest->size()) smallest = s;
  }
  for (std::uint32_t slot : smallest->slots()) filter.Refresh(HandleOf(slot));
  return filter;
}

template <class F>
void World::Guarded(System& system, const char* hook, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    onSystemError(std::string("a system failed in ") + hook + ": " + e.what());
  } catch (...) {
    onSystemError(std::string("a system failed in ") + hook);
  }
  (void)system;
}

void World::Awake() {
  // By index: OnAwake may add systems, which are woken in this same pass.
  for (std::size_t i = 0; i < systems_.size(); ++i) {
    System& s = *systems_[i];
    if (s.awoken_) continue;
    s.awoken_ = true;
    if (onSystemError) Guarded(s, "OnAwake", [&] { s.OnAwake(); });
    else s.OnAwake();
  }
}

void World::RunPhase(SystemPhase phase, float deltaTime) {
  Awake();
  // Systems added during the phase wait for the next one (and its Awake).
  const std::size_t count = systems_.size();
  for (std::size_t i = 0; i < count; ++i) {
    System& s = *systems_[i];
    if (s.phase() != phase) continue;
    if (onSystemError) Guarded(s, "OnUpdate", [&] { s.OnUpdate(deltaTime); });
    else s.OnUpdate(deltaTime);
  }
}

void World::Update(float deltaTime) { RunPhase(SystemPhase::Update, deltaTime); }
void World::LateUpdate(float deltaTime) { RunPhase(SystemPhase::LateUpdate, deltaTime); }

}  // namespace ecs
