// UISettingsScript: the settings panel: sound on and off for every source in the scene,
// music on and off, each button's caption saying which it is now, and the version of the
// running build.
#pragma once

#include "platform/Component.h"

class Button;
class TextLabel;

class UISettingsScript : public Behaviour<UISettingsScript> {
 public:
  Button* Sound = nullptr;
  Button* Music = nullptr;
  // Shows the application's version when the front end that started the game gave one;
  // a player reporting a fault reads it from here.
  TextLabel* TextVersion = nullptr;

  void Start() override;
  void Update() override;
  void PressSound();
  void PressMusic();
  void RemapReferences(const CloneMap& map) override;
};
