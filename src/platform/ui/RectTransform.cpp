// Rect transform setters that mark the element for the next layout pass, offsets and
// corners, and finding the toolkit's parts on an element.
#include "platform/ui/RectTransform.h"

#include <typeinfo>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/BackHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteSwarm.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextSizeGroup.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UILayer.h"

RectTransform::RectTransform(const RectTransform& other)
    : Behaviour<RectTransform>(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_),
      anchoredPosition_(other.anchoredPosition_),
      clipChildren_(other.clipChildren_),
      lastWritten_(other.lastWritten_) {}

// Normally off every list already (OnDisable comes first); a scene torn down before it ran
// may still hold it, and then nothing around it is looked at.
RectTransform::~RectTransform() {
  if (layer_) layer_->ForgetPlaced(*this);
  if (dirtyLayer_) dirtyLayer_->Forget(*this);
  if (attached_ && gameObject().transform().rect_ == this) {
    gameObject().transform().rect_ = nullptr;
    gameObject().transform().listener_ = nullptr;
  }
}

void RectTransform::OnAttached() {
  attached_ = true;
  Transform& t = gameObject().transform();
  if (!t.rect_ || t.rect_->IsDestroyed()) {
    t.rect_ = this;
    t.listener_ = this;
  }
}

void RectTransform::SetAnchorMin(Vector2 v) {
  if (v == anchorMin_) return;
  anchorMin_ = v;
  MarkLayoutDirty();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  if (v == anchorMax_) return;
  anchorMax_ = v;
  MarkLayoutDirty();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  SetAnchorMin(min);
  SetAnchorMax(max);
}

void RectTransform::SetPivot(Vector2 v) {
  if (v == pivot_) return;
  pivot_ = v;
  MarkLayoutDirty();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  MarkLayoutDirty();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  if (v == anchoredPosition_) return;
  anchoredPosition_ = v;
  MarkLayoutDirty();
}

void RectTransform::SetClipChildren(bool clip) {
  if (clip == clipChildren_) return;
  clipChildren_ = clip;
  MarkLayoutDirty();
}

Vector2 RectTransform::offsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
  return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
  const Vector2 size = max - min;
  SetSizeDelta(size);
  SetAnchoredPosition({min.x + size.x * pivot_.x, min.y + size.y * pivot_.y});
}

void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
  SetAnchors({0, 0}, {1, 1});
  SetOffsets({left, bottom}, {-right, -top});
}

// The layer that would place this element: its own when it is on a list, else its
// parent's. Nothing to mark when neither is on one: the element is not on the screen, and
// it is placed with whatever puts its parent there.
void RectTransform::MarkLayoutDirty() {
  if (layoutDirty_ || !attached_ || IsDestroyed()) return;
  UILayer* layer = layer_;
  if (!layer) {
    const Transform* parent = gameObject().transform().parent();
    const RectTransform* above = parent ? parent->rect_ : nullptr;
    layer = above ? above->layer_ : nullptr;
    // A layer's own rectangle: the layer lays itself out anew.
    if (!layer && parts_.layer) layer = parts_.layer;
    if (!layer)
      if (UILayer* own = gameObject().GetComponent<UILayer>()) layer = own;
  }
  if (!layer) return;
  layer->Mark(*this);
}

bool RectTransform::NeedsLayout() const {
  if (!layer_ || layer_->ScreenChanged()) return true;
  for (const RectTransform* r = this; r; r = r->parentRect_)
    if (r->layoutDirty_) return true;
  return false;
}

void RectTransform::TransformMoved() { MarkLayoutDirty(); }

// Off the old parent's list at once; placed under the new one by the next pass.
void RectTransform::ParentChanged() {
  LeaveList();
  if (dirtyLayer_) dirtyLayer_->Forget(*this);
  MarkLayoutDirty();
}

void RectTransform::OnEnable() { MarkLayoutDirty(); }

// Deactivated, disabled or on its way out: off the list now, so no reader meets it. A
// stack closes the gap it leaves.
void RectTransform::OnDisable() { LeaveList(); }

void RectTransform::LeaveList() {
  if (!layer_) return;
  RectTransform* above = parentRect_;
  Unplace();
  if (above && above->layer_ && above->parts_.layout && above->parts_.layout->enabled()) above->MarkLayoutDirty();
}

void RectTransform::Unplace() {
  if (layer_) layer_->Remove(*this);
}

// The rect transform the object's Transform knows; a destroyed one no longer counts.
RectTransform* RectTransform::Of(const GameObject& object) {
  RectTransform* rt = object.transform().rect_;
  return rt && !rt->IsDestroyed() ? rt : nullptr;
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
  const Transform& t = transform();
  // The Transform sits at the pivot; its local units are this element's units.
  corners[0] = {rect_.x, rect_.y, 0};
  corners[1] = {rect_.x, rect_.yMax(), 0};
  corners[2] = {rect_.xMax(), rect_.yMax(), 0};
  corners[3] = {rect_.xMax(), rect_.y, 0};
  t.TransformPoints(corners, 4);
}

void RectTransform::RefreshParts() {
  const auto& all = gameObject().components();
  if (keyCount_ == static_cast<std::int32_t>(all.size())) {
    bool same = true;
    for (std::size_t i = 0; i < all.size() && same; ++i) {
      const Component* c = all[i].get();
      same = keys_[i].component == c && keys_[i].type == &typeid(*c) && keys_[i].destroyed == c->IsDestroyed();
    }
    if (same) return;
  }
  ScanParts();
  if (all.size() > static_cast<std::size_t>(kKeyed)) {
    keyCount_ = -1;
    return;
  }
  keyCount_ = static_cast<std::int32_t>(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Component* c = all[i].get();
    keys_[i] = {c, &typeid(*c), c->IsDestroyed()};
  }
}

void RectTransform::ScanParts() {
  parts_ = {};
  for (const auto& owned : gameObject().components()) {
    Component* c = owned.get();
    if (c->IsDestroyed()) continue;
    const std::type_info& t = typeid(*c);
    if (t == typeid(RectTransform)) continue;
    if (t == typeid(Image)) {
      if (!parts_.image) parts_.image = static_cast<Image*>(c);
    } else if (t == typeid(TextLabel)) {
      if (!parts_.label) parts_.label = static_cast<TextLabel*>(c);
    } else if (t == typeid(Button)) {
      if (!parts_.button) parts_.button = static_cast<Button*>(c);
    } else if (t == typeid(Slider)) {
      if (!parts_.slider) parts_.slider = static_cast<Slider*>(c);
    } else if (t == typeid(ScrollView)) {
      if (!parts_.scroll) parts_.scroll = static_cast<ScrollView*>(c);
    } else if (t == typeid(PointerHandler)) {
      if (!parts_.pointer) parts_.pointer = static_cast<PointerHandler*>(c);
    } else if (t == typeid(UIGroup)) {
      if (!parts_.group) parts_.group = static_cast<UIGroup*>(c);
    } else if (t == typeid(LayoutGroup)) {
      if (!parts_.layout) parts_.layout = static_cast<LayoutGroup*>(c);
    } else if (t == typeid(UILayer)) {
      if (!parts_.layer) parts_.layer = static_cast<UILayer*>(c);
    } else if (t == typeid(BackHandler)) {
      if (!parts_.back) parts_.back = static_cast<BackHandler*>(c);
    } else if (t == typeid(Accessible)) {
      if (!parts_.accessible) parts_.accessible = static_cast<Accessible*>(c);
    } else if (t == typeid(TextSizeGroup)) {
      if (!parts_.sizes) parts_.sizes = static_cast<TextSizeGroup*>(c);
    } else if (t == typeid(SpriteSwarm)) {
      if (!parts_.swarm) parts_.swarm = static_cast<SpriteSwarm*>(c);
    }
  }
}

RectTransform& CreateUIElement(Scene& scene, std::string name, Transform* parent) {
  return scene.CreateObject(std::move(name), parent).AddComponent<RectTransform>();
}
