// Adverts and their rewards: interstitials after kills behind the 90-second countdown,
// rewarded videos paying money or crystals and AdsCoin, the daily crystal allowance and
// ads quest, and the ad SDK's fourteen callbacks that pause and credit play time.
#include <algorithm>
#include <string>

#include "analytics/AnalyticsSystem.h"
#include "combat/CannonScript.h"
#include "core/HelperStringConverter.h"
#include "core/PlayerController.h"
#include "core/Saturating.h"
#include "localisation/TextFormat.h"
#include "localisation/Translator.h"
#include "monetisation/ABTestingSystem.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AppMetricsSdk.h"
#include "platform/ui/TextLabel.h"
#include "shop/AdsCoinShop.h"
#include "ui/GameUIScript.h"

namespace {
constexpr double kDayMillis = 86400000.0;
}

int PlayerController::GetCountEmeraldForAds() const {
  return SaturatingAdd(10, AdsPerks->GetBoostEmeraldForAds());
}

int PlayerController::GetCountAdsCoinForRewardedAds() const {
  // The product is taken in 64 bits so that a huge quest level cannot overflow before the sum is
  // capped. With no boost, quest level 2 gives 3 * 2 + 30 = 36.
  return SaturatingAdd(AdsPerks->GetBoostAdsCoinForAds(), 3 * static_cast<std::int64_t>(AdsQuestLevel) + 30);
}

// The reward is measured in seconds of earnings: a boost of 1 gives five minutes, a boost of 2
// gives ten.
float PlayerController::GetRewardValueSeconds() const { return 300.0f * AdsPerks->GetBoostRewardedMoneyForAds(); }

void PlayerController::TryShowInterstitial() {
  // Without an ABTestingSystem instance the test is skipped and interstitials stay on.
  if (ABTestingSystem::Instance && !ABTestingSystem::Instance->IsShowInter()) return;
  if (bNoAds != 0) return;
  // The countdown is lowered in Update and set back to 90 by the ad callbacks, which keeps adverts
  // apart.
  if (InterstitialTimer > 0) return;
  AdMediationSdk& ads = engine().ads();
  if (ads.IsInterstitialReady()) {
    engine().appMetrics().ReportEvent("ShowInterstitial");
    ads.ShowInterstitial("Interstitial_EveryTime");
  } else {
    engine().appMetrics().ReportEvent("InterstitialNotReady");
  }
}

void PlayerController::PressShowAds() {
  // CheckTimeRefreshAds refills this allowance; at 0 neither the video nor the free reward is
  // given.
  if (CountEmeraldAds <= 0) return;
  const char* eventName;
  if (bNoAds != 0) {
    // A player with adverts removed gets the reward at once, but it still uses up one of the
    // period's grants.
    GetRewardEmeraldRequest();
    eventName = "PressCrystallFreeShow";
  } else {
    AdMediationSdk& ads = engine().ads();
    if (!ads.IsRewardedVideoAvailable()) return;
    // Must be set before the video is shown: the rewarded callback reads it to choose between
    // crystals and money.
    CurrentPlacement = RewardedPlacement::Emerald;
    ads.ShowRewardedVideo("RewardedVideo_Bank");
    eventName = "PressCrystallShow";
  }
  // The grant is spent when the video is requested, not when its reward arrives. Leaving early
  // because no video is available costs nothing.
  CountEmeraldAds -= 1;
  engine().appMetrics().ReportEvent(eventName);
}

void PlayerController::GetRewardMoneyRequest() {
  const float seconds = GetRewardValueSeconds();
  const CalculatedStats estimate = CalculationMoneyPerSecBestOpp();
  // With 300 seconds and an estimate of 50 per second this pays 15000.
  const float money = seconds * estimate.MoneyPerSec;
  if (GameUIScript* ui = GameUIScript::Instance) {
    // The amount is captured by value, so the window names the same sum that is credited below,
    // whenever the text is built.
    auto text = [money] {
      return FormatText(Translator::Translate("Вы получили {0} монет", -2), {HelperStringConverter::GetStringFromFloat(money)});
    };
    // The button only starts the flying-coins effect and looks the UI up again, as it may be gone
    // by then. The money does not depend on the button or on there being a UI.
    ui->CreateModalWindowOneButton(text, [] {
      if (GameUIScript* root = GameUIScript::Instance)
        root->SpawnResourceInUI(root->MoneyForSpawn, root->TargetForMoney, Vector3{1, 0, 0}, 8, 0.6f);
    }, {"Награда", "Забрать", ""});
  }
  Money = SaturatingAdd(Money, money);
  // The reward also raises the bank's income rate for good, by the same number of seconds of the
  // estimate's income.
  IncomeMoney = SaturatingAdd(IncomeMoney, seconds * estimate.IncomePerSec);
  // Each rewarded grant counts once towards the quest and the count stops at its capacity.
  CountAdsQuest = std::min(AdsQuestCapacity, CountAdsQuest + 1);
}

void PlayerController::GetRewardEmeraldRequest() {
  // Both amounts are fixed before anything is credited, so the window and the balances agree.
  const int crystals = GetCountEmeraldForAds();
  const int coins = GetCountAdsCoinForRewardedAds();
  if (GameUIScript* ui = GameUIScript::Instance) {
    auto text = [crystals, coins] {
      return FormatText(Translator::Translate("Вы получили {0} кристаллов", -2), {std::to_string(crystals)}) + "\n" +
             FormatText(Translator::Translate("Вы получили {0} AdsCoin", -2), {std::to_string(coins)});
    };
    ui->CreateModalWindowOneButton(text, [] {
      if (GameUIScript* root = GameUIScript::Instance)
        root->SpawnResourceInUI(root->CrystallForSpawn, root->TargetForCrystall, Vector3{1, 0, 0}, 8, 0.6f);
    }, {"Награда", "Забрать", ""});
  }
  Emerald = SaturatingAdd(Emerald, crystals);
  AdsCoin = SaturatingAdd(AdsCoin, coins);
  CountAdsQuest = std::min(AdsQuestCapacity, CountAdsQuest + 1);
}

void PlayerController::CheckTimeRefreshAds() {
  const double now = CountMilliSecondsNow();
  // 0 means no refresh has been planned yet; the first one then comes 30 minutes from now.
  if (TimeRefreshAds == 0) TimeRefreshAds = now + 1800000.0;
  if (now - TimeRefreshAds > 0) {
    // The count is set, not added to, so unused grants do not carry over.
    CountEmeraldAds = kEmeraldAdsPerPeriod;
    // The next refresh is the coming local midnight: a refill at 15:00 is followed by one nine
    // hours later.
    TimeRefreshAds = DateTime::StartOfDay(now) + kDayMillis;
  }
}

void PlayerController::CheckTimeQuestAds() {
  const double now = CountMilliSecondsNow();
  // Unlike the crystal allowance, a time of 0 has no special case: it lies in the past, so the
  // first call resets the quest and plans the next midnight.
  if (now - TimeRefreshQuestAds > 0) {
    CountAdsQuest = 0;
    AdsQuestFinished = 0;
    TimeRefreshQuestAds = DateTime::StartOfDay(now) + kDayMillis;
  }
}

void PlayerController::ClaimAdsQuest() {
  if (CountAdsQuest < AdsQuestCapacity) return;
  AdsQuestFinished = 1;
  // Each quest level adds 3 AdsCoin to later rewards through GetCountAdsCoinForRewardedAds.
  AdsQuestLevel = SaturatingAdd(AdsQuestLevel, 1);
  if (GameUIScript* ui = GameUIScript::Instance) ui->CreateModalWindowOneButton(Translator::Translate("Ежедневное задание выполнено!"), [] {}, {"Задание", "", ""});
}

namespace {
// Subscribes and remembers how to unsubscribe, so a destroyed controller hears nothing.
template <class E, class F>
void Hook(std::vector<std::function<void()>>& undo, E& event, F handler) {
  const SubscriptionId id = event.Subscribe(std::move(handler));
  // The event is held by reference, so it must outlive this entry, which OnDestroy runs and then
  // drops.
  undo.push_back([&event, id] { event.Unsubscribe(id); });
}
}  // namespace

void PlayerController::MediationRewardedVideoInit() {
  AdMediationSdk& ads = engine().ads();
  // The handlers below keep their own copies of this lambda, since the local one ends with the
  // function.
  auto logCallback = [this](const char* name) {
    engine().log.Debug(name);
    if (DebugText) DebugText->text = name;
  };
  Hook(adSubscriptions_, ads.RewardedVideoAdOpenedEvent, [this, logCallback] {
    logCallback("RewardedVideoAdOpenedEvent");
    // Time stops while the video covers the game; the closed, rewarded and failed handlers each
    // start it again.
    engine().time.timeScale = 0;
  });
  Hook(adSubscriptions_, ads.RewardedVideoAdClosedEvent, [this, logCallback] {
    logCallback("RewardedVideoAdClosedEvent");
    InterstitialTimer = 90;
    engine().time.timeScale = 1;
  });
  Hook(adSubscriptions_, ads.RewardedVideoAvailabilityChangedEvent,
       [logCallback](bool) { logCallback("RewardedVideoAvailabilityChangedEvent"); });
  Hook(adSubscriptions_, ads.RewardedVideoAdStartedEvent, [logCallback] { logCallback("RewardedVideoAdStartedEvent"); });
  Hook(adSubscriptions_, ads.RewardedVideoAdEndedEvent, [logCallback] { logCallback("RewardedVideoAdEndedEvent"); });
  Hook(adSubscriptions_, ads.RewardedVideoAdRewardedEvent, [this](const std::string&) {
    engine().log.Debug("RewardedVideoAdRewardedEvent");
    engine().time.timeScale = 1;
    if (DebugText) DebugText->text = "RewardedVideoAdRewardedEvent";
    // Read once, so the reward paid and the placement reported to analytics are the same.
    const bool emerald = CurrentPlacement == RewardedPlacement::Emerald;
    if (emerald)
      GetRewardEmeraldRequest();
    else
      GetRewardMoneyRequest();
    // Play stood still during the video, so the bank, the cannon's temperature and its nitro are
    // moved on by 30 seconds. The bank still cannot pass its capacity.
    UpdateIncomeMoney(30);
    if (CannonScript* cannon = FindCannon()) {
      cannon->TemperatureUpdate(30);
      cannon->NitroUpdate(30);
    }
    if (AnalyticsSystem::Instance) AnalyticsSystem::Instance->RewardedTriggered(Lvl, emerald ? "Emerald" : "Money");
    InterstitialTimer = 90;
  });
  Hook(adSubscriptions_, ads.RewardedVideoAdShowFailedEvent, [this, logCallback](const AdError&) {
    logCallback("RewardedVideoAdShowFailedEvent");
    // A failed show pays nothing but must still restart time, or the game could stay frozen.
    engine().time.timeScale = 1;
  });
}

void PlayerController::MediationInterstitialInit() {
  AdMediationSdk& ads = engine().ads();
  // Nothing to do when one is ready: TryShowInterstitial asks the SDK at the moment it wants to
  // show it.
  Hook(adSubscriptions_, ads.InterstitialAdReadyEvent, [] {});
  Hook(adSubscriptions_, ads.InterstitialAdLoadFailedEvent, [](const AdError&) {});
  Hook(adSubscriptions_, ads.InterstitialAdShowSucceededEvent, [this] {
    if (AnalyticsSystem::Instance) AnalyticsSystem::Instance->InterstitialShowSucceed(Lvl, true);
    InterstitialTimer = 90;
    engine().time.timeScale = 0;
  });
  Hook(adSubscriptions_, ads.InterstitialAdShowFailedEvent, [](const AdError&) {});
  Hook(adSubscriptions_, ads.InterstitialAdClickedEvent, [] {});
  Hook(adSubscriptions_, ads.InterstitialAdOpenedEvent, [this] { engine().time.timeScale = 0; });
  Hook(adSubscriptions_, ads.InterstitialAdClosedEvent, [this] {
    if (AnalyticsSystem::Instance) AnalyticsSystem::Instance->InterstitialClosed(Lvl, true);
    InterstitialTimer = 90;
    // Asks for the next interstitial now, so that it has the whole countdown to load.
    engine().ads().LoadInterstitial();
    // Marks the advert's time as seen before play resumes, so that Update does not take a long
    // advert for an absence and pay for it on top of the 20 seconds below.
    LastUpdate = CountMilliSecondsNow();
    engine().time.timeScale = 1;
    UpdateIncomeMoney(20);
    if (CannonScript* cannon = FindCannon()) {
      cannon->TemperatureUpdate(20);
      cannon->NitroUpdate(20);
    }
  });
}
