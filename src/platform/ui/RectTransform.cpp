// Rect transform offsets and corners, and finding the toolkit's parts on an element.
#include "platform/ui/RectTransform.h"

#include <typeinfo>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/BackHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UILayer.h"

RectTransform::RectTransform(const RectTransform& other)
    : Behaviour<RectTransform>(other),
      anchorMin(other.anchorMin),
      anchorMax(other.anchorMax),
      pivot(other.pivot),
      sizeDelta(other.sizeDelta),
      anchoredPosition(other.anchoredPosition),
      clipChildren(other.clipChildren),
      lastWritten_(other.lastWritten_) {}

Vector2 RectTransform::offsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
  sizeDelta = max - min;
  anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}

void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  SetOffsets({left, bottom}, {-right, -top});
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
  const Transform& t = transform();
  // The Transform sits at the pivot; its local units are this element's units.
  corners[0] = t.TransformPoint({rect_.x, rect_.y, 0});
  corners[1] = t.TransformPoint({rect_.x, rect_.yMax(), 0});
  corners[2] = t.TransformPoint({rect_.xMax(), rect_.yMax(), 0});
  corners[3] = t.TransformPoint({rect_.xMax(), rect_.y, 0});
}

Vector2 RectTransform::ScreenToLocal(float px, float py) const {
  return {sx_ != 0 ? (px - ox_) / sx_ : 0, sy_ != 0 ? (oy_ - py) / sy_ : 0};
}

// Exact types: the toolkit's components are cloned through Behaviour<T>, which would slice
// a subclass anyway, and a type compare is cheap enough to do on every layout pass.
RectTransform* RectTransform::Of(const GameObject& object) {
  // Same type_info object means same type; comparing names is the slow fallback.
  for (const auto& owned : object.components()) {
    const Component& c = *owned;
    if (&typeid(c) == &typeid(RectTransform) && !c.IsDestroyed()) return static_cast<RectTransform*>(owned.get());
  }
  for (const auto& owned : object.components()) {
    const Component& c = *owned;
    if (typeid(c) == typeid(RectTransform) && !c.IsDestroyed()) return static_cast<RectTransform*>(owned.get());
  }
  return nullptr;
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
    }
  }
}

RectTransform& CreateUIElement(Scene& scene, std::string name, Transform* parent) {
  return scene.CreateObject(std::move(name), parent).AddComponent<RectTransform>();
}
