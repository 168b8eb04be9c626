// ResizeNotifier: tells its listeners, once per change, that the rectangle it watches
// changed position or size (the screen turned, the window was resized).
#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Event.h"

class RectTransform;

using ResizeDelegate = std::function<void()>;

class ResizeNotifier : public Behaviour<ResizeNotifier> {
 public:
  struct RectValues {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const RectValues& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
  };

  Event<> OnResize;
  // Null: the rect transform on this object, and without one the screen itself.
  RectTransform* ObservedRect = nullptr;
  RectValues OldRect;

  SubscriptionId Subscribe(ResizeDelegate listener) { return OnResize.Subscribe(std::move(listener)); }
  void Unsubscribe(SubscriptionId id) { OnResize.Unsubscribe(id); }

  void Start() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

  // The watched rectangle as it is now.
  RectValues CurrentRect() const;
};
