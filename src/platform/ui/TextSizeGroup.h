// TextSizeGroup: labels that stand side by side (the captions of one bar of buttons, the
// two buttons of a row) are shown at one size: each is laid out for its own box, and all
// are capped at the smallest size any of them needs, so a long word shrinks its
// neighbours with it instead of standing tiny among them.
#pragma once

#include <vector>

#include "platform/Component.h"

class TextLabel;

class TextSizeGroup final : public Behaviour<TextSizeGroup> {
 public:
  std::vector<TextLabel*> labels;

  // Caps every label at the smallest size any shown one fits its box at, for the player's
  // text size. The draw list calls it on the group's element, before the labels below it
  // are laid out, so the sizes come from the measurer that draws them.
  void Apply(float textScale);
  void RemapReferences(const CloneMap& map) override;
};
