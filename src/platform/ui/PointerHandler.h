// PointerHandler: pointer callbacks for any UI element (an image held down, a panel that
// reacts to a press). Down and up pair up on the element pressed; enter and exit follow
// the pointer over it; click is a press and release on it without a drag in between.
// With several fingers, down comes with the first that presses it and up with the last
// that lets it go, enter with the first over it and exit with the last to leave.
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

  bool isPressed() const { return presses_ > 0; }
  bool isPointerInside() const { return inside_ > 0; }

 private:
  friend class UIInput;
  int presses_ = 0;  // the pointers holding it
  int inside_ = 0;   // the pointers over it
};
