// RectTransform: the rectangle of a UI element inside its parent's rectangle, set by
// anchors, pivot, size and offset as panels are laid out in the scene. A layer's layout
// pass turns it into a screen rectangle and keeps the object's Transform in step. Every
// change of what the layout reads (these values, the Transform, the element's components,
// its activation, its place in the tree) marks the element, and the next pass places
// only what was marked.
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

#include "platform/Component.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/Vector3.h"
#include "platform/ui/Vector2.h"

class Accessible;
class BackHandler;
class Button;
class GameObject;
class Image;
class LayoutGroup;
class PointerHandler;
class Scene;
class ScrollView;
class Slider;
class SpriteSwarm;
class TextLabel;
class TextSizeGroup;
class Transform;
class UIGroup;
class UILayer;

// The toolkit's components on one element, as the last layout pass found them. Adding,
// removing, enabling or disabling a component marks the element for the next pass.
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
  Accessible* accessible = nullptr;
  TextSizeGroup* sizes = nullptr;
  SpriteSwarm* swarm = nullptr;
};

class RectTransform final : public Behaviour<RectTransform>, public TransformListener {
 public:
  RectTransform() = default;
  // A clone copies the layout, not the results of the last pass.
  RectTransform(const RectTransform& other);
  ~RectTransform() override;

  // Fractions of the parent's rectangle from its lower-left corner. Equal anchors pin the
  // element to a point; different ones stretch it with the parent.
  const Vector2& anchorMin() const { return anchorMin_; }
  const Vector2& anchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  // Both anchors at one point of the parent.
  void SetAnchor(Vector2 anchor) { SetAnchors(anchor, anchor); }
  // The element's own reference point, as a fraction of its size from its lower-left
  // corner. It sits at anchoredPosition, so moving it moves the element the other way:
  // a pivot of (-50, 0.5) puts the element fifty widths to the right.
  const Vector2& pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  // The size beyond the span of the anchors (the whole size for pinned anchors).
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  // From the anchor reference point to the pivot, in the parent's units.
  const Vector2& anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 v);
  // Children are drawn, and take pointer presses, only inside this rectangle.
  bool clipChildren() const { return clipChildren_; }
  void SetClipChildren(bool clip);

  // Edges relative to the anchors: lower-left and upper-right corner offsets.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsets(Vector2 min, Vector2 max);
  // Anchors at the parent's corners, with the given insets from its edges.
  void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);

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
  Vector2 positionInParent() const { return reference_ + anchoredPosition_; }
  UILayer* layer() const { return layer_; }
  RectTransform* parentRect() const { return parentRect_; }
  const UIElementParts& parts() const { return parts_; }
  // On its layer's list of laid-out elements.
  bool placed() const { return layer_ != nullptr; }

  // Something the layout reads changed that no setter saw (a field of a component on
  // the element, such as a stack's spacing set after the first pass): this element and
  // what lies under it are placed again by the next pass.
  void MarkLayoutDirty() override;
  // Whether the last layout is out of date for this element: it, or an element above
  // it, is marked, or its layer has not been laid out for the current screen.
  bool NeedsLayout() const;

  // The rectangle's corners in world space (lower-left, upper-left, upper-right,
  // lower-right), as the Transform chain places them.
  void GetWorldCorners(Vector3 (&corners)[4]) const;
  // Own units relative to the pivot to a screen pixel.
  Vector2 LocalToScreen(Vector2 local) const { return {ox_ + local.x * sx_, oy_ - local.y * sy_}; }

  // The element's rect transform, or null for an object outside the UI.
  static RectTransform* Of(const GameObject& object);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnAttached() override;

 private:
  friend class UILayer;
  friend class UIInput;
  friend class Transform;

  // Finds the parts again only when the object's components changed since the last look.
  void RefreshParts();
  void ScanParts();
  // From the Transform: code moved or scaled the element, or gave it another parent.
  void TransformMoved() override;
  void ParentChanged() override;
  // Takes this element and everything under it off its layer's list.
  void Unplace();
  // The same, and a stack it stood in closes the gap.
  void LeaveList();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchoredPosition_;
  bool clipChildren_ = false;

  Vector2 lastWritten_;  // the local position this element last wrote into its Transform
  Vector2 reference_;    // the anchor reference point in the parent, at the last pass
  LocalRect rect_;
  Rect screenRect_;
  Rect clipRect_;
  Rect childClip_;  // the clip its children get
  float ox_ = 0, oy_ = 0, sx_ = 1, sy_ = 1;  // own units to pixels: x' = ox + x*sx, y' = oy - y*sy
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool dimmed_ = false;
  bool layoutDirty_ = false;        // on dirtyLayer_'s list of elements to place again
  bool attached_ = false;           // belongs to its object
  std::int32_t subtreeCount_ = 0;   // list entries of this element and everything under it
  std::int32_t indexHint_ = 0;      // where it stood on the list when last placed
  std::size_t dirtySlot_ = 0;       // its entry in dirtyLayer_'s list of marked elements
  UILayer* dirtyLayer_ = nullptr;
  UILayer* layer_ = nullptr;        // whose list it is on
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
