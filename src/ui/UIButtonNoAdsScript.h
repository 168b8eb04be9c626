// UIButtonNoAdsScript: keeps the no-ads purchase button in step with ownership: once the
// player owns no-ads the button is disabled and covered. The purchase itself is wired by
// the scene.
#pragma once

#include "platform/Component.h"

class Button;
class GameObject;
class TextLabel;

class UIButtonNoAdsScript : public Behaviour<UIButtonNoAdsScript> {
 public:
  TextLabel* text = nullptr;  // shown once no-ads is owned
  GameObject* PanelDisable = nullptr;
  Button* Btn = nullptr;

  void Update() override;
  void RemapReferences(const CloneMap& map) override;
};
