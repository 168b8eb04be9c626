// The gift panel: its figures, the advert request and the cancel.
#include "ui/UIRewardRequestScript.h"

#include "core/HelperStringConverter.h"
#include "core/PlayerController.h"
#include "core/Saturating.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AppMetricsSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "ui/GameUIScript.h"

// Wires the two ways out of the panel. Each handler ends by asking the UI root to destroy all
// widgets, so a press settles the gift and clears the windows.
void UIRewardRequestScript::Start() {
  if (ButtonWatch) ButtonWatch->onClick.Subscribe([this] { PressWatch(); });
  if (ButtonCancel) ButtonCancel->onClick.Subscribe([this] { PressClose(); });
}

// The large amounts are stored and drawn as the advert's offer, while the small ones are kept for
// PressClose() to pay. Call it before a cancel can be pressed, since the fields start at zero.
void UIRewardRequestScript::Show(float InLootReward, float InLootIncome, float InLootSmallReward,
                                 float InLootSmallIncome) {
  engine().appMetrics().ReportEvent("PressGift");
  LootReward = InLootReward;
  LootIncome = InLootIncome;
  LootSmallReward = InLootSmallReward;
  LootSmallIncome = InLootSmallIncome;
  // Each income block follows its own amount, so a gift without income shows no "+0" line.
  if (IncomeObjectVideo) IncomeObjectVideo->SetActive(InLootIncome > 0);
  if (IncomeObjectNoVideo) IncomeObjectNoVideo->SetActive(InLootSmallIncome > 0);
  if (TextRewardVideo) TextRewardVideo->text = HelperStringConverter::GetStringFromFloat(LootReward);
  if (TextIncomeVideo) TextIncomeVideo->text = "+" + HelperStringConverter::GetStringFromFloat(LootIncome);
  if (AdsCoinObjectVideo) AdsCoinObjectVideo->SetActive(false);
}

void UIRewardRequestScript::PressWatch() {
  PlayerController* pc = PlayerController::MyPlayer;
  // Owners of no-ads skip the video: the reward is requested directly and no placement is set.
  if (pc && pc->bNoAds != 0) {
    pc->GetRewardMoneyRequest();
    engine().appMetrics().ReportEvent("PressGiftFreeShow");
  } else {
    if (engine().ads().IsRewardedVideoAvailable()) engine().ads().ShowRewardedVideo("");
    // The reward callback pays by the placement, so it is set even without a video.
    if (pc) pc->CurrentPlacement = RewardedPlacement::Money;
    engine().appMetrics().ReportEvent("PressGiftShow");
  }
  if (GameUIScript::Instance) GameUIScript::Instance->DestroyAllWidgets();
}

// Cancelling pays the small amounts that Show() stored; with both at zero the player's figures
// stay as they were. The widgets are destroyed last, after the fields have been read.
void UIRewardRequestScript::PressClose() {
  if (PlayerController* pc = PlayerController::MyPlayer) {
    pc->Money = SaturatingAdd(pc->Money, LootSmallReward);
    pc->IncomeMoney = SaturatingAdd(pc->IncomeMoney, LootSmallIncome);
  }
  engine().appMetrics().ReportEvent("PressGiftClose");
  if (GameUIScript::Instance) GameUIScript::Instance->DestroyAllWidgets();
}

// After cloning, the copied pointers are passed through the map so that the new panel drives its
// own widgets. A new widget member needs a line here.
void UIRewardRequestScript::RemapReferences(const CloneMap& map) {
  TextRewardVideo = map.Map(TextRewardVideo);
  TextIncomeVideo = map.Map(TextIncomeVideo);
  IncomeObjectVideo = map.Map(IncomeObjectVideo);
  AdsCoinObjectVideo = map.Map(AdsCoinObjectVideo);
  TextRewardNoVideo = map.Map(TextRewardNoVideo);
  TextIncomeNoVideo = map.Map(TextIncomeNoVideo);
  IncomeObjectNoVideo = map.Map(IncomeObjectNoVideo);
  TextRewardAdsCoinVideo = map.Map(TextRewardAdsCoinVideo);
  ButtonWatch = map.Map(ButtonWatch);
  ButtonCancel = map.Map(ButtonCancel);
}
