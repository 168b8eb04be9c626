// Button: a UI element that calls its click listeners, in subscription order, when it is
// pressed and released while interactable. A button that is not interactable (itself or
// through a UIGroup above it) ignores presses and is drawn dimmed.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

class Button : public Behaviour<Button> {
 public:
  Button() = default;
  // A clone starts unpressed, with no listeners.
  Button(const Button& other) : Behaviour<Button>(other), interactable_(other.interactable_) {}

  Event<> onClick;
  // Whether presses count; a button that is not is drawn dimmed (a change marks its
  // element for the next layout pass).
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);

  // What a completed press does; ignored while not interactable.
  void Click() {
    if (IsInteractable()) onClick.Invoke();
  }

  // Enabled, active, interactable and not under a non-interactable group.
  bool IsInteractable() const;
  bool dimmed() const { return !IsInteractable(); }
  // Held down by a pointer (of any finger) that has not been released or dragged away yet.
  bool pressed() const { return presses_ > 0; }

 private:
  friend class UIInput;
  bool interactable_ = true;
  int presses_ = 0;  // the pointers holding it
};
