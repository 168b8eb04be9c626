/*
 * Carries a component's requests to its owner's scene: toggling reaches the scene's Enable,
 * Disable and QueueStart, while delayed calls and sequences go to its scheduler with this
 * component as their owner. The accessors dereference owner_ unchecked, so they and the scheduling
 * methods need an attached component. SetEnabled and isActiveAndEnabled also work on a detached
 * one.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && owner_ && owner_->activeInHierarchy() && !owner_->isTemplate();
}

void Component::LayoutInputsChanged() const {
  if (owner_) owner_->transform().LayoutInputsChanged();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  LayoutInputsChanged();
  // Detached, on a template, in an unloaded scene or under an inactive object, only the flag and
  // the layout change; no scene call is made.
  if (!owner_ || owner_->isTemplate() || !owner_->scene().loaded() || !owner_->activeInHierarchy()) return;
  if (enabled) {
    owner_->scene().Enable(*this);
    owner_->scene().QueueStart(*this);
  } else {
    owner_->scene().Disable(*this);
  }
}

void Component::Invoke(const std::string& key, float delaySeconds, std::function<void()> call) {
  scene().scheduler().Invoke(this, key, scene().time().time + delaySeconds, -1, std::move(call));
}

void Component::InvokeRepeating(const std::string& key, float delaySeconds, float repeatSeconds,
                                std::function<void()> call) {
  // Delays count from the current scene time: at 10 with a delay of 2, the first call is due at
  // 12. A negative interval becomes 0, keeping it distinct from the -1 that Invoke passes for a
  // single call.
  scene().scheduler().Invoke(this, key, scene().time().time + delaySeconds, repeatSeconds < 0 ? 0 : repeatSeconds,
                             std::move(call));
}

void Component::CancelInvoke(const std::string& key) { scene().scheduler().Cancel(this, key); }

void Component::CancelInvoke() {
  // Sequences are not delayed calls: only the calls go.
  auto& s = scene().scheduler();
  s.CancelAllCalls(this);
}

bool Component::IsInvoking(const std::string& key) const { return scene().scheduler().IsInvoking(this, key); }

SequenceId Component::StartSequence(SequenceStep step) {
  return scene().scheduler().StartSequence(this, std::move(step), scene().time().time, scene().time().frameCount);
}

void Component::StopSequence(SequenceId id) { scene().scheduler().StopSequence(id); }

void Component::StopAllSequences() { scene().scheduler().StopSequences(this); }
