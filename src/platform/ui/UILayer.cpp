// The layout pass: from the screen down the element tree, each rectangle from its
// parent's, with opacity, clipping and interactability passed down on the way. The pass
// is kept: each element stores what its children are placed from, so an element marked
// since the last pass is placed again from its parent's stored results alone, and the
// layer's list of elements (a tree in drawing order, each element followed by everything
// under it) has only that element's stretch replaced.
#include "platform/ui/UILayer.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIGroup.h"

struct UILayer::Parent {
  LocalRect rect;
  float ox, oy, sx, sy;
  Rect clip;
  float alpha;
  bool interactable, blocksRaycasts, dimmed;
  RectTransform* rt;
};

namespace {

std::vector<UILayer*>& Registry() {
  static std::vector<UILayer*> layers;
  return layers;
}
std::uint64_t gLastOrder = 0;

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool SameRect(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Whether a pass places this child: active, live, enabled, carrying a rect transform.
RectTransform* PlacedChild(const Transform& child) {
  const GameObject& go = child.gameObject();
  if (!go.activeSelf() || go.isTemplate() || go.IsDestroyed()) return nullptr;
  RectTransform* c = RectTransform::Of(go);
  return c && c->enabled() ? c : nullptr;
}

template <class F>
void ForEachUIChild(const RectTransform& rt, F&& f) {
  for (Transform* child : rt.transform().children())
    if (RectTransform* c = PlacedChild(*child)) f(*c);
}

RectTransform* ParentElement(const RectTransform& rt) {
  const Transform* p = rt.transform().parent();
  return p ? RectTransform::Of(p->gameObject()) : nullptr;
}

// Whether `below` lies in the tree under `above`.
bool IsUnder(const RectTransform& below, const RectTransform& above) {
  for (const Transform* t = below.transform().parent(); t; t = t->parent())
    if (t == &above.transform()) return true;
  return false;
}

}  // namespace

UILayer::UILayer(const UILayer& other)
    : Behaviour<UILayer>(other),
      referenceResolution(other.referenceResolution),
      match(other.match),
      sortOrder(other.sortOrder),
      worldCamera(other.worldCamera) {}

UILayer::~UILayer() { Unregister(); }

void UILayer::Awake() {
  if (!RectTransform::Of(gameObject())) gameObject().AddComponent<RectTransform>();
}

void UILayer::OnEnable() {
  if (registered_) return;
  registered_ = true;
  needsFull_ = true;
  order_ = ++gLastOrder;
  Registry().push_back(this);
}

void UILayer::OnDisable() { Unregister(); }

void UILayer::Unregister() {
  ClearLists();
  if (!registered_) return;
  registered_ = false;
  std::erase(Registry(), this);
}

// Nothing keeps a pointer to this layer once its lists are gone.
void UILayer::ClearLists() {
  for (RectTransform* rt : elements_)
    if (rt) rt->layer_ = nullptr;
  elements_.clear();
  holes_ = 0;
  for (RectTransform* rt : dirty_)
    if (rt && rt->dirtyLayer_ == this) {
      rt->layoutDirty_ = false;
      rt->dirtyLayer_ = nullptr;
    }
  dirty_.clear();
  needsFull_ = true;
}

void UILayer::ActiveLayers(const Scene& scene, std::vector<UILayer*>& out) {
  out.clear();
  for (UILayer* l : Registry())
    if (&l->scene() == &scene && l->isActiveAndEnabled()) out.push_back(l);
  // Insertion sort: a handful of layers, and no allocation.
  for (std::size_t i = 1; i < out.size(); ++i)
    for (std::size_t j = i; j > 0; --j) {
      UILayer* a = out[j - 1];
      UILayer* b = out[j];
      if (a->sortOrder < b->sortOrder || (a->sortOrder == b->sortOrder && a->order_ < b->order_)) break;
      std::swap(out[j - 1], out[j]);
    }
}

float UILayer::ScaleFactor(const Screen& screen) const {
  const float w = screen.width > 0 ? static_cast<float>(screen.width) : 1;
  const float h = screen.height > 0 ? static_cast<float>(screen.height) : 1;
  if (match == Match::Width) return referenceResolution.x > 0 ? w / referenceResolution.x : 1;
  return referenceResolution.y > 0 ? h / referenceResolution.y : 1;
}

UILayer::Seen UILayer::Look() const {
  Engine& e = engine();
  Seen s;
  s.width = e.screen.width;
  s.height = e.screen.height;
  s.referenceResolution = referenceResolution;
  s.match = match;
  s.safeArea = e.screen.safeArea;
  const Camera* cam = worldCamera && !worldCamera->IsDestroyed() ? worldCamera : e.mainCamera();
  s.camera = cam;
  if (cam) {
    s.cameraAt = cam->transform().position();
    s.worldPerPixel = cam->WorldPerPixel(e.screen);
  }
  const Transform* p = transform().parent();
  s.parentScale = p ? p->lossyScale() : Vector3::One();
  return s;
}

bool UILayer::ScreenChanged() const {
  const Screen& screen = engine().screen;
  return needsFull_ || screen.width != seen_.width || screen.height != seen_.height ||
         !SameRect(screen.safeArea, seen_.safeArea) || referenceResolution != seen_.referenceResolution ||
         match != seen_.match;
}

// The layer's own rectangle is the screen, pivot in the middle; in the world, one layer
// unit is as long as scale_ pixels seen through the camera.
void UILayer::PlaceRoot(RectTransform& own) {
  const Screen& screen = engine().screen;
  const float sw = screen.width > 0 ? static_cast<float>(screen.width) : 1;
  const float sh = screen.height > 0 ? static_cast<float>(screen.height) : 1;
  scale_ = ScaleFactor(screen);
  size_ = {sw / scale_, sh / scale_};

  own.RefreshParts();
  own.pivot_ = {0.5f, 0.5f};
  own.sizeDelta_ = size_;
  own.anchoredPosition_ = {};
  own.reference_ = {};
  own.rect_ = {-size_.x * 0.5f, -size_.y * 0.5f, size_.x, size_.y};
  own.ox_ = sw * 0.5f;
  own.oy_ = sh * 0.5f;
  own.sx_ = own.sy_ = scale_;
  own.screenRect_ = {0, 0, sw, sh};
  own.clipRect_ = own.screenRect_;
  own.childClip_ = own.screenRect_;
  own.layer_ = this;
  own.parentRect_ = nullptr;
  own.layoutDirty_ = false;
  const UIGroup* g = own.parts_.group && own.parts_.group->enabled() ? own.parts_.group : nullptr;
  own.alpha_ = g ? std::clamp(g->alpha(), 0.0f, 1.0f) : 1;
  own.interactable_ = !g || g->interactable();
  own.blocksRaycasts_ = !g || g->blocksRaycasts();
  own.dimmed_ = false;

  const Seen seen = Look();
  Vector3 center{sw * 0.5f, sh * 0.5f, 0};
  float worldPerPixel = 1;
  if (seen.camera) {
    center = seen.camera->ScreenToWorldPoint(screen, sw * 0.5f, sh * 0.5f);
    worldPerPixel = seen.worldPerPixel;
  }
  // Written past the setters: the layout places, it is not a change to lay out again.
  Transform& t = transform();
  center.z = t.position().z;
  t.localPosition_ = t.parent() ? t.parent()->InverseTransformPoint(center) : center;
  const Vector3 ps = seen.parentScale;
  const float k = worldPerPixel * scale_;
  t.localScale_ = {ps.x != 0 ? k / ps.x : k, ps.y != 0 ? k / ps.y : k, t.localScale_.z};
  own.lastWritten_ = {t.localPosition_.x, t.localPosition_.y};
  seen_ = seen;
}

void UILayer::Layout() {
  ClearLists();
  needsFull_ = false;
  RectTransform* own = RectTransform::Of(gameObject());
  if (!own) return;
  PlaceRoot(*own);
  elements_.push_back(own);
  PlaceChildren(*own, ContextOf(*own), elements_);
  own->subtreeCount_ = static_cast<std::int32_t>(elements_.size());
  for (std::size_t i = 0; i < elements_.size(); ++i) elements_[i]->indexHint_ = static_cast<std::int32_t>(i);
  placements_ += elements_.size();
}

void UILayer::LayOutChanges() {
  RectTransform* own = RectTransform::Of(gameObject());
  if (!own) {
    ClearLists();
    return;
  }
  // So many marked (a swarm of flying icons) that one whole pass costs less than placing
  // each again on its own.
  if (ScreenChanged() || own->layer_ != this || dirty_.size() > elements_.size() / 4 + 16) {
    Layout();
    return;
  }
  CloseHoles();
  // The camera moved (a shake) or zoomed: only the layer's place in the world follows.
  const Seen now = Look();
  if (now.camera != seen_.camera || !(now.cameraAt == seen_.cameraAt) || now.worldPerPixel != seen_.worldPerPixel ||
      !(now.parentScale == seen_.parentScale))
    PlaceRoot(*own);
  for (std::size_t i = 0; i < dirty_.size(); ++i) {
    RectTransform* rt = dirty_[i];
    if (!rt || !rt->layoutDirty_ || rt->dirtyLayer_ != this) continue;
    // An element under one that is marked too is placed with it.
    bool underMarked = false;
    for (RectTransform* up = ParentElement(*rt); up && up != own; up = ParentElement(*up))
      if (up->layoutDirty_ && up->dirtyLayer_ == this) {
        underMarked = true;
        break;
      }
    if (!underMarked) PlaceAgain(*rt);
    if (needsFull_) {
      Layout();
      return;
    }
  }
  for (RectTransform* rt : dirty_)
    if (rt && rt->dirtyLayer_ == this) {
      rt->layoutDirty_ = false;
      rt->dirtyLayer_ = nullptr;
    }
  dirty_.clear();
  CloseHoles();
}

UILayer::Parent UILayer::ContextOf(RectTransform& rt) {
  return {rt.rect_, rt.ox_, rt.oy_, rt.sx_, rt.sy_, rt.childClip_, rt.alpha_, rt.interactable_, rt.blocksRaycasts_,
          rt.dimmed_, &rt};
}

// From the hint outwards: an element moves on the list only by what was inserted or taken
// out before it since it was placed.
std::size_t UILayer::IndexOf(const RectTransform& rt) const {
  const std::size_t n = elements_.size();
  const std::size_t hint = std::min<std::size_t>(static_cast<std::size_t>(std::max(rt.indexHint_, 0)), n ? n - 1 : 0);
  for (std::size_t d = 0; d < n; ++d) {
    if (hint + d < n && elements_[hint + d] == &rt) return hint + d;
    if (d > 0 && d <= hint && elements_[hint - d] == &rt) return hint - d;
    if (hint + d >= n && d > hint) break;
  }
  return n;
}

// Right after the stretch of the nearest earlier sibling on the list, or right after the
// parent when it has none.
std::size_t UILayer::InsertionIndex(const RectTransform& parent, const RectTransform& child) const {
  const RectTransform* before = nullptr;
  for (const Transform* t : parent.transform().children()) {
    if (t == &child.transform()) break;
    if (const RectTransform* s = t->rectTransform(); s && s->layer_ == this) before = s;
  }
  if (before) return IndexOf(*before) + static_cast<std::size_t>(before->subtreeCount_);
  return IndexOf(parent) + 1;
}

void UILayer::PlaceAgain(RectTransform& marked) {
  RectTransform* own = RectTransform::Of(gameObject());
  // A stack places its children from their sizes together, and a fitted one sizes itself
  // from them: a change of one child places the stack again.
  RectTransform* rt = &marked;
  for (RectTransform* up = ParentElement(*rt); up && up != own && up->layer_ == this; up = ParentElement(*up)) {
    if (!(up->parts_.layout && up->parts_.layout->enabled())) break;
    rt = up;
  }
  if (rt == own) {
    needsFull_ = true;
    return;
  }
  RectTransform* parent = ParentElement(*rt);
  const bool belongs = parent && parent->layer_ == this && PlacedChild(rt->transform()) == rt;
  if (!belongs) {
    // Not on the screen (any more): placed with its parent when that is placed.
    if (rt->layer_ == this) Remove(*rt);
    return;
  }
  std::size_t start = 0, oldCount = 0;
  if (rt->layer_ == this) {
    start = IndexOf(*rt);
    oldCount = static_cast<std::size_t>(rt->subtreeCount_);
    if (start >= elements_.size()) {
      needsFull_ = true;  // the list lost track of it: start over
      return;
    }
    for (std::size_t i = start; i < start + oldCount; ++i)
      if (elements_[i]) elements_[i]->layer_ = nullptr;
  } else {
    start = InsertionIndex(*parent, *rt);
  }
  scratch_.clear();
  Place(*rt, ContextOf(*parent), scratch_);
  placements_ += scratch_.size();
  const std::size_t newCount = scratch_.size();
  if (newCount == oldCount) {
    std::copy(scratch_.begin(), scratch_.end(), elements_.begin() + static_cast<std::ptrdiff_t>(start));
  } else {
    elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(start),
                    elements_.begin() + static_cast<std::ptrdiff_t>(start + oldCount));
    elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(start), scratch_.begin(), scratch_.end());
    const auto delta = static_cast<std::int32_t>(newCount) - static_cast<std::int32_t>(oldCount);
    for (RectTransform* up = parent; up; up = up->parentRect_) up->subtreeCount_ += delta;
  }
  for (std::size_t i = start; i < start + newCount; ++i) elements_[i]->indexHint_ = static_cast<std::int32_t>(i);
}

void UILayer::Mark(RectTransform& rt) {
  RectTransform* own = RectTransform::Of(gameObject());
  if (&rt == own) {
    needsFull_ = true;
    return;
  }
  rt.layoutDirty_ = true;
  rt.dirtyLayer_ = this;
  rt.dirtySlot_ = dirty_.size();
  dirty_.push_back(&rt);
}

void UILayer::Remove(RectTransform& rt) {
  if (rt.layer_ != this) return;
  RectTransform* own = RectTransform::Of(gameObject());
  if (&rt == own) {
    ClearLists();
    return;
  }
  const std::size_t start = IndexOf(rt);
  if (start >= elements_.size()) {
    rt.layer_ = nullptr;
    needsFull_ = true;
    return;
  }
  // The stretch is emptied, not erased: thousands of flying icons caught in a frame each
  // leave a hole, and the pass closes them all at once.
  const std::size_t count = static_cast<std::size_t>(rt.subtreeCount_);
  const std::size_t end = std::min(elements_.size(), start + count);
  for (std::size_t i = start; i < end; ++i) {
    if (!elements_[i]) continue;
    elements_[i]->layer_ = nullptr;
    elements_[i] = nullptr;
    ++holes_;
  }
}

// The holes closed, and every element's stretch counted again from the list itself (in
// drawing order each element's parent comes before it, so backwards each child is counted
// before its parent).
void UILayer::CloseHoles() {
  if (holes_ == 0) return;
  std::erase(elements_, nullptr);
  holes_ = 0;
  for (RectTransform* rt : elements_) rt->subtreeCount_ = 1;
  for (std::size_t i = elements_.size(); i-- > 0;) {
    RectTransform* rt = elements_[i];
    rt->indexHint_ = static_cast<std::int32_t>(i);
    if (rt->parentRect_ && rt->parentRect_->layer_ == this) rt->parentRect_->subtreeCount_ += rt->subtreeCount_;
  }
}

// Its entry is emptied in place: icons caught by the thousand must not each search the list.
void UILayer::Forget(RectTransform& rt) {
  if (rt.dirtySlot_ < dirty_.size() && dirty_[rt.dirtySlot_] == &rt) dirty_[rt.dirtySlot_] = nullptr;
  rt.layoutDirty_ = false;
  rt.dirtyLayer_ = nullptr;
}

// An element going for good without having been taken off (a scene torn down before it
// ever ran): only its own entry goes, without a look at the elements around it, which may
// be gone already; the next pass starts over.
void UILayer::ForgetPlaced(RectTransform& rt) {
  for (RectTransform*& slot : elements_)
    if (slot == &rt) {
      slot = nullptr;
      ++holes_;
    }
  rt.layer_ = nullptr;
  needsFull_ = true;
}

void UILayer::Place(RectTransform& rt, const Parent& parent, std::vector<RectTransform*>& out) {
  rt.RefreshParts();
  if (rt.parts_.layer) return;  // a nested layer lays itself out
  const UIElementParts& parts = rt.parts_;
  rt.layer_ = this;
  rt.parentRect_ = parent.rt;
  rt.layoutDirty_ = false;
  const std::size_t first = out.size();

  if (parts.layout && parts.layout->enabled() && parts.layout->fitContent) {
    const LayoutGroup& g = *parts.layout;
    const LocalRect& pr = parent.rect;
    const bool vertical = g.axis == LayoutGroup::Axis::Vertical;
    float total = vertical ? g.paddingTop + g.paddingBottom : g.paddingLeft + g.paddingRight;
    int count = 0;
    ForEachUIChild(rt, [&](RectTransform& c) {
      total += vertical ? c.sizeDelta_.y : c.sizeDelta_.x;
      ++count;
    });
    if (count > 1) total += g.spacing * static_cast<float>(count - 1);
    if (vertical)
      rt.sizeDelta_.y = total - pr.height * (rt.anchorMax_.y - rt.anchorMin_.y);
    else
      rt.sizeDelta_.x = total - pr.width * (rt.anchorMax_.x - rt.anchorMin_.x);
  }

  const LocalRect& pr = parent.rect;
  const float ax0 = pr.x + rt.anchorMin_.x * pr.width, ax1 = pr.x + rt.anchorMax_.x * pr.width;
  const float ay0 = pr.y + rt.anchorMin_.y * pr.height, ay1 = pr.y + rt.anchorMax_.y * pr.height;
  const Vector2 size{ax1 - ax0 + rt.sizeDelta_.x, ay1 - ay0 + rt.sizeDelta_.y};
  const Vector2 ref{ax0 + (ax1 - ax0) * rt.pivot_.x, ay0 + (ay1 - ay0) * rt.pivot_.y};

  // The Transform and anchoredPosition are two views of one place: code that moved the
  // Transform (a world position, a rise in local units) since the last pass wins.
  Transform& t = rt.transform();
  if (t.localPosition_.x != rt.lastWritten_.x || t.localPosition_.y != rt.lastWritten_.y)
    rt.anchoredPosition_ = {t.localPosition_.x - ref.x, t.localPosition_.y - ref.y};
  const Vector2 local = ref + rt.anchoredPosition_;
  t.localPosition_.x = local.x;
  t.localPosition_.y = local.y;
  rt.lastWritten_ = local;
  rt.reference_ = ref;

  rt.rect_ = {-rt.pivot_.x * size.x, -rt.pivot_.y * size.y, size.x, size.y};
  rt.ox_ = parent.ox + local.x * parent.sx;
  rt.oy_ = parent.oy - local.y * parent.sy;
  rt.sx_ = parent.sx * t.localScale_.x;
  rt.sy_ = parent.sy * t.localScale_.y;
  const float x0 = rt.ox_ + rt.rect_.x * rt.sx_, x1 = rt.ox_ + rt.rect_.xMax() * rt.sx_;
  const float y0 = rt.oy_ - rt.rect_.yMax() * rt.sy_, y1 = rt.oy_ - rt.rect_.y * rt.sy_;
  rt.screenRect_ = {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
  rt.clipRect_ = parent.clip;

  float alpha = parent.alpha;
  bool interactable = parent.interactable, blocks = parent.blocksRaycasts;
  if (parts.group && parts.group->enabled()) {
    alpha *= std::clamp(parts.group->alpha(), 0.0f, 1.0f);
    interactable = interactable && parts.group->interactable();
    blocks = blocks && parts.group->blocksRaycasts();
  }
  const bool buttonOff = parts.button && parts.button->enabled() && (!parts.button->interactable() || !interactable);
  rt.alpha_ = alpha;
  rt.interactable_ = interactable;
  rt.blocksRaycasts_ = blocks;
  rt.dimmed_ = parent.dimmed || buttonOff;
  out.push_back(&rt);

  Parent me{rt.rect_, rt.ox_, rt.oy_, rt.sx_, rt.sy_, parent.clip, alpha, interactable, blocks, rt.dimmed_, &rt};
  if (rt.clipChildren_ || (parts.scroll && parts.scroll->enabled())) me.clip = Intersect(parent.clip, rt.screenRect_);
  rt.childClip_ = me.clip;
  PlaceChildren(rt, me, out);
  rt.subtreeCount_ = static_cast<std::int32_t>(out.size() - first);
}

// The slider's fill spans from its start edge to the value. Under the slider it is placed
// right after, so its anchors are written as part of this pass; a fill elsewhere is marked.
void UILayer::DriveFill(const RectTransform& slider, const Slider& s) {
  RectTransform* f = s.fillRect();
  if (!f || f->IsDestroyed()) return;
  const float v = s.value();
  Vector2 min = f->anchorMin_, max = f->anchorMax_;
  switch (s.direction()) {
    case Slider::Direction::LeftToRight: min.x = 0; max.x = v; break;
    case Slider::Direction::RightToLeft: min.x = 1 - v; max.x = 1; break;
    case Slider::Direction::BottomToTop: min.y = 0; max.y = v; break;
    case Slider::Direction::TopToBottom: min.y = 1 - v; max.y = 1; break;
  }
  if (min == f->anchorMin_ && max == f->anchorMax_) return;
  if (IsUnder(*f, slider)) {
    f->anchorMin_ = min;
    f->anchorMax_ = max;
  } else {
    f->SetAnchors(min, max);
  }
}

void UILayer::PlaceChildren(RectTransform& rt, const Parent& me, std::vector<RectTransform*>& out) {
  const UIElementParts& parts = rt.parts_;
  if (parts.slider && parts.slider->enabled()) DriveFill(rt, *parts.slider);
  if (parts.layout && parts.layout->enabled()) {
    const LayoutGroup& g = *parts.layout;
    const bool vertical = g.axis == LayoutGroup::Axis::Vertical;
    float cursor = vertical ? g.paddingTop : g.paddingLeft;
    bool first = true;
    ForEachUIChild(rt, [&](RectTransform& c) {
      if (!first) cursor += g.spacing;
      first = false;
      if (vertical) {
        const float h = c.sizeDelta_.y;
        c.anchorMin_.y = c.anchorMax_.y = 1;
        c.anchoredPosition_.y = -cursor - (1 - c.pivot_.y) * h;
        if (g.stretchAcross) {
          c.anchorMin_.x = 0;
          c.anchorMax_.x = 1;
          c.sizeDelta_.x = -(g.paddingLeft + g.paddingRight);
          c.anchoredPosition_.x = g.paddingLeft - c.pivot_.x * (g.paddingLeft + g.paddingRight);
        }
        cursor += h;
      } else {
        const float w = c.sizeDelta_.x;
        c.anchorMin_.x = c.anchorMax_.x = 0;
        c.anchoredPosition_.x = cursor + c.pivot_.x * w;
        if (g.stretchAcross) {
          c.anchorMin_.y = 0;
          c.anchorMax_.y = 1;
          c.sizeDelta_.y = -(g.paddingTop + g.paddingBottom);
          c.anchoredPosition_.y = g.paddingBottom - c.pivot_.y * (g.paddingBottom + g.paddingTop);
        }
        cursor += w;
      }
      // The stack places its children: a Transform moved by hand does not override it.
      c.lastWritten_ = {c.transform().localPosition_.x, c.transform().localPosition_.y};
    });
  }
  ForEachUIChild(rt, [&](RectTransform& c) { Place(c, me, out); });
}

void LayoutUI(Engine& engine) {
  std::vector<UILayer*>& layers = Registry();
  const Scene& scene = engine.scene();
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (&layers[i]->scene() == &scene && layers[i]->isActiveAndEnabled()) layers[i]->LayOutChanges();
}

void MarkUILayoutDirty(Engine& engine) {
  const Scene& scene = engine.scene();
  for (UILayer* layer : Registry())
    if (&layer->scene() == &scene) layer->MarkAllDirty();
}

UILayer& CreateUILayer(Scene& scene, std::string name, int sortOrder) {
  GameObject& o = scene.CreateObject(std::move(name));
  o.AddComponent<RectTransform>();
  UILayer& layer = o.AddComponent<UILayer>();
  layer.sortOrder = sortOrder;
  return layer;
}
