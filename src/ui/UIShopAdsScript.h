// UIShopAdsScript: the AdsCoin perk shop panel. Fills itself with one button per perk the
// first time it is shown, and shows the ads-quest area while today's quest is unclaimed.
#pragma once

#include "platform/Component.h"

class GameObject;

class UIShopAdsScript : public Behaviour<UIShopAdsScript> {
 public:
  GameObject* MainPanel = nullptr;
  GameObject* ButtonItemTemplate = nullptr;  // carries a UIShopAdsItemScript
  GameObject* PanelQuestAds = nullptr;

  void Start() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;
};
