// Polling the watched rectangle once a frame; listeners hear only real changes.
#include "ui/layout/ResizeNotifier.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayer.h"

ResizeNotifier::RectValues ResizeNotifier::CurrentRect() const {
  const RectTransform* rt = ObservedRect ? ObservedRect : RectTransform::Of(gameObject());
  if (rt) {
    // A layer is the screen in its own units, known without a layout pass.
    if (const UILayer* layer = rt->gameObject().GetComponent<UILayer>()) {
      const Screen& s = engine().screen;
      const float k = layer->ScaleFactor(s);
      const float w = static_cast<float>(s.width) / k, h = static_cast<float>(s.height) / k;
      return {-w * 0.5f, -h * 0.5f, w, h};
    }
    if (rt->NeedsLayout()) LayoutUI(engine());
    const LocalRect& r = rt->rect();
    return {r.x, r.y, r.width, r.height};
  }
  const Screen& s = engine().screen;
  return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void ResizeNotifier::Start() { OldRect = CurrentRect(); }

void ResizeNotifier::Update() {
  const RectValues now = CurrentRect();
  if (now == OldRect) return;
  OldRect = now;
  OnResize.Invoke();
}

void ResizeNotifier::RemapReferences(const CloneMap& map) { ObservedRect = map.Map(ObservedRect); }
