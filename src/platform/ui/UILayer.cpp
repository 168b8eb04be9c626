// The layout pass: from the screen down the element tree, each rectangle from its
// parent's, with opacity, clipping and interactability passed down on the way. It runs
// every time a reader asks, so it is plain arithmetic and allocates nothing once warm.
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

// The children a layout pass places: active, live, carrying a rect transform.
template <class F>
void ForEachUIChild(const RectTransform& rt, F&& f) {
  for (Transform* child : rt.transform().children()) {
    GameObject& go = child->gameObject();
    if (!go.activeSelf() || go.isTemplate() || go.IsDestroyed()) continue;
    if (RectTransform* c = RectTransform::Of(go)) f(*c);
  }
}

void DriveFill(const Slider& slider) {
  RectTransform* f = slider.fillRect;
  if (!f || f->IsDestroyed()) return;
  const float v = slider.value();
  switch (slider.direction) {
    case Slider::Direction::LeftToRight: f->anchorMin.x = 0; f->anchorMax.x = v; break;
    case Slider::Direction::RightToLeft: f->anchorMin.x = 1 - v; f->anchorMax.x = 1; break;
    case Slider::Direction::BottomToTop: f->anchorMin.y = 0; f->anchorMax.y = v; break;
    case Slider::Direction::TopToBottom: f->anchorMin.y = 1 - v; f->anchorMax.y = 1; break;
  }
}

// A stack that fits its content: its size along the stack from its children's sizes.
void FitToContent(RectTransform& rt, const LayoutGroup& g, const LocalRect& parent) {
  const bool vertical = g.axis == LayoutGroup::Axis::Vertical;
  float total = vertical ? g.paddingTop + g.paddingBottom : g.paddingLeft + g.paddingRight;
  int count = 0;
  ForEachUIChild(rt, [&](RectTransform& c) {
    total += vertical ? c.sizeDelta.y : c.sizeDelta.x;
    ++count;
  });
  if (count > 1) total += g.spacing * static_cast<float>(count - 1);
  if (vertical)
    rt.sizeDelta.y = total - parent.height * (rt.anchorMax.y - rt.anchorMin.y);
  else
    rt.sizeDelta.x = total - parent.width * (rt.anchorMax.x - rt.anchorMin.x);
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
  order_ = ++gLastOrder;
  Registry().push_back(this);
}

void UILayer::OnDisable() { Unregister(); }

void UILayer::Unregister() {
  if (!registered_) return;
  registered_ = false;
  std::erase(Registry(), this);
  elements_.clear();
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

void UILayer::Layout() {
  elements_.clear();
  RectTransform* own = RectTransform::Of(gameObject());
  if (!own) return;
  Engine& e = engine();
  const Screen& screen = e.screen;
  const float sw = screen.width > 0 ? static_cast<float>(screen.width) : 1;
  const float sh = screen.height > 0 ? static_cast<float>(screen.height) : 1;
  scale_ = ScaleFactor(screen);
  size_ = {sw / scale_, sh / scale_};

  // The layer's own rectangle is the screen, pivot in the middle.
  own->RefreshParts();
  own->pivot = {0.5f, 0.5f};
  own->sizeDelta = size_;
  own->anchoredPosition = {};
  own->reference_ = {};
  own->rect_ = {-size_.x * 0.5f, -size_.y * 0.5f, size_.x, size_.y};
  own->ox_ = sw * 0.5f;
  own->oy_ = sh * 0.5f;
  own->sx_ = own->sy_ = scale_;
  own->screenRect_ = {0, 0, sw, sh};
  own->clipRect_ = own->screenRect_;
  own->layer_ = this;
  own->parentRect_ = nullptr;
  const UIGroup* g = own->parts_.group && own->parts_.group->enabled() ? own->parts_.group : nullptr;
  own->alpha_ = g ? std::clamp(g->alpha, 0.0f, 1.0f) : 1;
  own->interactable_ = !g || g->interactable;
  own->blocksRaycasts_ = !g || g->blocksRaycasts;
  own->dimmed_ = false;
  elements_.push_back(own);

  // In the world, one layer unit is as long as scale_ pixels seen through the camera.
  Camera* cam = worldCamera && !worldCamera->IsDestroyed() ? worldCamera : e.mainCamera();
  Vector3 center{sw * 0.5f, sh * 0.5f, 0};
  float worldPerPixel = 1;
  if (cam) {
    center = cam->ScreenToWorldPoint(screen, sw * 0.5f, sh * 0.5f);
    worldPerPixel = cam->WorldPerPixel(screen);
  }
  Transform& t = transform();
  center.z = t.position().z;
  t.SetPosition(center);
  const Vector3 ps = t.parent() ? t.parent()->lossyScale() : Vector3::One();
  const float k = worldPerPixel * scale_;
  t.localScale = {ps.x != 0 ? k / ps.x : k, ps.y != 0 ? k / ps.y : k, t.localScale.z};
  own->lastWritten_ = {t.localPosition.x, t.localPosition.y};

  const Parent me{own->rect_, own->ox_, own->oy_, own->sx_, own->sy_, own->clipRect_,
                  own->alpha_, own->interactable_, own->blocksRaycasts_, false, own};
  PlaceChildren(*own, me);
}

void UILayer::Place(RectTransform& rt, const Parent& parent) {
  rt.RefreshParts();
  if (rt.parts_.layer) return;  // a nested layer lays itself out
  const UIElementParts& parts = rt.parts_;
  rt.layer_ = this;
  rt.parentRect_ = parent.rt;

  if (parts.layout && parts.layout->enabled() && parts.layout->fitContent) FitToContent(rt, *parts.layout, parent.rect);

  const LocalRect& pr = parent.rect;
  const float ax0 = pr.x + rt.anchorMin.x * pr.width, ax1 = pr.x + rt.anchorMax.x * pr.width;
  const float ay0 = pr.y + rt.anchorMin.y * pr.height, ay1 = pr.y + rt.anchorMax.y * pr.height;
  const Vector2 size{ax1 - ax0 + rt.sizeDelta.x, ay1 - ay0 + rt.sizeDelta.y};
  const Vector2 ref{ax0 + (ax1 - ax0) * rt.pivot.x, ay0 + (ay1 - ay0) * rt.pivot.y};

  // The Transform and anchoredPosition are two views of one place: code that moved the
  // Transform (a world position, a rise in local units) since the last pass wins.
  Transform& t = rt.transform();
  if (t.localPosition.x != rt.lastWritten_.x || t.localPosition.y != rt.lastWritten_.y)
    rt.anchoredPosition = {t.localPosition.x - ref.x, t.localPosition.y - ref.y};
  const Vector2 local = ref + rt.anchoredPosition;
  t.localPosition.x = local.x;
  t.localPosition.y = local.y;
  rt.lastWritten_ = local;
  rt.reference_ = ref;

  rt.rect_ = {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
  rt.ox_ = parent.ox + local.x * parent.sx;
  rt.oy_ = parent.oy - local.y * parent.sy;
  rt.sx_ = parent.sx * t.localScale.x;
  rt.sy_ = parent.sy * t.localScale.y;
  const float x0 = rt.ox_ + rt.rect_.x * rt.sx_, x1 = rt.ox_ + rt.rect_.xMax() * rt.sx_;
  const float y0 = rt.oy_ - rt.rect_.yMax() * rt.sy_, y1 = rt.oy_ - rt.rect_.y * rt.sy_;
  rt.screenRect_ = {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
  rt.clipRect_ = parent.clip;

  float alpha = parent.alpha;
  bool interactable = parent.interactable, blocks = parent.blocksRaycasts;
  if (parts.group && parts.group->enabled()) {
    alpha *= std::clamp(parts.group->alpha, 0.0f, 1.0f);
    interactable = interactable && parts.group->interactable;
    blocks = blocks && parts.group->blocksRaycasts;
  }
  const bool buttonOff = parts.button && parts.button->enabled() && (!parts.button->interactable || !interactable);
  rt.alpha_ = alpha;
  rt.interactable_ = interactable;
  rt.blocksRaycasts_ = blocks;
  rt.dimmed_ = parent.dimmed || buttonOff;
  elements_.push_back(&rt);

  Parent me{rt.rect_, rt.ox_, rt.oy_, rt.sx_, rt.sy_, parent.clip, alpha, interactable, blocks, rt.dimmed_, &rt};
  if (rt.clipChildren || (parts.scroll && parts.scroll->enabled())) me.clip = Intersect(parent.clip, rt.screenRect_);
  PlaceChildren(rt, me);
}

void UILayer::PlaceChildren(RectTransform& rt, const Parent& me) {
  const UIElementParts& parts = rt.parts_;
  if (parts.slider && parts.slider->enabled()) DriveFill(*parts.slider);
  if (parts.layout && parts.layout->enabled()) {
    const LayoutGroup& g = *parts.layout;
    const bool vertical = g.axis == LayoutGroup::Axis::Vertical;
    float cursor = vertical ? g.paddingTop : g.paddingLeft;
    bool first = true;
    ForEachUIChild(rt, [&](RectTransform& c) {
      if (!first) cursor += g.spacing;
      first = false;
      if (vertical) {
        const float h = c.sizeDelta.y;
        c.anchorMin.y = c.anchorMax.y = 1;
        c.anchoredPosition.y = -cursor - (1 - c.pivot.y) * h;
        if (g.stretchAcross) {
          c.anchorMin.x = 0;
          c.anchorMax.x = 1;
          c.sizeDelta.x = -(g.paddingLeft + g.paddingRight);
          c.anchoredPosition.x = g.paddingLeft - c.pivot.x * (g.paddingLeft + g.paddingRight);
        }
        cursor += h;
      } else {
        const float w = c.sizeDelta.x;
        c.anchorMin.x = c.anchorMax.x = 0;
        c.anchoredPosition.x = cursor + c.pivot.x * w;
        if (g.stretchAcross) {
          c.anchorMin.y = 0;
          c.anchorMax.y = 1;
          c.sizeDelta.y = -(g.paddingTop + g.paddingBottom);
          c.anchoredPosition.y = g.paddingBottom - c.pivot.y * (g.paddingBottom + g.paddingTop);
        }
        cursor += w;
      }
      // The stack places its children: a Transform moved by hand does not override it.
      c.lastWritten_ = {c.transform().localPosition.x, c.transform().localPosition.y};
    });
  }
  ForEachUIChild(rt, [&](RectTransform& c) { Place(c, me); });
}

void LayoutUI(Engine& engine) {
  std::vector<UILayer*>& layers = Registry();
  const Scene& scene = engine.scene();
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (&layers[i]->scene() == &scene && layers[i]->isActiveAndEnabled()) layers[i]->Layout();
}

UILayer& CreateUILayer(Scene& scene, std::string name, int sortOrder) {
  GameObject& o = scene.CreateObject(std::move(name));
  o.AddComponent<RectTransform>();
  UILayer& layer = o.AddComponent<UILayer>();
  layer.sortOrder = sortOrder;
  return layer;
}
