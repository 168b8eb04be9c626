// ScrollView: a window onto a larger content element (a direct child) that the pointer
// drags and that glides on after a flick, slowing down by a fixed share per second. It
// moves in unscaled time, so it keeps working while adverts hold the game's time at 0.
// Its own rectangle clips the content for drawing and for presses.
#pragma once

#include "platform/Component.h"
#include "platform/ui/Vector2.h"

class RectTransform;

class ScrollView final : public Behaviour<ScrollView> {
 public:
  enum class MovementType {
    Unrestricted,  // the content goes wherever it is dragged
    Elastic,       // it may be pulled past its ends and springs back
    Clamped,       // it stops at its ends
  };

  RectTransform* content = nullptr;
  bool vertical = true;
  bool horizontal = false;
  MovementType movementType = MovementType::Elastic;
  bool inertia = true;
  // The share of its speed a gliding content keeps after one second.
  float decelerationRate = 0.135f;
  // Seconds in which a pulled content closes about 63 % of its distance back to its end.
  float elasticity = 0.1f;
  // Content units per second; set by a flick, readable and writable.
  Vector2 velocity;

  bool dragging() const { return dragging_; }
  // 1 shows the top of the content, 0 its bottom (and 0 left, 1 right horizontally).
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float t);

  // Driven by the pointer routing: screen pixels, y downwards.
  void BeginDrag(float px, float py);
  void DragTo(float px, float py);
  void EndDrag();

  void LateUpdate() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  struct Bounds {
    Vector2 contentMin, contentMax, viewMin, viewMax;
  };
  bool ReadBounds(Bounds& b) const;
  // How far the content must move to sit inside the view again, per axis.
  Vector2 Overshoot(const Bounds& b) const;
  void Move(Vector2 delta);

  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 lastFramePosition_;
  bool haveLastFrame_ = false;
};
