// The bank panel: its three figures and the collect button.
#include "ui/UIBankScript.h"

#include "core/HelperStringConverter.h"
#include "core/PlayerController.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

// Shows the bank's capacity, contents and income from the current player, and passes a press of
// the button to the player's GetMoneyFromBank. The panel does no sums itself, so the effect of a
// press shows at the next Update. PC is fetched again on every Update, so the texts follow a
// change of player and keep their last values while there is none.
void UIBankScript::Start() {
  PC = PlayerController::MyPlayer;
  if (ButtonGetCash) ButtonGetCash->onClick.Subscribe([this] { PressButton(); });
}

void UIBankScript::Update() {
  PC = PlayerController::MyPlayer;
  if (!PC) return;
  if (TextCapacity) TextCapacity->text = HelperStringConverter::GetStringFromFloat(PC->BankCapacity);
  if (TextCapital) TextCapital->text = HelperStringConverter::GetStringFromFloat(PC->BankMoney);
  if (TextIncome) TextIncome->text = HelperStringConverter::GetStringFromFloat(PC->IncomeMoney);
}

void UIBankScript::PressButton() {
  PlayerController* pc = PlayerController::MyPlayer;
  if (!pc) return;
  pc->GetMoneyFromBank();
  // The sound depends on the player's setting and on an AudioSource on this object, not on whether
  // any money was collected.
  if (pc->bSoundOn)
    if (auto* sound = gameObject().GetComponent<AudioSource>()) sound->Play();
}

void UIBankScript::RemapReferences(const CloneMap& map) {
  ButtonGetCash = map.Map(ButtonGetCash);
  TextCapacity = map.Map(TextCapacity);
  TextCapital = map.Map(TextCapital);
  TextIncome = map.Map(TextIncome);
}
