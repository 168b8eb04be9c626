// Scroll view motion: drags follow the pointer, flicks decay exponentially, and an
// overshoot springs back; every step is exact for its frame length, so the motion does
// not depend on the frame rate.
#include "platform/ui/ScrollView.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {

// How far the content, spanning [cmin, cmax], must move to sit in the view [vmin, vmax].
// A content smaller than the view rests at the view's start: the top, or the left edge.
float Correction(float cmin, float cmax, float vmin, float vmax, bool startAtMax) {
  if (cmax - cmin <= vmax - vmin) return startAtMax ? vmax - cmax : vmin - cmin;
  if (cmax < vmax) return vmax - cmax;
  if (cmin > vmin) return vmin - cmin;
  return 0;
}

// A pull past the end shows less the further it goes, never more than the view's size.
float Rubber(float overshoot, float viewSize) {
  if (viewSize <= 0) return 0;
  return overshoot / (1 + std::fabs(overshoot) / viewSize);
}

}  // namespace

bool ScrollView::ReadBounds(Bounds& b) const {
  const RectTransform* view = RectTransform::Of(gameObject());
  if (!content || !view || content->IsDestroyed()) return false;
  const Vector2 p = content->positionInParent();
  const Vector3& s = content->transform().localScale();
  const LocalRect& c = content->rect();
  b.contentMin = {p.x + c.x * s.x, p.y + c.y * s.y};
  b.contentMax = {p.x + c.xMax() * s.x, p.y + c.yMax() * s.y};
  b.viewMin = {view->rect().x, view->rect().y};
  b.viewMax = {view->rect().xMax(), view->rect().yMax()};
  return true;
}

Vector2 ScrollView::Overshoot(const Bounds& b) const {
  Vector2 o;
  if (horizontal) o.x = Correction(b.contentMin.x, b.contentMax.x, b.viewMin.x, b.viewMax.x, false);
  if (vertical) o.y = Correction(b.contentMin.y, b.contentMax.y, b.viewMin.y, b.viewMax.y, true);
  return o;
}

void ScrollView::Move(Vector2 delta) {
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  content->SetAnchoredPosition(content->anchoredPosition() + delta);
}

void ScrollView::BeginDrag(float px, float py) {
  if (!content) return;
  dragging_ = true;
  pointerStart_ = {px, py};
  contentStart_ = content->anchoredPosition();
  lastFramePosition_ = contentStart_;
  haveLastFrame_ = true;
  velocity = {};
}

void ScrollView::DragTo(float px, float py) {
  const RectTransform* view = RectTransform::Of(gameObject());
  if (!dragging_ || !content || !view) return;
  const Vector2 k = view->pixelsPerUnit();
  Vector2 target = contentStart_;
  if (horizontal && k.x != 0) target.x += (px - pointerStart_.x) / k.x;
  if (vertical && k.y != 0) target.y -= (py - pointerStart_.y) / k.y;  // screen y runs downwards
  content->SetAnchoredPosition(target);
  Bounds b;
  if (movementType == MovementType::Unrestricted || !ReadBounds(b)) return;
  const Vector2 o = Overshoot(b);
  if (movementType == MovementType::Clamped) {
    Move(o);
  } else {
    const float w = b.viewMax.x - b.viewMin.x, h = b.viewMax.y - b.viewMin.y;
    Move({o.x - Rubber(o.x, w), o.y - Rubber(o.y, h)});
  }
}

void ScrollView::EndDrag() {
  if (!dragging_) return;
  dragging_ = false;
  // The movement of the frame the release came in still counts towards the flick.
  const float dt = engine().time.unscaledDeltaTime;
  if (content && haveLastFrame_ && dt > 0) {
    const Vector2 now = content->anchoredPosition();
    const Vector2 inst = (now - lastFramePosition_) * (1 / dt);
    const float k = 1 - std::exp(-dt / 0.1f);
    velocity = velocity + (inst - velocity) * k;
  }
  haveLastFrame_ = false;
  if (!inertia) velocity = {};
  if (!horizontal) velocity.x = 0;
  if (!vertical) velocity.y = 0;
}

void ScrollView::LateUpdate() {
  const float dt = engine().time.unscaledDeltaTime;
  Bounds b;
  if (dt <= 0 || !ReadBounds(b)) return;

  if (dragging_) {
    // The flick speed follows the drag, smoothed over about a tenth of a second.
    const Vector2 now = content->anchoredPosition();
    if (haveLastFrame_) {
      const Vector2 inst = (now - lastFramePosition_) * (1 / dt);
      const float k = 1 - std::exp(-dt / 0.1f);
      velocity = velocity + (inst - velocity) * k;
    }
    lastFramePosition_ = now;
    haveLastFrame_ = true;
    return;
  }

  const Vector2 o = movementType == MovementType::Unrestricted ? Vector2{} : Overshoot(b);
  const float keep = decelerationRate <= 0 ? 0 : std::pow(decelerationRate, dt);
  Vector2 delta;
  auto axis = [&](bool on, float overshoot, float& v, float& d) {
    if (!on) {
      v = 0;
      return;
    }
    if (overshoot != 0 && movementType == MovementType::Elastic) {
      v = 0;
      const float back = elasticity > 0 ? overshoot * (1 - std::exp(-dt / elasticity)) : overshoot;
      d = std::fabs(overshoot - back) < 0.5f ? overshoot : back;
      return;
    }
    if (overshoot != 0 && movementType == MovementType::Clamped) {
      v = 0;
      d = overshoot;
      return;
    }
    if (!inertia || v == 0) return;
    // Speed v·r^t travels v·(r^dt − 1)/ln r in dt.
    if (keep <= 0) {
      v = 0;
    } else if (decelerationRate >= 1) {
      d = v * dt;
    } else {
      d = v * (keep - 1) / std::log(decelerationRate);
      v *= keep;
    }
    if (std::fabs(v) < 1) v = 0;
  };
  axis(horizontal, o.x, velocity.x, delta.x);
  axis(vertical, o.y, velocity.y, delta.y);
  if (delta.x == 0 && delta.y == 0) return;
  Move(delta);

  // A glide that reaches an end stops there when clamped, or runs on past it to spring
  // back when elastic.
  if (movementType == MovementType::Clamped && ReadBounds(b)) {
    const Vector2 after = Overshoot(b);
    if (after.x != 0) velocity.x = 0;
    if (after.y != 0) velocity.y = 0;
    Move(after);
  }
}

void ScrollView::OnDisable() {
  dragging_ = false;
  haveLastFrame_ = false;
  velocity = {};
}

float ScrollView::verticalNormalizedPosition() const {
  Bounds b;
  if (!ReadBounds(b)) return 1;
  const float range = (b.contentMax.y - b.contentMin.y) - (b.viewMax.y - b.viewMin.y);
  if (range <= 0) return 1;
  return 1 - (b.contentMax.y - b.viewMax.y) / range;
}

void ScrollView::SetVerticalNormalizedPosition(float t) {
  Bounds b;
  if (!ReadBounds(b)) return;
  const float range = (b.contentMax.y - b.contentMin.y) - (b.viewMax.y - b.viewMin.y);
  if (range <= 0) return;
  Vector2 at = content->anchoredPosition();
  at.y += b.viewMax.y + (1 - t) * range - b.contentMax.y;
  content->SetAnchoredPosition(at);
  velocity.y = 0;
}

void ScrollView::RemapReferences(const CloneMap& map) { content = map.Map(content); }
