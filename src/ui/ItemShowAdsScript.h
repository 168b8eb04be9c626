// ItemShowAdsScript: the free-crystals advert offer of the crystal shop. Shows how many
// videos are left today or, with none left, the time until the allowance refills. Its
// press action (the advert request) is wired by the scene.
#pragma once

#include <string>

#include "platform/Component.h"
#include "ui/ShownInputs.h"

class Button;
class GameObject;
class TextLabel;

class ItemShowAdsScript : public Behaviour<ItemShowAdsScript> {
 public:
  TextLabel* text = nullptr;         // the offer
  TextLabel* textEmerald = nullptr;  // crystals per video
  TextLabel* TextCount = nullptr;
  GameObject* PanelNotify = nullptr;
  Button* Btn = nullptr;

  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  ShownInputs textShown_, rewardShown_, countShown_;
  std::string countdownPattern_;
  ShownInputs countdownPatternShown_;
};
