// WorldHost: the scene component that carries an ECS world and runs its systems in the
// engine's frame (update systems in the update phase, late-update systems in the late
// phase), and gives scene objects their entities in it through providers.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ecs/World.h"

namespace ecs {

class EntityProviderBase;

class WorldHost : public Behaviour<WorldHost> {
 public:
  WorldHost();
  // A clone carries a fresh, empty world: a world is not a value to copy.
  WorldHost(const WorldHost& other);
  ~WorldHost() override;

  World& world() { return *world_; }

  // The object's entity, created on first request; every provider on the object shares it.
  Entity EntityFor(GameObject& object);
  // One provider fewer on the object; the entity goes with the last.
  void ReleaseEntity(GameObject& object);

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  friend class EntityProviderBase;
  struct Link {
    Entity entity;
    int providers = 0;
  };
  std::unique_ptr<World> world_;
  std::unordered_map<ObjectId, Link> entities_;
  std::vector<EntityProviderBase*> providers_;
};

// A scene component that puts its object's entity into a world with one component.
class EntityProviderBase : public Component {
 public:
  // The world to join; when unset, the scene's first WorldHost.
  WorldHost* host = nullptr;

  // The entity in the world, or a null entity before Awake or without a world.
  Entity entity() const { return entity_; }
  WorldHost* joined() const { return joined_; }

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const CloneMap& map) override { host = map.Map(host); }

 protected:
  EntityProviderBase() = default;
  EntityProviderBase(const EntityProviderBase& other) : Component(other), host(other.host) {}

  virtual void AddComponentTo(World& world, Entity entity) = 0;
  virtual void RemoveComponentFrom(World& world, Entity entity) = 0;

 private:
  friend class WorldHost;
  WorldHost* joined_ = nullptr;
  Entity entity_{};
};

// Gives the entity a T with the values set on the provider (in the editor); the world
// then holds the live record, which Get() reaches.
template <class Derived, class T>
class ComponentProvider : public Behaviour<Derived, EntityProviderBase> {
 public:
  T component{};

  T* Get() { return this->joined() ? this->joined()->world().template Get<T>(this->entity()) : nullptr; }

 protected:
  void AddComponentTo(World& world, Entity entity) override { world.Add<T>(entity, component); }
  void RemoveComponentFrom(World& world, Entity entity) override { world.Remove<T>(entity); }
};

}  // namespace ecs
