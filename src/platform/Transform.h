// Transform: an object's place in the scene tree. Local position, rotation (Euler degrees)
// and scale relative to the parent; world values are composed on demand. The world
// transform composes positions, scales and the rotation about z (the game is drawn in 2D).
#pragma once

#include <vector>

#include "platform/Vector3.h"

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  // Keeps the world placement when worldPositionStays, as an engine reparenting does.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform* Find(const char* childName) const;  // a direct child by name
  // First among its parent's children: drawn under its siblings, hit after them.
  void SetAsFirstSibling();

  Vector3 localPosition;
  Vector3 localEulerAngles;
  Vector3 localScale = Vector3::One();

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  float worldRotationZ() const;
  Vector3 lossyScale() const;

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  // Rotates about the object's own forward axis, in degrees.
  void RotateZ(float degrees) { localEulerAngles.z += degrees; }

 private:
  friend class Scene;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};
