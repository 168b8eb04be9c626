// The safe area in anchors of the parent, which is the whole screen.
#include "ui/layout/SafeAreaFilter.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

void SafeAreaFilter::AnchorsFor(const Screen& screen, Vector2& anchorMin, Vector2& anchorMax) {
  const float sw = screen.width > 0 ? static_cast<float>(screen.width) : 1;
  const float sh = screen.height > 0 ? static_cast<float>(screen.height) : 1;
  const Rect& a = screen.safeArea;
  anchorMin = {a.x / sw, (sh - (a.y + a.height)) / sh};
  anchorMax = {(a.x + a.width) / sw, (sh - a.y) / sh};
}

void SafeAreaFilter::Awake() {
  RectTransform* rt = RectTransform::Of(gameObject());
  if (!rt) return;
  AnchorsFor(engine().screen, rt->anchorMin, rt->anchorMax);
}
