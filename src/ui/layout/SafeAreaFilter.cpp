// The safe area in anchors of the parent, which is the whole screen, refitted on every
// change of the screen the engine announces.
#include "ui/layout/SafeAreaFilter.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

// Converts the screen's safe area into anchors for this object's rect transform. Awake records the
// laid-out anchors before its first fit and then subscribes, so each announced change runs Apply
// again until OnDestroy. Apply starts from the recorded anchors, not the current ones, so repeated
// fits don't compound.
void SafeAreaFilter::AnchorsFor(const Screen& screen, Vector2& anchorMin, Vector2& anchorMax) {
  const float sw = screen.width > 0 ? static_cast<float>(screen.width) : 1;
  const float sh = screen.height > 0 ? static_cast<float>(screen.height) : 1;
  const Rect& a = screen.safeArea;
  anchorMin = {a.x / sw, (sh - (a.y + a.height)) / sh};
  anchorMax = {(a.x + a.width) / sw, (sh - a.y) / sh};
}

void SafeAreaFilter::Awake() {
  // A clone arrives with the recorded anchors; its current ones may already be fitted, so they
  // aren't read again.
  if (RectTransform* rt = RectTransform::Of(gameObject()); rt && !hasDesign_) {
    designMin_ = rt->anchorMin();
    designMax_ = rt->anchorMax();
    hasDesign_ = true;
  }
  Apply();
  heard_ = &engine();
  screenChanged_ = heard_->OnScreenChanged.Subscribe([this] { Apply(); });
}

void SafeAreaFilter::OnDestroy() {
  if (heard_) heard_->OnScreenChanged.Unsubscribe(screenChanged_);
  heard_ = nullptr;
}

void SafeAreaFilter::Apply() {
  RectTransform* rt = RectTransform::Of(gameObject());
  if (!rt || !hasDesign_) return;
  Vector2 safeMin, safeMax;
  AnchorsFor(engine().screen, safeMin, safeMax);
  if (fit == Fit::Stretch) {
    rt->SetAnchors(safeMin, safeMax);
    return;
  }
  const Vector2 span{safeMax.x - safeMin.x, safeMax.y - safeMin.y};
  // A design anchor of 0.1 in a safe span from 0.05 to 0.95 lands at 0.05 + 0.1 * 0.9 = 0.14.
  rt->SetAnchors({safeMin.x + designMin_.x * span.x, safeMin.y + designMin_.y * span.y},
                 {safeMin.x + designMax_.x * span.x, safeMin.y + designMax_.y * span.y});
}
