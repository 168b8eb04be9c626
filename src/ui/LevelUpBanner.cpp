// The banner's pop, stay and fade, in unscaled time so an advert's pause cannot freeze it.
#include "ui/LevelUpBanner.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/PlayerController.h"
#include "localisation/LocalizedText.h"
#include "localisation/TextFormat.h"
#include "localisation/Translator.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIGroup.h"

void LevelUpBanner::Awake() {
  if (PlayerController* pc = PlayerController::MyPlayer)
    subscription_ = pc->SubscribeGameEvent([this](TypeEvent e, const std::string& value) {
      // Every new level comes with its number; the first level of a game is no news.
      if (e != TypeEvent::FirstNewLvl) return;
      char* end = nullptr;
      const long level = std::strtol(value.c_str(), &end, 10);
      if (end != value.c_str() && level > 1) Show(static_cast<int>(level));
    });
  if (Banner) Banner->SetActive(false);
}

void LevelUpBanner::OnDestroy() {
  if (PlayerController* pc = PlayerController::MyPlayer; pc && subscription_) pc->UnsubscribeGameEvent(subscription_);
  subscription_ = 0;
}

void LevelUpBanner::Show(int level) {
  // The enemy stays where it is: the readout beside says "Level 1" still, and the new level
  // is one the player may now go to, so the banner says that and not "Level 2".
  if (TextLevel)
    LocalizedText::Show(*TextLevel, [level] {
      return FormatText(Translator::Translate("Открыт уровень {0}"), std::vector<std::string>{std::to_string(level)});
    });
  left_ = kShownSeconds;
  if (Banner) Banner->SetActive(true);
  const PlayerController* pc = PlayerController::MyPlayer;
  if (Sound && (!pc || pc->bSoundOn)) Sound->Play();
  Update();
}

void LevelUpBanner::Update() {
  if (left_ <= 0 || !Banner) return;
  const float shown = kShownSeconds - left_;
  const float alpha = std::clamp(std::min(shown / kPopSeconds, left_ / kFadeSeconds), 0.0f, 1.0f);
  if (BannerGroup) BannerGroup->SetAlpha(alpha);
  // A pop from three quarters of the size to a little over it and back, unless the player
  // asks for less motion.
  float scale = 1;
  if (!engine().accessibility.reduceMotion && shown < kPopSeconds * 2) {
    const float t = shown / (kPopSeconds * 2);
    scale = t < 0.5f ? 0.75f + 0.6f * t : 1.05f - 0.1f * (t - 0.5f);
  }
  Banner->transform().SetLocalScale({scale, scale, 1});
  left_ -= engine().time.unscaledDeltaTime;
  if (left_ <= 0) Banner->SetActive(false);
}

void LevelUpBanner::RemapReferences(const CloneMap& map) {
  Banner = map.Map(Banner);
  BannerGroup = map.Map(BannerGroup);
  TextLevel = map.Map(TextLevel);
  Sound = map.Map(Sound);
}
