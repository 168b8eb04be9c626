// The no-ads button's owned state.
#include "ui/UIButtonNoAdsScript.h"

#include "core/PlayerController.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

// Copies the player's bNoAds flag to the button, its cover and its text on every Update, so a
// change of ownership shows without an event; without a player they keep their state.
void UIButtonNoAdsScript::Update() {
  PlayerController* pc = PlayerController::MyPlayer;
  if (!pc) return;
  const bool owned = pc->bNoAds != 0;
  if (text) text->gameObject().SetActive(owned);
  if (PanelDisable) PanelDisable->SetActive(owned);
  if (Btn) Btn->SetInteractable(!owned);
}

void UIButtonNoAdsScript::RemapReferences(const CloneMap& map) {
  text = map.Map(text);
  PanelDisable = map.Map(PanelDisable);
  Btn = map.Map(Btn);
}
