// UIShopAdsItemScript: one button of the AdsCoin perk shop. Shows a perk's name, price and
// short text, its owned count or sold-out overlay, and buys it after the player confirms.
#pragma once

#include "platform/Component.h"

class AdsCoinShopPerk;
class Button;
class GameObject;
class Image;
class TextLabel;

class UIShopAdsItemScript : public Behaviour<UIShopAdsItemScript> {
 public:
  Button* Btn = nullptr;
  AdsCoinShopPerk* Item = nullptr;
  TextLabel* TextName = nullptr;
  TextLabel* TextPrice = nullptr;
  TextLabel* TextDescription = nullptr;
  TextLabel* TextCount = nullptr;
  GameObject* PanelCount = nullptr;
  GameObject* PanelSolded = nullptr;
  TextLabel* TextSolded = nullptr;
  Image* Icon = nullptr;  // the perk's picture

  void SetItem(AdsCoinShopPerk* NewItem);
  void PressButton();

  void Update() override;
  void RemapReferences(const CloneMap& map) override;
};
