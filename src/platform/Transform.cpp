#include "platform/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/GameObject.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Vector3 RotatedZ(const Vector3& v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (Transform* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  const Vector3 world = position();
  const Vector3 scale = lossyScale();
  const float rot = worldRotationZ();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
    localScale = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                  ps.z != 0 ? scale.z / ps.z : scale.z};
    localEulerAngles.z = rot - (parent_ ? parent_->worldRotationZ() : 0.0f);
    SetPosition(world);
  }
  owner_->OnParentChanged();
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

Vector3 Transform::TransformPoint(const Vector3& local) const {
  const Vector3 p = localPosition + RotatedZ(Vector3::Scale(localScale, local), localEulerAngles.z);
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vector3 d = RotatedZ(inParent - localPosition, -localEulerAngles.z);
  return {localScale.x != 0 ? d.x / localScale.x : 0, localScale.y != 0 ? d.y / localScale.y : 0,
          localScale.z != 0 ? d.z / localScale.z : 0};
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(const Vector3& world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::worldRotationZ() const {
  return localEulerAngles.z + (parent_ ? parent_->worldRotationZ() : 0.0f);
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}
