// Fitting a sprite to the reference canvas: scale to the smaller of the two allowed
// shares, then place its anchor point on the target point of the canvas.
#include "ui/layout/RelativeSizer.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayer.h"
#include "ui/layout/ResizeNotifier.h"

void RelativeSizer::Start() {
  if (CanvasRef)
    if (ResizeNotifier* notifier = CanvasRef->GetComponent<ResizeNotifier>()) {
      notifier_ = notifier;
      resize_ = notifier->Subscribe([this] { UpdateSize(); });
    }
  UpdateSize();
}

void RelativeSizer::OnDestroy() {
  if (notifier_ && !notifier_->IsDestroyed()) notifier_->Unsubscribe(resize_);
  notifier_ = nullptr;
}

Vector3 RelativeSizer::CanvasSize() const {
  const Screen& screen = engine().screen;
  Vector3 scale{1, 1, 1};
  if (CanvasRef) {
    scale = CanvasRef->transform().localScale();
    // A UI canvas: its rectangle in its own units, scaled into the world, as the last
    // layout left it. Only a canvas changed since (a resize is heard before the frame's
    // pass) has the layout brought up to date first.
    if (const RectTransform* rt = RectTransform::Of(*CanvasRef)) {
      if (rt->NeedsLayout()) LayoutUI(engine());
      scale = CanvasRef->transform().localScale();
      return {rt->rect().width * scale.x, rt->rect().height * scale.y, 0};
    }
  } else if (Camera* camera = engine().mainCamera()) {
    const float k = camera->WorldPerPixel(screen);
    scale = {k, k, 1};
  }
  return {static_cast<float>(screen.width) * scale.x, static_cast<float>(screen.height) * scale.y, 0};
}

RelativeSizer::Bounds RelativeSizer::SpriteBounds() const {
  const SpriteRenderer* sprite = gameObject().GetComponent<SpriteRenderer>();
  if (!sprite) sprite = gameObject().GetComponentInChildren<SpriteRenderer>(true);
  if (!sprite) return {transform().position(), {}};
  const Transform& t = sprite->transform();
  const Vector3 s = t.lossyScale();
  const float hw = std::fabs(sprite->size.x * s.x) * 0.5f;
  const float hh = std::fabs(sprite->size.y * s.y) * 0.5f;
  // A rotated sprite's box is the box around its turned corners.
  const float r = t.worldRotationZ() * 3.14159265358979f / 180.0f;
  const float c = std::fabs(std::cos(r)), sn = std::fabs(std::sin(r));
  return {t.position(), {hw * c + hh * sn, hw * sn + hh * c, 0}};
}

void RelativeSizer::UpdateSize() {
  Transform& t = transform();
  t.SetLocalScale(Vector3::One());
  const Vector3 canvas = CanvasSize();
  const float W = canvas.x, H = canvas.y;
  const Vector3 unit = SpriteBounds().size();
  const float w = unit.x / t.localScale().x;
  const float h = unit.y / t.localScale().y;
  // A sprite without area cannot be fitted; it keeps the unit scale.
  if (w > 0 && h > 0) {
    const float k = std::min(W * RelWidth / w, H * RelHeight / h);
    t.SetLocalScale({k, k, 1});
  }
  const Vector3 fitted = SpriteBounds().size();
  t.SetLocalPosition({W * RelPosition.x - W / 2 + (0.5f - AnchorPoint.x) * fitted.x,
                      H * RelPosition.y - H / 2 + (0.5f - AnchorPoint.y) * fitted.y, 0});
  CurrentBounds = SpriteBounds();
  float edge = 0;
  if (!KeepBelowEdge(edge)) return;
  keptBelow_ = edge;
  // The canvas's units in the world: its height in world units over its height in units.
  const RectTransform* canvasRt = CanvasRef ? RectTransform::Of(*CanvasRef) : nullptr;
  const float canvasUnits = canvasRt ? canvasRt->rect().height : static_cast<float>(engine().screen.height);
  const float unitsToWorld = canvasUnits > 0 ? H / canvasUnits : 0;
  const float limit = edge - Headroom * CurrentBounds.size().y - HeadroomUnits * unitsToWorld;
  const float top = CurrentBounds.center.y + CurrentBounds.extents.y;
  if (top > limit) {
    const Vector3 at = t.localPosition();
    const float parentScale = t.parent() ? t.parent()->lossyScale().y : 1.0f;
    t.SetLocalPosition({at.x, at.y - (top - limit) / parentScale, at.z});
    CurrentBounds = SpriteBounds();
  }
}

bool RelativeSizer::KeepBelowEdge(float& edge) const {
  const RectTransform* rt = KeepBelow ? RectTransform::Of(*KeepBelow) : nullptr;
  if (!rt || !KeepBelow->activeInHierarchy()) return false;
  if (rt->NeedsLayout()) LayoutUI(engine());
  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  // From the canvas's centre, as the fit places the sprite: a shaking camera, which the
  // layers follow, moves no edge.
  edge = std::min(corners[0].y, corners[3].y) - (CanvasRef ? CanvasRef->transform().position().y : 0.0f);
  return true;
}

void RelativeSizer::Update() {
  float edge = 0;
  if (KeepBelowEdge(edge) && edge != keptBelow_) UpdateSize();
}
