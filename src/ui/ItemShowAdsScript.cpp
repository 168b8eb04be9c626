// The free-crystals offer: count or countdown, reward, button and badge.
#include "ui/ItemShowAdsScript.h"

#include <string>

#include "core/PlayerController.h"
#include "localisation/TextFormat.h"
#include "localisation/Translator.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "ui/UIAdsQuest.h"

// Redraws the whole offer from the player's state on every update, so a spent video or a refill
// shows without any notification.
void ItemShowAdsScript::Update() {
  PlayerController* pc = PlayerController::MyPlayer;
  // Without a player the labels keep their last contents.
  if (!pc) return;
  const bool available = pc->CountEmeraldAds > 0;
  // With 3 videos left the translated offer carries the 3; at 0 the same label shows the
  // countdown.
  if (text)
    text->text = available ? FormatText(Translator::Translate("БЕСПЛАТНО! ({0})"),
                                        std::vector<std::string>{std::to_string(pc->CountEmeraldAds)})
                           : CountdownText(pc->TimeRefreshAds, pc->CountMilliSecondsNow());
  if (textEmerald) textEmerald->text = "+" + std::to_string(pc->GetCountEmeraldForAds());
  if (Btn) Btn->SetInteractable(available);
  if (PanelNotify) PanelNotify->SetActive(available);
  if (TextCount) TextCount->text = std::to_string(pc->CountEmeraldAds);
}

// Points a clone at its own labels and button, so that it does not write to those of its source.
void ItemShowAdsScript::RemapReferences(const CloneMap& map) {
  text = map.Map(text);
  textEmerald = map.Map(textEmerald);
  TextCount = map.Map(TextCount);
  PanelNotify = map.Map(PanelNotify);
  Btn = map.Map(Btn);
}
