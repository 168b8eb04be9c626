// GameObject: a named node of the scene with an active flag, a transform and components.
// Objects are owned by their Scene; templates are objects kept outside the live world and
// only ever cloned.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

class Scene;

using ObjectId = std::uint64_t;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name, ObjectId id, bool isTemplate);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag;
  int layer = 0;

  ObjectId id() const { return id_; }
  Scene& scene() const { return *scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  bool isTemplate() const { return isTemplate_; }
  // True from the call to Destroy on; the object itself lives until the end of the frame.
  bool IsDestroyed() const { return destroyPending_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyPending_) return t;
    return nullptr;
  }

  // This object first, then its descendants depth first; inactive ones too when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children())
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyPending_) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Finds a descendant by name, depth first (inactive ones included).
  GameObject* FindDescendant(const std::string& descendantName) const;

 private:
  friend class Scene;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);
  void OnParentChanged();
  void RefreshActiveInHierarchy();

  Scene* scene_;
  ObjectId id_;
  std::size_t slot_ = 0;  // its place in the scene's list of objects or of templates
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool isTemplate_;
  bool destroyPending_ = false;
  bool wasEverActive_ = false;
};
