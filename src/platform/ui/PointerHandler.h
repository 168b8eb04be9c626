// PointerHandler: pointer callbacks for any UI element (an image held down, a panel that
// reacts to a press). Down and up pair up on the element pressed; enter and exit follow
// the pointer over it; click is a press and release on it without a drag in between.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

class PointerHandler final : public Behaviour<PointerHandler> {
 public:
  PointerHandler() = default;
  // A clone starts unpressed, with no subscribers.
  PointerHandler(const PointerHandler& other) : Behaviour<PointerHandler>(other) {}

  Event<> onPointerDown;
  Event<> onPointerUp;
  Event<> onPointerEnter;
  Event<> onPointerExit;
  Event<> onPointerClick;

  bool isPressed() const { return pressed_; }
  bool isPointerInside() const { return inside_; }

 private:
  friend class UIInput;
  bool pressed_ = false;
  bool inside_ = false;
};
