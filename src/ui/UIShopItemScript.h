// UIShopItemScript: one button of the crystal shop. Shows an inventory item's name, price
// and description, keeps the button's state and the item's badges current, and buys the
// item after the player confirms.
#pragma once

#include "platform/Component.h"

class Button;
class GameObject;
class IBuyable;
class TextLabel;

class UIShopItemScript : public Behaviour<UIShopItemScript> {
 public:
  Button* Btn = nullptr;
  IBuyable* Item = nullptr;
  TextLabel* TextName = nullptr;
  TextLabel* TextPrice = nullptr;
  TextLabel* TextDescription = nullptr;
  TextLabel* TextCount = nullptr;
  GameObject* PanelCount = nullptr;
  GameObject* MoneyImage = nullptr;
  GameObject* AdsCoinImage = nullptr;

  void SetItem(IBuyable* NewItem);
  void UpdateUI();
  void PressButton();

  void Update() override;
  void RemapReferences(const CloneMap& map) override;
};
