// The UI test before a world press counts.
#include "ui/layout/MeshButton.h"

#include "platform/Engine.h"
#include "platform/ui/UIInput.h"

// Passes a press on to onClick only while the button is interactable and a raycast at the pointer
// hits no UI.
void MeshButton::Awake() {
  eventData_ = {};
  results_.clear();
}

bool MeshButton::IsPointerOverUI() {
  Engine& e = engine();
  eventData_.x = e.pointer.x;
  eventData_.y = e.pointer.y;
  // Emptied so hits from an earlier press cannot count.
  results_.clear();
  UIRaycast(e, eventData_.x, eventData_.y, results_);
  return !results_.empty();
}

void MeshButton::OnMouseDown() {
  if (interactable && !IsPointerOverUI()) onClick.Invoke();
}
