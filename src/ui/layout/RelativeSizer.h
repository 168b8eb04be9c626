// RelativeSizer: fits a world sprite into a share of the reference canvas and puts a
// chosen point of it on a chosen point of the canvas, keeping its proportions; lower, if
// need be, so that it and what is drawn over its head stay below a chosen UI element.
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
  // A UI element the sprite stays below, on a short screen or under a deep notch where
  // the fitted place would reach up into it: `Headroom` of the sprite's fitted height and
  // `HeadroomUnits` of the canvas's units are kept free between its top and the element's
  // lower edge (for what follows the sprite above its head). Followed as it moves.
  GameObject* KeepBelow = nullptr;
  float Headroom = 0;
  float HeadroomUnits = 0;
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
        KeepBelow(other.KeepBelow),
        Headroom(other.Headroom),
        HeadroomUnits(other.HeadroomUnits),
        CurrentBounds(other.CurrentBounds) {}

  void Start() override;
  // Fits again when the element to stay below has moved (a new safe area moves the HUD
  // but not the canvas).
  void Update() override;
  void OnDestroy() override;
  // Also the canvas's resize listener.
  void UpdateSize();

  // The canvas size in world units, as the fit sees it.
  Vector3 CanvasSize() const;

 private:
  Bounds SpriteBounds() const;
  // The lower edge of KeepBelow in world units from the canvas's centre, brought up to
  // date; false without one.
  bool KeepBelowEdge(float& edge) const;
  float keptBelow_ = 0;
  ResizeNotifier* notifier_ = nullptr;
  SubscriptionId resize_ = 0;
};
