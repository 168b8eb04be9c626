// UISettingsScript: the settings panel: sound on and off for every source in the scene,
// and a music button that has no action yet.
#pragma once

#include "platform/Component.h"

class Button;

class UISettingsScript : public Behaviour<UISettingsScript> {
 public:
  Button* Sound = nullptr;
  Button* Music = nullptr;

  void Start() override;
  void PressSound();
  void PressMusic();
  void RemapReferences(const CloneMap& map) override;
};
