// WorldHost: the world's place in the scene and the providers' entities.
#include "platform/ecs/WorldHost.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace ecs {

WorldHost::WorldHost() : world_(std::make_unique<World>()) {}

// entities_ and providers_ start empty as well: the links of the source name entities in its own
// world, and its providers stay joined to it.
WorldHost::WorldHost(const WorldHost& other) : Behaviour<WorldHost>(other), world_(std::make_unique<World>()) {}

WorldHost::~WorldHost() {
  // Providers can outlive the host; with joined_ null their OnDestroy returns early instead of
  // reaching into a world that is gone.
  for (EntityProviderBase* p : providers_) p->joined_ = nullptr;
}

void WorldHost::Awake() {
  Engine* e = &engine();
  world_->onSystemError = [e](const std::string& message) { e->log.Exception("[ECS] " + message); };
}

void WorldHost::Start() { world_->Awake(); }
void WorldHost::Update() { world_->Update(engine().time.deltaTime); }
void WorldHost::LateUpdate() { world_->LateUpdate(engine().time.deltaTime); }

void WorldHost::OnDestroy() {
  for (EntityProviderBase* p : providers_) p->joined_ = nullptr;
  providers_.clear();
}

Entity WorldHost::EntityFor(GameObject& object) {
  Link& link = entities_[object.id()];
  // A new link, or one whose entity the world has since removed, gets a new entity and its count
  // starts over.
  if (!world_->IsAlive(link.entity)) {
    link.entity = world_->CreateEntity();
    link.providers = 0;
  }
  ++link.providers;
  return link.entity;
}

void WorldHost::ReleaseEntity(GameObject& object) {
  auto it = entities_.find(object.id());
  if (it == entities_.end()) return;
  // With two providers on an object the first release takes the count from 2 to 1 and keeps the
  // entity; the second reaches 0 and removes it.
  if (--it->second.providers <= 0) {
    world_->RemoveEntity(it->second.entity);
    entities_.erase(it);
  }
}

void EntityProviderBase::Awake() {
  WorldHost* target = host ? host : scene().FindObjectOfType<WorldHost>(true);
  if (!target || target->IsDestroyed()) {
    engine().log.Debug("[ECS] " + gameObject().name + ": no world in the scene to provide an entity to");
    return;
  }
  joined_ = target;
  entity_ = target->EntityFor(gameObject());
  target->providers_.push_back(this);
  AddComponentTo(target->world(), entity_);
}

void EntityProviderBase::OnDestroy() {
  WorldHost* target = joined_;
  if (!target) return;
  joined_ = nullptr;
  // The component goes first, because ReleaseEntity may remove the entity it sits on.
  RemoveComponentFrom(target->world(), entity_);
  std::erase(target->providers_, this);
  target->ReleaseEntity(gameObject());
  entity_ = {};
}

}  // namespace ecs
