// UIGroup: settings an element passes down to everything under it: an opacity multiplied
// into its descendants when drawn, and whether they may be pressed or hit at all.
#pragma once

#include "platform/Component.h"

class UIGroup final : public Behaviour<UIGroup> {
 public:
  float alpha = 1;             // 0..1, multiplied down the tree
  bool interactable = true;    // false: buttons below are disabled and drawn dimmed
  bool blocksRaycasts = true;  // false: nothing below takes pointer presses
};
