/*
 * Keeps an object's effective active state in step with its own flag and its parent's, and wires
 * new components to their object and scene. SetActive and a parent change both lead to
 * RefreshActiveInHierarchy, which tells the scene of a flip and then walks down the children.
 */
#include "platform/GameObject.h"

#include "platform/Scene.h"

GameObject::GameObject(Scene& scene, std::string name_, ObjectId id, bool isTemplate)
    : name(std::move(name_)), scene_(&scene), id_(id), transform_(*this), isTemplate_(isTemplate) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* p = transform_.parent();
  const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  if (now != activeInHierarchy_) {
    // Stored before the scene is told, so handlers and the children's own refresh read the new
    // state.
    activeInHierarchy_ = now;
    if (!isTemplate_) {
      if (now)
        scene_->OnActivated(*this);
      else
        scene_->OnDeactivated(*this);
    }
  }
  // Index loop: an activation handler may reparent or create children.
  for (std::size_t i = 0; i < transform_.children().size(); ++i)
    transform_.children()[i]->gameObject().RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The owner and the destroy flag are set before OnAttached, so that hook can already rely on
  // them.
  c.owner_ = this;
  c.destroyPending_ = destroyPending_;  // an object on its way out takes its new parts along
  components_.push_back(std::move(component));
  c.OnAttached();
  transform_.LayoutInputsChanged();
  scene_->OnComponentAttached(c);
}

GameObject* GameObject::FindDescendant(const std::string& descendantName) const {
  for (Transform* child : transform_.children()) {
    if (child->gameObject().name == descendantName) return &child->gameObject();
    if (GameObject* deeper = child->gameObject().FindDescendant(descendantName)) return deeper;
  }
  return nullptr;
}
