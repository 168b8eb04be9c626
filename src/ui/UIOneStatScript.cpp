// The one-stat panel: binding to a stat, redrawing, upgrading and closing.
#include "ui/UIOneStatScript.h"

#include <string>
#include <vector>

#include "core/HelperStringConverter.h"
#include "core/OneStat.h"
#include "core/PlayerController.h"
#include "localisation/LocalizedText.h"
#include "localisation/TextFormat.h"
#include "localisation/Translator.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "ui/ElementCentre.h"
#include "ui/GameUIScript.h"

void UIOneStatScript::Show(OneStat* _Stat) {
  StopListening();
  Stat = _Stat;
  if (!Stat) return;
  upgradeListener_ = Stat->SubscribeUpgrade([this] { Refresh(); });
  if (ButtonUpgrade) ButtonUpgrade->onClick.Subscribe([this] { PressUpgrade(); });
  if (ButtonCancel) ButtonCancel->onClick.Subscribe([this] { Close(); });
  Refresh();
}

void UIOneStatScript::Refresh() {
  if (!Stat) return;
  const int lvl = Stat->Lvl;
  // A stat with no level left to buy shows what it is and "MAX", not a next value equal to
  // the current one and a price nobody can pay. The values carry their unit ("/сек"), so
  // they are made again when the language changes.
  const bool maxed = Stat->IsMaxed();
  const OneStat* stat = Stat;
  if (TextPrice)
    LocalizedText::Show(*TextPrice, [stat, lvl, maxed] {
      return maxed ? Translator::Translate("МАКС") : HelperStringConverter::GetStringFromFloat(stat->GetCost(lvl));
    });
  if (TextValue)
    LocalizedText::Show(*TextValue, [stat, lvl, maxed] {
      return maxed ? stat->GetValueText(lvl)
                   : FormatText(Translator::Translate("{0}   >   {1}"),
                                std::vector<std::string>{stat->GetValueText(lvl), stat->GetValueText(lvl + 1)});
    });
  if (TextDescription) LocalizedText::Show(*TextDescription, Stat->Description);
  if (TextName) LocalizedText::Show(*TextName, Stat->Name);
  if (ButtonUpgrade) ButtonUpgrade->SetInteractable(Stat->IsCanUpgrade());
}

void UIOneStatScript::Update() {
  // A window of the table goes with it, however the table closed (a tap beside it, another
  // panel's button, the back key), instead of floating over whatever opens next.
  const GameUIScript* ui = GameUIScript::Instance;
  if (ui && ui->Counter > 0 && ui->UITableUpgrade && !ui->UITableUpgrade->activeInHierarchy()) {
    Close();
    return;
  }
  // Money arrives without the stat changing level (a kill, the bank).
  if (Stat && ButtonUpgrade) ButtonUpgrade->SetInteractable(Stat->IsCanUpgrade());
}

void UIOneStatScript::PressUpgrade() {
  if (!Stat) return;
  const int before = Stat->Lvl;
  Stat->Upgrade();
  PlayerController* pc = PlayerController::MyPlayer;
  if (pc && pc->bSoundOn)
    if (auto* sound = gameObject().GetComponent<AudioSource>()) sound->Play();
  // A level bought sparkles where it was pressed (the panel's own sound is its chime).
  if (Stat->Lvl > before && ButtonUpgrade)
    if (GameUIScript* ui = GameUIScript::Instance)
      ui->CelebratePurchase(ElementCentre(ButtonUpgrade->gameObject()), false, &ButtonUpgrade->gameObject());
}

void UIOneStatScript::Close() {
  StopListening();
  scene().Destroy(gameObject());
}

void UIOneStatScript::StopListening() {
  // The stats die with the controller; once it is gone there is no list to leave.
  if (Stat && upgradeListener_ && PlayerController::MyPlayer) Stat->UnsubscribeUpgrade(upgradeListener_);
  upgradeListener_ = 0;
}

// A panel removed some other way (the scene closing) must not stay on the stat's list.
void UIOneStatScript::OnDestroy() { StopListening(); }

void UIOneStatScript::RemapReferences(const CloneMap& map) {
  ButtonUpgrade = map.Map(ButtonUpgrade);
  ButtonCancel = map.Map(ButtonCancel);
  TextDescription = map.Map(TextDescription);
  TextValue = map.Map(TextValue);
  TextPrice = map.Map(TextPrice);
  TextName = map.Map(TextName);
}
