// Component: behaviour attached to a GameObject. The engine calls Awake once (when the
// object is first active in a loaded scene), OnEnable/OnDisable as it toggles, Start once
// before its first Update, Update and LateUpdate each frame while active and enabled,
// and OnDestroy when it is removed at the end of a frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "platform/Sequence.h"

class GameObject;
class Transform;
class Scene;
class Engine;
class Collider;
class Component;

// A component class's identity, so a lookup by type compares tags instead of asking the
// run-time type system: one per class made through Behaviour, linked to the tag of the
// nearest tagged class it derives from (so a lookup of a base still finds its derived).
struct ComponentType {
  const ComponentType* base;
};

// Maps template objects and components to their clones, so a cloned component can point
// at the clone's parts instead of the template's.
struct CloneMap {
  std::unordered_map<const GameObject*, GameObject*> objects;
  std::unordered_map<const Component*, Component*> components;

  GameObject* Map(GameObject* original) const {
    auto it = objects.find(original);
    return it == objects.end() ? original : it->second;
  }
  template <class T>
  T* Map(T* original) const {
    auto it = components.find(original);
    return it == components.end() ? original : static_cast<T*>(it->second);
  }
};

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyPending_; }
  bool started() const { return started_; }

  // Lower runs first among Awake, Start and Update calls; ties keep creation order.
  int executionOrder = 0;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  // Whether the component has an Update, a LateUpdate of its own: the frame loop visits
  // it only in the steps it has (most components of a busy scene only hold data or react,
  // and few have a late step).
  virtual bool HasUpdate() const { return true; }
  virtual bool HasLateUpdate() const { return true; }
  bool RunsEachFrame() const { return HasUpdate() || HasLateUpdate(); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // A contact between this object's collider and another began or ended.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // A pointer pressed on, released on, or pressed and released on this object's collider.
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}

  // This component's class tag; Behaviour supplies it.
  virtual const ComponentType* componentType() const { return nullptr; }

  // Field-for-field copy for instantiating templates (see Behaviour below).
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Called on each clone once the whole cloned tree exists.
  virtual void RemapReferences(const CloneMap& /*map*/) {}

  // Delayed and repeating calls in scaled game time, named by (this component, key): a
  // new call under the same key adds another, CancelInvoke removes them all, and the
  // calls die with the component.
  void Invoke(const std::string& key, float delaySeconds, std::function<void()> call);
  void InvokeRepeating(const std::string& key, float delaySeconds, float repeatSeconds, std::function<void()> call);
  void CancelInvoke(const std::string& key);
  void CancelInvoke();
  bool IsInvoking(const std::string& key) const;

  // Timed sequences, stopped when the object is deactivated or destroyed.
  SequenceId StartSequence(SequenceStep step);
  void StopSequence(SequenceId id);
  void StopAllSequences();

 protected:
  // Called once the component belongs to its object (added to it, or cloned onto a copy).
  virtual void OnAttached() {}
  // A setting the UI's layout reads changed: the object's element is placed again.
  void LayoutInputsChanged() const;
  // A copy is a detached clone: it belongs to no object until attached.
  Component(const Component& other) : executionOrder(other.executionOrder), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool inUpdateList_ = false;  // in the scene's lists of the frame steps it has
  bool onEnableCalled_ = false;
  bool destroyPending_ = false;
  std::uint64_t sequence_ = 0;  // creation order, the tie-break of executionOrder
};

template <class T>
concept TaggedComponent = requires { T::kComponentType; };
// A class with a tag of its own (made through Behaviour itself, not derived from one that was).
template <class T>
concept OwnTagged = requires { typename T::TaggedClass; } && std::is_same_v<typename T::TaggedClass, T>;
template <class T>
constexpr const ComponentType* TagOf() {
  if constexpr (TaggedComponent<T>) return &T::kComponentType;
  else return nullptr;
}

// The base for concrete components: supplies Clone() from the copy constructor and the
// class's tag.
template <class Derived, class Base = Component>
class Behaviour : public Base {
 public:
  using Base::Base;
  // The tag of exactly this class, and of the nearest tagged base.
  static constexpr ComponentType kComponentType{TagOf<Base>()};
  // The class whose tag this is: Derived, unless a class derives from Derived without
  // going through Behaviour (it then has no tag of its own).
  using TaggedClass = Derived;

  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  const ComponentType* componentType() const override { return &kComponentType; }
  // A class that declares its own Update or LateUpdate (or inherits one) names it with
  // its own type; otherwise the name still belongs to Component.
  bool HasUpdate() const override {
    using Step = void (Component::*)();
    return !std::is_same_v<decltype(&Derived::Update), Step>;
  }
  bool HasLateUpdate() const override {
    using Step = void (Component::*)();
    return !std::is_same_v<decltype(&Derived::LateUpdate), Step>;
  }
};

// The component as a T when it is one (of T's class or one derived from it), else null:
// dynamic_cast's answer, from the tags where T has its own (every concrete component),
// and from dynamic_cast only for an untagged base such as an abstract interface.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return c;
  } else if constexpr (OwnTagged<std::remove_cv_t<T>>) {
    const ComponentType* wanted = &std::remove_cv_t<T>::kComponentType;
    for (const ComponentType* t = c->componentType(); t; t = t->base)
      if (t == wanted) return static_cast<T*>(c);
    return nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}
