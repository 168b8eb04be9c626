// Button: a UI element that calls its click listeners, in subscription order, when it is
// pressed and released while interactable.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

class Button : public Behaviour<Button> {
 public:
  Event<> onClick;
  bool interactable = true;

  // What a completed press does; ignored while not interactable.
  void Click() {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
  }
};
