// UIOneStatScript: the one-stat panel opened from a cell of the upgrade table: the stat's
// translated description, its value now and after the next level, the price, and the
// upgrade and cancel buttons. It redraws when shown and when its stat changes level; its
// upgrade button follows the money every frame, and it closes when its table closes.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

class Button;
class OneStat;
class TextLabel;

class UIOneStatScript : public Behaviour<UIOneStatScript> {
 public:
  OneStat* Stat = nullptr;
  Button* ButtonUpgrade = nullptr;
  Button* ButtonCancel = nullptr;
  TextLabel* TextDescription = nullptr;
  TextLabel* TextValue = nullptr;
  TextLabel* TextPrice = nullptr;
  TextLabel* TextName = nullptr;  // the panel's title: the stat's name

  void Show(OneStat* _Stat);
  void PressUpgrade();
  void Close();
  void Refresh();

  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void StopListening();
  SubscriptionId upgradeListener_ = 0;
};
