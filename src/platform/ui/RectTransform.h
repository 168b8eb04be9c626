// RectTransform: the rectangle of a UI element inside its parent's rectangle, set by
// anchors, pivot, size and offset as panels are laid out in the scene. A layer's layout
// pass turns it into a screen rectangle and keeps the object's Transform in step.
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

#include "platform/Component.h"
#include "platform/Screen.h"
#include "platform/Vector3.h"
#include "platform/ui/Vector2.h"

class BackHandler;
class Button;
class GameObject;
class Image;
class LayoutGroup;
class PointerHandler;
class Scene;
class ScrollView;
class Slider;
class TextLabel;
class Transform;
class UIGroup;
class UILayer;

// The toolkit's components on one element, as the last layout pass found them. Valid until
// components are added or removed; every reader lays the UI out again first.
struct UIElementParts {
  Image* image = nullptr;
  TextLabel* label = nullptr;
  Button* button = nullptr;
  Slider* slider = nullptr;
  ScrollView* scroll = nullptr;
  PointerHandler* pointer = nullptr;
  UIGroup* group = nullptr;
  LayoutGroup* layout = nullptr;
  UILayer* layer = nullptr;
  BackHandler* back = nullptr;
};

class RectTransform final : public Behaviour<RectTransform> {
 public:
  RectTransform() = default;
  // A clone copies the layout, not the results of the last pass.
  RectTransform(const RectTransform& other);

  // Fractions of the parent's rectangle from its lower-left corner. Equal anchors pin the
  // element to a point; different ones stretch it with the parent.
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  // The element's own reference point, as a fraction of its size from its lower-left
  // corner. It sits at anchoredPosition, so moving it moves the element the other way:
  // a pivot of (-50, 0.5) puts the element fifty widths to the right.
  Vector2 pivot{0.5f, 0.5f};
  // The size beyond the span of the anchors (the whole size for pinned anchors).
  Vector2 sizeDelta{100, 100};
  // From the anchor reference point to the pivot, in the parent's units.
  Vector2 anchoredPosition;
  // Children are drawn, and take pointer presses, only inside this rectangle.
  bool clipChildren = false;

  // Edges relative to the anchors: lower-left and upper-right corner offsets.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsets(Vector2 min, Vector2 max);
  // Anchors at the parent's corners, with the given insets from its edges.
  void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Both anchors at one point of the parent.
  void SetAnchor(Vector2 anchor) { anchorMin = anchorMax = anchor; }

  // Results of the last layout pass.
  const LocalRect& rect() const { return rect_; }        // own units, relative to the pivot
  const Rect& screenRect() const { return screenRect_; }  // pixels, y downwards
  const Rect& clipRect() const { return clipRect_; }      // where it may be drawn and hit
  float alpha() const { return alpha_; }                  // opacity inherited from the groups above
  bool interactableInHierarchy() const { return interactable_; }
  bool blocksRaycastsInHierarchy() const { return blocksRaycasts_; }
  // Whether a button on it or above it is not interactable, so it is drawn dimmed.
  bool dimmedInHierarchy() const { return dimmed_; }
  Vector2 pixelsPerUnit() const { return {sx_, sy_}; }
  // Where the pivot sits in the parent's units for the current anchoredPosition, measured
  // against the anchors as last laid out.
  Vector2 positionInParent() const { return reference_ + anchoredPosition; }
  UILayer* layer() const { return layer_; }
  RectTransform* parentRect() const { return parentRect_; }
  const UIElementParts& parts() const { return parts_; }
  bool placed() const { return layer_ != nullptr; }

  // The rectangle's corners in world space (lower-left, upper-left, upper-right,
  // lower-right), as the Transform chain places them.
  void GetWorldCorners(Vector3 (&corners)[4]) const;
  // A screen pixel in own units relative to the pivot.
  Vector2 ScreenToLocal(float px, float py) const;
  // Own units relative to the pivot to a screen pixel.
  Vector2 LocalToScreen(Vector2 local) const { return {ox_ + local.x * sx_, oy_ - local.y * sy_}; }

  // The element's rect transform (exact type), or null for an object outside the UI.
  static RectTransform* Of(const GameObject& object);

 private:
  friend class UILayer;
  friend class UIInput;

  // Finds the parts again only when the object's components changed since the last look.
  void RefreshParts();
  void ScanParts();

  Vector2 lastWritten_;  // the local position this element last wrote into its Transform
  Vector2 reference_;    // the anchor reference point in the parent, at the last pass
  LocalRect rect_;
  Rect screenRect_;
  Rect clipRect_;
  float ox_ = 0, oy_ = 0, sx_ = 1, sy_ = 1;  // own units to pixels: x' = ox + x*sx, y' = oy - y*sy
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool dimmed_ = false;
  UILayer* layer_ = nullptr;
  RectTransform* parentRect_ = nullptr;
  UIElementParts parts_;
  // What the parts were found from: each component with its type and destroyed flag. A
  // slot freed and reused shows as another pointer or type, so the check is exact.
  static constexpr int kKeyed = 8;
  struct PartKey {
    const Component* component = nullptr;
    const std::type_info* type = nullptr;
    bool destroyed = false;
  };
  PartKey keys_[kKeyed];
  std::int32_t keyCount_ = -1;  // -1: not found yet, or too many components to key
};

// A new live object with a rect transform, under `parent` (a layer or another element).
RectTransform& CreateUIElement(Scene& scene, std::string name, Transform* parent);
