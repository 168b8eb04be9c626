// UIGroup: settings an element passes down to everything under it: an opacity multiplied
// into its descendants when drawn, and whether they may be pressed or hit at all. A
// change marks the element for the next layout pass, which passes it down.
#pragma once

#include "platform/Component.h"

class UIGroup final : public Behaviour<UIGroup> {
 public:
  float alpha() const { return alpha_; }                // 0..1, multiplied down the tree
  bool interactable() const { return interactable_; }  // false: buttons below are disabled and drawn dimmed
  bool blocksRaycasts() const { return blocksRaycasts_; }  // false: nothing below takes pointer presses
  void SetAlpha(float alpha);
  void SetInteractable(bool interactable);
  void SetBlocksRaycasts(bool blocks);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};
