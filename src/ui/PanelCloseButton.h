// PanelCloseButton: the cross in a panel's corner. It presses the panel's own cancel
// button when the panel has one (a stat's panel, the gift, the rating), so closing there
// means what cancelling means; otherwise it closes the open navigation widget.
#pragma once

#include "platform/Component.h"

class Button;

class PanelCloseButton : public Behaviour<PanelCloseButton> {
 public:
  Button* Cancel = nullptr;

  void Start() override;
  void Close();
  void RemapReferences(const CloneMap& map) override;
};
