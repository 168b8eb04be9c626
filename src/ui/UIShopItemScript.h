// UIShopItemScript: one button of the crystal shop. Shows an inventory item's picture,
// name, price and description (for an active one-hour booster, the time it has left),
// keeps the button's state and the item's badges current, and buys the item after the
// player confirms, with a sparkle.
#pragma once

#include "platform/Component.h"

class Button;
class GameObject;
class IBuyable;
class Image;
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
  Image* Icon = nullptr;  // the item's own picture

  void SetItem(IBuyable* NewItem);
  void UpdateUI();
  void PressButton();

  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  // Shows a pack's currency icon, with the amount after it.
  void ShowCurrency(GameObject& icon);
};
