// MeshButton: a button made of a world object. A tap on its collider presses it, unless
// the tap lands on the UI in front of it or the button is switched off.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Input.h"

class RectTransform;

class MeshButton : public Behaviour<MeshButton> {
 public:
  MeshButton() = default;
  MeshButton(const MeshButton& other) : Behaviour<MeshButton>(other), interactable(other.interactable) {}

  bool interactable = true;
  Event<> onClick;

  void Awake() override;
  void OnMouseDown() override;
  // Whether any UI element takes presses where the pointer is.
  bool IsPointerOverUI();

 private:
  PointerEvent eventData_;
  std::vector<RectTransform*> results_;
};
