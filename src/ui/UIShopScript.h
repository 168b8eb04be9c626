// UIShopScript: the crystal item shop panel. Fills itself with one item button per
// inventory item the first time it is shown; the buttons then keep themselves current.
#pragma once

#include "platform/Component.h"

class GameObject;

class UIShopScript : public Behaviour<UIShopScript> {
 public:
  GameObject* MainPanel = nullptr;           // parent of the item buttons
  GameObject* ButtonItemTemplate = nullptr;  // carries a UIShopItemScript

  void Start() override;
  void RemapReferences(const CloneMap& map) override;
};
