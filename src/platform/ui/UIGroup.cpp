// UIGroup setters: the group's element is laid out again when a setting really changes.
#include "platform/ui/UIGroup.h"


void UIGroup::SetAlpha(float alpha) {
  if (alpha == alpha_) return;
  alpha_ = alpha;
  LayoutInputsChanged();
}

void UIGroup::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  LayoutInputsChanged();
}

void UIGroup::SetBlocksRaycasts(bool blocks) {
  if (blocks == blocksRaycasts_) return;
  blocksRaycasts_ = blocks;
  LayoutInputsChanged();
}
