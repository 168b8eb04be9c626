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

void ItemShowAdsScript::Update() {
  PlayerController* pc = PlayerController::MyPlayer;
  if (!pc) return;
  const bool available = pc->CountEmeraldAds > 0;
  // The offer's texts are made again only when the count or the countdown's second moved.
  if (text) {
    const double now = pc->CountMilliSecondsNow();
    const std::int64_t seconds = available ? 0 : CountdownSeconds(pc->TimeRefreshAds, now);
    if (textShown_.Changed(available, pc->CountEmeraldAds, seconds)) {
      if (available) {
        text->text = FormatText(Translator::Translate("БЕСПЛАТНО! ({0})"),
                                std::vector<std::string>{std::to_string(pc->CountEmeraldAds)});
      } else {
        // Every second: written into the label's own room, the pattern looked up once per language.
        if (countdownPatternShown_.Changed()) countdownPattern_ = CountdownPattern();
        WriteCountdownText(text->text, countdownPattern_, pc->TimeRefreshAds, now);
      }
    }
  }
  if (textEmerald && rewardShown_.Changed(pc->GetCountEmeraldForAds()))
    textEmerald->text = "+" + std::to_string(pc->GetCountEmeraldForAds());
  if (Btn) Btn->SetInteractable(available);
  if (PanelNotify) PanelNotify->SetActive(available);
  if (TextCount && countShown_.Changed(pc->CountEmeraldAds)) TextCount->text = std::to_string(pc->CountEmeraldAds);
}

// Points a clone at its own labels and button, so that it does not write to those of its source.
void ItemShowAdsScript::RemapReferences(const CloneMap& map) {
  text = map.Map(text);
  textEmerald = map.Map(textEmerald);
  TextCount = map.Map(TextCount);
  PanelNotify = map.Map(PanelNotify);
  Btn = map.Map(Btn);
}
