#include "platform/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Vector3 RotatedZ(const Vector3& v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

void Transform::Moved() const {
  if (listener_) listener_->TransformMoved();
}

void Transform::LayoutInputsChanged() const {
  if (listener_) listener_->MarkLayoutDirty();
}

// The value is always stored; only a real change is announced.
void Transform::SetLocalPosition(const Vector3& p) {
  const bool same = p == localPosition_;
  localPosition_ = p;
  if (!same) Moved();
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
  // The layout reads no rotation: a turned element keeps its rectangle.
  localEulerAngles_ = degrees;
}

void Transform::SetLocalScale(const Vector3& s) {
  const bool same = s == localScale_;
  localScale_ = s;
  if (!same) Moved();
}

void Transform::RotateZ(float degrees) { localEulerAngles_.z += degrees; }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (Transform* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // An object on its way out stays in the tree it goes with; one put under an object on
  // its way out goes with that one. Either way no live object keeps a link to a freed one.
  if (owner_->IsDestroyed()) return;
  if (newParent && newParent->gameObject().IsDestroyed()) owner_->scene().Destroy(*owner_);
  const Vector3 world = position();
  const Vector3 scale = lossyScale();
  const float rot = worldRotationZ();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
    localScale_ = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                   ps.z != 0 ? scale.z / ps.z : scale.z};
    localEulerAngles_.z = rot - (parent_ ? parent_->worldRotationZ() : 0.0f);
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  }
  owner_->OnParentChanged();
  if (listener_) listener_->ParentChanged();
}

void Transform::SetAsFirstSibling() {
  if (!parent_) return;
  std::vector<Transform*>& siblings = parent_->children_;
  std::erase(siblings, this);
  siblings.insert(siblings.begin(), this);
}

Transform* Transform::Find(const char* childName) const {
  for (Transform* c : children_)
    if (c->gameObject().name == childName) return c;
  return nullptr;
}

// Level by level up the chain, each level's step exactly as written: a loop, not a
// recursion, so no temporary goes through memory on the way.
Vector3 Transform::TransformPoint(const Vector3& local) const {
  Vector3 p = local;
  for (const Transform* t = this; t; t = t->parent_)
    p = t->localPosition_ + RotatedZ(Vector3::Scale(t->localScale_, p), t->localEulerAngles_.z);
  return p;
}

// Each point takes the very steps TransformPoint takes, level by level.
void Transform::TransformPoints(Vector3* points, std::size_t count) const {
  for (const Transform* t = this; t; t = t->parent_) {
    const float degrees = t->localEulerAngles_.z;
    if (degrees == 0) {
      for (std::size_t i = 0; i < count; ++i) points[i] = t->localPosition_ + Vector3::Scale(t->localScale_, points[i]);
    } else {
      for (std::size_t i = 0; i < count; ++i)
        points[i] = t->localPosition_ + RotatedZ(Vector3::Scale(t->localScale_, points[i]), degrees);
    }
  }
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vector3 d = RotatedZ(inParent - localPosition_, -localEulerAngles_.z);
  return {localScale_.x != 0 ? d.x / localScale_.x : 0, localScale_.y != 0 ? d.y / localScale_.y : 0,
          localScale_.z != 0 ? d.z / localScale_.z : 0};
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vector3& world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::Translate(const Vector3& world) {
  if (parent_)
    SetPosition(position() + world);
  else
    SetLocalPosition(localPosition_ + world);
}

float Transform::worldRotationZ() const {
  return localEulerAngles_.z + (parent_ ? parent_->worldRotationZ() : 0.0f);
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}
