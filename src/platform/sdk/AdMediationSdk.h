// AdMediationSdk: the ad-mediation service: initialise with the application key, load,
// ready and show for interstitials and rewarded videos with placement names, and the
// fourteen events, delivered on the main thread. This base records requests and serves
// no advert; the working stand-in with its on-screen advert builds on it.
#pragma once

#include <string>

#include "platform/Event.h"
#include "platform/sdk/CallRecord.h"

struct AdError {
  int code = 0;
  std::string description;
};

class AdMediationSdk {
 public:
  virtual ~AdMediationSdk() = default;

  virtual void Init(const std::string& appKey) { record.Add({"init", appKey, false, 0, {}}); }
  virtual void LoadInterstitial() { record.Add({"loadInterstitial", "", false, 0, {}}); }
  virtual bool IsInterstitialReady() const { return false; }
  virtual void ShowInterstitial(const std::string& placement) { record.Add({"showInterstitial", placement, false, 0, {}}); }
  virtual bool IsRewardedVideoAvailable() const { return false; }
  virtual void ShowRewardedVideo(const std::string& placement) { record.Add({"showRewardedVideo", placement, false, 0, {}}); }

  // Rewarded video events.
  Event<> RewardedVideoAdOpenedEvent;
  Event<> RewardedVideoAdClosedEvent;
  Event<bool> RewardedVideoAvailabilityChangedEvent;
  Event<> RewardedVideoAdStartedEvent;
  Event<> RewardedVideoAdEndedEvent;
  Event<const std::string&> RewardedVideoAdRewardedEvent;  // placement
  Event<const AdError&> RewardedVideoAdShowFailedEvent;
  // Interstitial events.
  Event<> InterstitialAdReadyEvent;
  Event<const AdError&> InterstitialAdLoadFailedEvent;
  Event<> InterstitialAdShowSucceededEvent;
  Event<const AdError&> InterstitialAdShowFailedEvent;
  Event<> InterstitialAdClickedEvent;
  Event<> InterstitialAdOpenedEvent;
  Event<> InterstitialAdClosedEvent;

  CallRecord record;
};
