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

  // After every update, so the texts the frame wrote are measured.
  void LateUpdate() override;
  void RemapReferences(const CloneMap& map) override;
};
