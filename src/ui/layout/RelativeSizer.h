// RelativeSizer: fits a world sprite into a share of the reference canvas and puts a
// chosen point of it on a chosen point of the canvas, keeping its proportions.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Vector3.h"

class GameObject;
class ResizeNotifier;

class RelativeSizer : public Behaviour<RelativeSizer> {
 public:
  // Axis-aligned world bounds, as centre and half sizes.
  struct Bounds {
    Vector3 center;
    Vector3 extents;
    Vector3 size() const { return extents * 2; }
  };
  struct Vector2 {
    float x = 0, y = 0;
  };

  // The reference canvas: the screen's pixel rectangle, scaled by this object's local
  // scale into world units. Without it, the main camera's world units per pixel serve.
  GameObject* CanvasRef = nullptr;
  float RelWidth = 1;
  float RelHeight = 1;
  Vector2 RelPosition{0.5f, 0.5f};
  Vector2 AnchorPoint{0.5f, 0.5f};
  Bounds CurrentBounds;

  RelativeSizer() = default;
  // A clone fits itself again and listens to its own canvas.
  RelativeSizer(const RelativeSizer& other)
      : Behaviour<RelativeSizer>(other),
        CanvasRef(other.CanvasRef),
        RelWidth(other.RelWidth),
        RelHeight(other.RelHeight),
        RelPosition(other.RelPosition),
        AnchorPoint(other.AnchorPoint),
        CurrentBounds(other.CurrentBounds) {}

  void Start() override;
  void OnDestroy() override;
  // Also the canvas's resize listener.
  void UpdateSize();

  // The canvas size in world units, as the fit sees it.
  Vector3 CanvasSize() const;

 private:
  Bounds SpriteBounds() const;
  ResizeNotifier* notifier_ = nullptr;
  SubscriptionId resize_ = 0;
};
