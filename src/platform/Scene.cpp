#include "platform/Scene.h"

#include <algorithm>

#include "platform/Time.h"

Scene::Scene(Engine& engine, const Time& time) : engine_(&engine), time_(&time) {}

Scene::~Scene() {
  tearingDown_ = true;
  // Every component hears OnDisable and OnDestroy while all the others still exist.
  std::erase(objects_, nullptr);
  for (auto& o : objects_)
    for (auto& c : o->components_) {
      if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
      }
    }
  for (auto& o : objects_)
    for (auto& c : o->components_)
      if (c->awoken_) c->OnDestroy();
  for (auto& o : objects_) o->transform_.children_.clear();
  for (auto& t : templates_) t->transform_.children_.clear();
}

GameObject& Scene::NewObject(std::string name, Transform* parent, bool isTemplate) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name), ++lastId_, isTemplate);
  GameObject& o = *owned;
  byId_[o.id()] = &o;
  auto& list = isTemplate ? templates_ : objects_;
  o.slot_ = list.size();
  list.push_back(std::move(owned));
  if (parent) {
    o.transform_.parent_ = parent;
    parent->children_.push_back(&o.transform_);
    o.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    // Made under an object on its way out: it goes with it, so nothing links to a freed parent.
    if (parent->gameObject().destroyPending_ && !isTemplate) MarkDestroyed(o);
  }
  return o;
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  GameObject& o = NewObject(std::move(name), parent, false);
  // A new object has no components yet, so there is nothing to wake.
  o.wasEverActive_ = o.activeInHierarchy_;
  return o;
}

GameObject& Scene::CreateTemplate(std::string name, Transform* parent) { return NewObject(std::move(name), parent, true); }

GameObject& Scene::CloneTree(const GameObject& original, Transform* parent, CloneMap& map) {
  GameObject& copy = NewObject(original.name, parent, false);
  map.objects[&original] = &copy;
  copy.tag = original.tag;
  copy.layer = original.layer;
  copy.activeSelf_ = original.activeSelf_;
  copy.activeInHierarchy_ = false;  // woken below, once the whole tree exists
  copy.transform_.localPosition_ = original.transform_.localPosition_;
  copy.transform_.localEulerAngles_ = original.transform_.localEulerAngles_;
  copy.transform_.localScale_ = original.transform_.localScale_;
  for (const auto& c : original.components_) {
    if (c->destroyPending_) continue;
    std::unique_ptr<Component> clone = c->Clone();
    clone->owner_ = &copy;
    clone->destroyPending_ = copy.destroyPending_;
    clone->sequence_ = ++lastComponentSequence_;
    map.components[c.get()] = clone.get();
    copy.components_.push_back(std::move(clone));
    copy.components_.back()->OnAttached();
  }
  for (Transform* child : original.transform_.children()) CloneTree(child->gameObject(), &copy.transform_, map);
  return copy;
}

GameObject& Scene::CloneInto(const GameObject& original, const Vector3& position, bool setPosition, Transform* parent,
                             CloneMap& map) {
  GameObject& root = CloneTree(original, parent, map);
  if (setPosition) root.transform_.SetPosition(position);
  for (auto& [from, to] : map.components) to->RemapReferences(map);
  root.RefreshActiveInHierarchy();
  return root;
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
  CloneMap map;
  return CloneInto(original, {}, false, parent, map);
}

GameObject& Scene::Instantiate(const GameObject& original, const Vector3& worldPosition, Transform* parent) {
  CloneMap map;
  return CloneInto(original, worldPosition, true, parent, map);
}

void Scene::OnComponentAttached(Component& c) {
  c.sequence_ = ++lastComponentSequence_;
  GameObject& o = *c.owner_;
  if (!loaded_ || o.isTemplate_ || !o.activeInHierarchy_) return;
  Wake(c);
  if (c.enabled_) Enable(c);
  QueueStart(c);
}

void Scene::OnActivated(GameObject& o) {
  o.wasEverActive_ = true;
  if (!loaded_) return;
  // Index loop: Awake may add components to its own object.
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroyPending_ || !o.activeInHierarchy_) continue;
    Wake(c);
    if (c.enabled_) Enable(c);
    QueueStart(c);
  }
}

void Scene::OnDeactivated(GameObject& o) {
  if (!loaded_) return;
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    Disable(c);
  }
}

void Scene::Wake(Component& c) {
  if (c.awoken_) return;
  c.awoken_ = true;
  c.Awake();
}

void Scene::Enable(Component& c) {
  if (c.onEnableCalled_ || !c.awoken_) return;
  c.onEnableCalled_ = true;
  c.OnEnable();
}

void Scene::Disable(Component& c) {
  if (!c.onEnableCalled_) return;
  c.onEnableCalled_ = false;
  // Sequences stop with their object, as the engine's do; delayed calls go on.
  scheduler_.StopSequences(&c);
  c.OnDisable();
}

void Scene::QueueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.push_back(&c);
}

void Scene::Load() {
  if (loaded_) return;
  loaded_ = true;
  std::vector<Component*> all;
  for (auto& o : objects_)
    if (o && o->activeInHierarchy_)
      for (auto& c : o->components_) all.push_back(c.get());
  std::stable_sort(all.begin(), all.end(), RunsBefore);
  // Every Awake of the loaded scene runs before any Start.
  for (Component* c : all) {
    if (c->destroyPending_ || !c->owner_->activeInHierarchy_) continue;
    Wake(*c);
    if (c->enabled_) Enable(*c);
    QueueStart(*c);
  }
}

void Scene::RunStarts() {
  if (startQueue_.empty()) return;
  // Two lists that trade places keep their room: a component waiting to be active again
  // goes round each frame without an allocation, and so does the sort of a batch in order.
  std::vector<Component*>& batch = startBatch_;
  batch.swap(startQueue_);
  if (!std::is_sorted(batch.begin(), batch.end(), RunsBefore)) std::stable_sort(batch.begin(), batch.end(), RunsBefore);
  for (Component* c : batch) {
    if (c->destroyPending_) {
      c->startQueued_ = false;
      continue;
    }
    if (!c->isActiveAndEnabled()) {
      startQueue_.push_back(c);  // starts once it is active again
      continue;
    }
    c->startQueued_ = false;
    c->started_ = true;
    c->Start();
    if (!c->inUpdateList_ && !c->destroyPending_ && c->RunsEachFrame()) {
      c->inUpdateList_ = true;
      if (c->HasUpdate()) updateList_.insert(std::upper_bound(updateList_.begin(), updateList_.end(), c, RunsBefore), c);
      if (c->HasLateUpdate())
        lateUpdateList_.insert(std::upper_bound(lateUpdateList_.begin(), lateUpdateList_.end(), c, RunsBefore), c);
    }
  }
  batch.clear();
}

void Scene::RunUpdates() {
  // Components only join the list in RunStarts and only leave it in FlushDestroyed, so
  // indices are stable here however the frame's code changes the scene.
  for (std::size_t i = 0; i < updateList_.size(); ++i) {
    Component* c = updateList_[i];
    if (c->isActiveAndEnabled()) c->Update();
  }
}

void Scene::RunLateUpdates() {
  for (std::size_t i = 0; i < lateUpdateList_.size(); ++i) {
    Component* c = lateUpdateList_[i];
    if (c->isActiveAndEnabled()) c->LateUpdate();
  }
}

void Scene::MarkDestroyed(GameObject& o) {
  o.destroyPending_ = true;
  for (auto& c : o.components_) c->destroyPending_ = true;
  for (Transform* child : o.transform_.children()) MarkDestroyed(child->gameObject());
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
  if (object.destroyPending_) return;
  if (object.isTemplate_) return;  // templates belong to the scene for its whole life
  if (delaySeconds > 0) {
    const ObjectId id = object.id();
    scheduler_.Invoke(nullptr, "destroy", time_->time + delaySeconds, -1, [this, id] {
      if (GameObject* o = FindById(id)) Destroy(*o);
    });
    return;
  }
  MarkDestroyed(object);
  destroyQueue_.push_back(&object);
}

void Scene::Destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  componentDestroyQueue_.push_back(&component);
}

void Scene::ReleaseObject(GameObject& o) {
  for (auto& c : o.components_) {
    if (c->onEnableCalled_) {
      c->onEnableCalled_ = false;
      c->OnDisable();
    }
  }
  for (auto& c : o.components_) {
    if (c->awoken_) {
      c->awoken_ = false;  // an object queued twice hears OnDestroy once
      c->OnDestroy();
    }
    scheduler_.CancelAll(c.get());
  }
  for (Transform* child : o.transform_.children()) ReleaseObject(child->gameObject());
}

namespace {
// A template kept under a live object stays: templates belong to the scene for its whole life.
void CollectTree(GameObject& o, std::vector<GameObject*>& out) {
  if (o.isTemplate()) return;
  out.push_back(&o);
  for (Transform* child : o.transform().children()) CollectTree(child->gameObject(), out);
}
}  // namespace

// Takes the dying members out of a frame-step list. Only they are looked for: in a list in
// execution order by binary search (by pointer when an order was changed since it joined).
void Scene::Unlist(std::vector<Component*>& list, const std::vector<Component*>& dying, bool ordered) {
  std::vector<std::size_t> at;
  for (Component* c : dying) {
    auto it = ordered ? std::lower_bound(list.begin(), list.end(), c, RunsBefore) : list.end();
    if (it == list.end() || *it != c) it = std::find(list.begin(), list.end(), c);
    if (it != list.end()) at.push_back(static_cast<std::size_t>(it - list.begin()));
  }
  if (at.empty()) return;
  std::sort(at.begin(), at.end());
  at.erase(std::unique(at.begin(), at.end()), at.end());
  std::size_t write = at.front(), next = 0;
  for (std::size_t read = at.front(); read < list.size(); ++read) {
    if (next < at.size() && at[next] == read) {
      ++next;
      continue;
    }
    list[write++] = list[read];
  }
  list.resize(write);
}

// Frees the dying objects in creation order, as an erase from the whole list did.
void Scene::FreeObjects(std::vector<GameObject*>& dying) {
  std::sort(dying.begin(), dying.end(), [](const GameObject* a, const GameObject* b) { return a->slot_ < b->slot_; });
  // An object queued under a parent queued as well is listed twice.
  dying.erase(std::unique(dying.begin(), dying.end()), dying.end());
  for (GameObject* o : dying) {
    byId_.erase(o->id());
    objects_[o->slot_].reset();
    ++freedSlots_;
  }
  if (freedSlots_ < 64 || freedSlots_ * 2 < objects_.size()) return;
  std::erase(objects_, nullptr);
  freedSlots_ = 0;
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
}

void Scene::FlushDestroyed() {
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Component*> components;
    components.swap(componentDestroyQueue_);
    for (Component* c : components) {
      if (c->owner_->destroyPending_) continue;  // goes with its object
      if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
      }
      if (c->awoken_) c->OnDestroy();
      scheduler_.CancelAll(c);
    }
    std::vector<GameObject*> roots;
    roots.swap(destroyQueue_);
    for (GameObject* o : roots) ReleaseObject(*o);

    // Now nothing will call into the removed parts: unlink and free them. The tree stays
    // whole around an object on its way out (what is made or moved under it goes with
    // it), so what goes is `components` and the trees of the roots: only those are looked for.
    std::vector<GameObject*> dying;
    for (GameObject* o : roots) CollectTree(*o, dying);
    std::vector<Component*> updating, lateUpdating, starting;
    auto note = [&](Component* c) {
      if (c->inUpdateList_ && c->HasUpdate()) updating.push_back(c);
      if (c->inUpdateList_ && c->HasLateUpdate()) lateUpdating.push_back(c);
      if (c->startQueued_) starting.push_back(c);
    };
    for (Component* c : components) note(c);
    for (GameObject* o : dying)
      for (auto& c : o->components_) note(c.get());
    Unlist(updateList_, updating, true);
    Unlist(lateUpdateList_, lateUpdating, true);
    Unlist(startQueue_, starting, false);
    for (Component* c : components) {
      if (c->owner_->destroyPending_) continue;
      c->owner_->transform_.LayoutInputsChanged();
      auto& list = c->owner_->components_;
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (GameObject* o : roots) {
      if (Transform* p = o->transform_.parent_) std::erase(p->children_, &o->transform_);
      o->transform_.parent_ = nullptr;
    }
    FreeObjects(dying);
  }
}

GameObject* Scene::FindById(ObjectId id) const {
  auto it = byId_.find(id);
  return it == byId_.end() || it->second->destroyPending_ ? nullptr : it->second;
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o && !o->destroyPending_ && o->activeInHierarchy_ && o->name == name) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::Objects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& o : objects_)
    if (o && !o->destroyPending_) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Scene::Templates() const {
  std::vector<GameObject*> out;
  out.reserve(templates_.size());
  for (const auto& t : templates_) out.push_back(t.get());
  return out;
}

bool Scene::RunsBefore(const Component* a, const Component* b) {
  if (a->executionOrder != b->executionOrder) return a->executionOrder < b->executionOrder;
  return a->sequence_ < b->sequence_;
}
