// UIBankScript: the bank panel: capacity, what the bank holds and the income that fills
// it, and the button that empties it into the player's money.
#pragma once

#include "platform/Component.h"

class Button;
class PlayerController;
class TextLabel;

class UIBankScript : public Behaviour<UIBankScript> {
 public:
  PlayerController* PC = nullptr;
  Button* ButtonGetCash = nullptr;
  TextLabel* TextCapacity = nullptr;
  TextLabel* TextCapital = nullptr;
  TextLabel* TextIncome = nullptr;

  void PressButton();

  void Start() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;
};
