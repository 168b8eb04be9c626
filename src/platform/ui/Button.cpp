// Button state that depends on the element's place in the UI tree.
#include "platform/ui/Button.h"

#include <typeinfo>

#include "platform/GameObject.h"
#include "platform/ui/UIGroup.h"

void Button::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  LayoutInputsChanged();
}

bool Button::IsInteractable() const {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  // Asked live rather than from the last layout pass, so code that switches a group off
  // and presses in the same frame sees the switch.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (const auto& owned : t->gameObject().components()) {
      const Component& c = *owned;
      if (typeid(c) == typeid(UIGroup) && c.enabled() && !c.IsDestroyed() && !static_cast<const UIGroup&>(c).interactable())
        return false;
    }
  return true;
}
