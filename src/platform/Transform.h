// Transform: an object's place in the scene tree. Local position, rotation (Euler degrees)
// and scale relative to the parent; world values are composed on demand. The world
// transform composes positions, scales and the rotation about z (the game is drawn in 2D).
// Every change goes through a setter, so the UI element that owns a transform hears of it
// and its layout is redone only when something moved.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Vector3.h"

class GameObject;
class RectTransform;

// What a transform tells the UI element placed through it, so that the transform, which
// every object has, needs nothing of the UI toolkit built on it.
class TransformListener {
 public:
  // Code moved, rotated or scaled the object.
  virtual void TransformMoved() = 0;
  // Something the layout reads about the object besides the transform changed.
  virtual void MarkLayoutDirty() = 0;
  // The object went under another parent.
  virtual void ParentChanged() = 0;

 protected:
  ~TransformListener() = default;
};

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

  const Vector3& localPosition() const { return localPosition_; }
  const Vector3& localEulerAngles() const { return localEulerAngles_; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalEulerAngles(const Vector3& degrees);
  void SetLocalScale(const Vector3& s);

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  // Moves by `world` in world units: SetPosition(position() + world), without the detour
  // through the parent for an object at the root.
  void Translate(const Vector3& world);
  float worldRotationZ() const;
  Vector3 lossyScale() const;

  Vector3 TransformPoint(const Vector3& local) const;
  // The same for several points at once, the chain of parents walked once.
  void TransformPoints(Vector3* points, std::size_t count) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  // Rotates about the object's own forward axis, in degrees.
  void RotateZ(float degrees);

  // The UI element placed through this transform, if any (its rect transform).
  RectTransform* rectTransform() const { return rect_; }
  // Something the UI's layout reads about this object other than the transform changed
  // (a component added, removed, enabled or disabled): its element is laid out again.
  void LayoutInputsChanged() const;

 private:
  friend class Scene;
  friend class RectTransform;
  friend class UILayer;
  void Moved() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Vector3 localEulerAngles_;
  Vector3 localScale_ = Vector3::One();
  RectTransform* rect_ = nullptr;
  TransformListener* listener_ = nullptr;  // the same element, as what hears the transform
};
