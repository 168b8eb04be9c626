// PanelScript: a plain panel with a description and an exit button that removes it.
#pragma once

#include "platform/Component.h"

class Button;
class TextLabel;

class PanelScript : public Behaviour<PanelScript> {
 public:
  Button* ButtonExit = nullptr;
  TextLabel* TextDescription = nullptr;  // the template's text; no code writes it

  void Start() override;
  void Close();
  void RemapReferences(const CloneMap& map) override;
};
