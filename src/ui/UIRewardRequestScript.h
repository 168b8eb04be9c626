// UIRewardRequestScript: the gift panel: the money (and income) an advert would pay, a
// button to watch it (or, for no-ads owners, to take the reward at once) and a cancel
// button that pays the small consolation, which the window manager sets to nothing.
#pragma once

#include "platform/Component.h"

class Button;
class GameObject;
class TextLabel;

class UIRewardRequestScript : public Behaviour<UIRewardRequestScript> {
 public:
  TextLabel* TextRewardVideo = nullptr;
  TextLabel* TextIncomeVideo = nullptr;
  GameObject* IncomeObjectVideo = nullptr;
  GameObject* AdsCoinObjectVideo = nullptr;
  TextLabel* TextRewardNoVideo = nullptr;
  TextLabel* TextIncomeNoVideo = nullptr;
  GameObject* IncomeObjectNoVideo = nullptr;
  TextLabel* TextRewardAdsCoinVideo = nullptr;
  Button* ButtonWatch = nullptr;
  Button* ButtonCancel = nullptr;
  float LootReward = 0;
  float LootIncome = 0;
  float LootSmallReward = 0;
  float LootSmallIncome = 0;

  void Show(float InLootReward, float InLootIncome, float InLootSmallReward, float InLootSmallIncome);
  void PressWatch();
  void PressClose();

  void Start() override;
  void RemapReferences(const CloneMap& map) override;
};
