// The gift star: its report on appearing, the flash, the click and the re-arming.
#include "ui/StarFlushScript.h"

#include <algorithm>
#include <cmath>

#include "analytics/AnalyticsSystem.h"
#include "core/PlayerController.h"
#include "monetisation/ABTestingSystem.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/sdk/AppMetricsSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui/GameUIScript.h"
#include "ui/UIPlayerScript.h"

// Runs the star from its first report to its removal. Start reports the offer and subscribes the
// tap, then Update counts the lifetime down and turns the elapsed time into an opacity. Running
// out of time and being tapped both end in ReArmAndRemove, which hands the next cooldown to the
// HUD. The removed_ flag is shared by these paths and lets only the first of them act.
float StarFlushScript::FlushAlpha(float t) {
  // The phase speeds up from 1 to 2, 6 and 18 radians a second at 5, 10 and 15 seconds.
  const float phase = t + std::max(0.0f, t - 5) + 4 * std::max(0.0f, t - 10) + 12 * std::max(0.0f, t - 15);
  // Maps the sine onto 0.1 to 1, so the star dims but never vanishes; at t = 0 it stands at 0.55.
  return std::sin(phase) * 0.45f + 0.55f;
}

void StarFlushScript::Start() {
  if (AnalyticsSystem::Instance && PlayerController::MyPlayer)
    AnalyticsSystem::Instance->RewardedSuggested(PlayerController::MyPlayer->Lvl, "Money");
  engine().appMetrics().ReportEvent("ShowGift");
  if (ButtonStarAds) ButtonStarAds->onClick.Subscribe([this] { PressStar(); });
}

void StarFlushScript::Update() {
  if (removed_) return;
  RemaningLifeTime -= engine().time.deltaTime;
  // FlushAlpha wants the time since appearing, so the countdown is turned round: 14 seconds left
  // means t = 6.
  if (FlushImage) FlushImage->color = {1, 1, 1, FlushAlpha(kLifeTime - RemaningLifeTime)};
  if (RemaningLifeTime <= 0) ReArmAndRemove();
}

void StarFlushScript::PressStar() {
  if (removed_) return;
  if (GameUIScript::Instance) GameUIScript::Instance->PressRewardRequest();
  ReArmAndRemove();
}

void StarFlushScript::ReArmAndRemove() {
  // Set before the removal, so that a tap or an Update that still reaches this object cannot set
  // the HUD's timer a second time.
  removed_ = true;
  if (auto* hud = scene().FindObjectOfType<UIPlayerScript>()) {
    hud->RemainingTimeToStarAds =
        ABTestingSystem::Instance ? ABTestingSystem::Instance->GetRewardedMoneyCooldown() : 120.0f;
    hud->bNeedShowStar = true;
  }
  if (Obj) scene().Destroy(*Obj);
}

void StarFlushScript::RemapReferences(const CloneMap& map) {
  FlushImage = map.Map(FlushImage);
  Obj = map.Map(Obj);
  text = map.Map(text);
  ButtonStarAds = map.Map(ButtonStarAds);
}
