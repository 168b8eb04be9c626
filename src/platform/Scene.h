// Scene: owns the game objects and templates, runs their lifecycle in the engine's order,
// clones templates, defers destruction to the end of the frame, and answers "find the
// object that carries a component of this type".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scheduler.h"

class Engine;
struct Time;

class Scene {
 public:
  // The scene runs on its engine's clock of scaled game time.
  Scene(Engine& engine, const Time& time);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return *engine_; }
  const Time& time() const { return *time_; }
  Scheduler& scheduler() { return scheduler_; }
  Physics& physics() { return physics_; }

  // A live object. Before Load() nothing of it runs; after Load() it wakes at once if active.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // An object kept outside the live world: never woken, never updated, only cloned.
  GameObject& CreateTemplate(std::string name, Transform* parent = nullptr);

  // Clones the object, its descendants and their components' field values into the live world.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, const Vector3& worldPosition, Transform* parent = nullptr);
  // Clones the component's object and returns the clone's matching component.
  template <class T>
  T& Instantiate(const T& componentOnOriginal, const Vector3& worldPosition, Transform* parent = nullptr) {
    CloneMap map;
    CloneInto(componentOnOriginal.gameObject(), worldPosition, true, parent, map);
    return *map.Map(const_cast<T*>(&componentOnOriginal));
  }

  // Removes the object and its descendants at the end of this frame (or after delay
  // seconds of game time), calling OnDisable and OnDestroy first.
  void Destroy(GameObject& object, float delaySeconds = 0);
  void Destroy(Component& component);

  // Wakes every active object: all Awake calls, then OnEnable; Start follows before
  // the first Update.
  void Load();
  bool loaded() const { return loaded_; }

  // The frame phases, called by the engine in this order.
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void FlushDestroyed();

  GameObject* FindById(ObjectId id) const;
  // The first active object with that name.
  GameObject* Find(std::string_view name) const;

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (!o || o->destroyPending_ || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (!o || o->destroyPending_ || (!includeInactive && !o->activeInHierarchy())) continue;
      for (const auto& c : o->components())
        if (auto* t = ComponentAs<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    }
    return out;
  }

  // Live objects in creation order (templates excluded).
  std::vector<GameObject*> Objects() const;
  // Templates in creation order, the children of a template after it.
  std::vector<GameObject*> Templates() const;
  // The live objects and those on their way out until the end of the frame.
  std::size_t ObjectCount() const { return objects_.size() - freedSlots_; }

 private:
  friend class GameObject;
  friend class Component;

  GameObject& NewObject(std::string name, Transform* parent, bool isTemplate);
  GameObject& CloneInto(const GameObject& original, const Vector3& position, bool setPosition, Transform* parent,
                        CloneMap& map);
  GameObject& CloneTree(const GameObject& original, Transform* parent, CloneMap& map);

  // Lifecycle hooks from GameObject.
  void OnComponentAttached(Component& c);
  void OnActivated(GameObject& o);    // became active in hierarchy
  void OnDeactivated(GameObject& o);  // stopped being active in hierarchy
  void Wake(Component& c);
  void Enable(Component& c);
  void Disable(Component& c);
  void QueueStart(Component& c);
  void MarkDestroyed(GameObject& o);
  void ReleaseObject(GameObject& o);
  void FreeObjects(std::vector<GameObject*>& dying);
  static void Unlist(std::vector<Component*>& list, const std::vector<Component*>& dying, bool ordered);
  static bool RunsBefore(const Component* a, const Component* b);

  Engine* engine_;
  const Time* time_;
  Scheduler scheduler_;
  Physics physics_;
  // Creation order; an object freed at the end of a frame leaves an empty slot, so the
  // objects that stay are not visited (the slots close up once they are half the list).
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::size_t freedSlots_ = 0;
  std::vector<std::unique_ptr<GameObject>> templates_;
  std::unordered_map<ObjectId, GameObject*> byId_;
  std::vector<Component*> updateList_;      // started components with an Update, in execution order
  std::vector<Component*> lateUpdateList_;  // and those with a LateUpdate
  std::vector<Component*> startQueue_;
  std::vector<Component*> startBatch_;  // RunStarts' working list
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  ObjectId lastId_ = 0;
  std::uint64_t lastComponentSequence_ = 0;
  bool loaded_ = false;
  bool tearingDown_ = false;
  bool updateListDirty_ = false;
};
