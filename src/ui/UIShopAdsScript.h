// UIShopAdsScript: the AdsCoin perk shop panel. Fills itself with one button per perk the
// first time it is shown, shows the ads-quest area while today's quest is unclaimed, and
// the player's AdsCoin balance.
#pragma once

#include "platform/Component.h"

class GameObject;
class TextLabel;

class UIShopAdsScript : public Behaviour<UIShopAdsScript> {
 public:
  GameObject* MainPanel = nullptr;
  GameObject* ButtonItemTemplate = nullptr;  // carries a UIShopAdsItemScript
  GameObject* PanelQuestAds = nullptr;
  TextLabel* TextBalance = nullptr;  // "Your balance: 1.23K", written like money

  void Start() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;
};
