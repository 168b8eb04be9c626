// SocialNetworkSdk: the social network's app-events service: start-up with the app id
// of its settings, app events with an optional value to sum and parameters, purchases.
// This stand-in records the calls; its start-up can be made to fail.
#pragma once

#include <optional>
#include <string>

#include "platform/sdk/AnalyticsObject.h"
#include "platform/sdk/CallRecord.h"
#include "platform/sdk/SdkError.h"

class SocialNetworkSdk {
 public:
  std::string appId = "318846205570712";  // from the SDK's settings
  bool failStartUp = false;

  void Init() {
    if (failStartUp) throw SdkError("social network: initialisation failed");
    initialized_ = true;
    record.Add({"init", appId, false, 0, {}});
  }
  bool IsInitialized() const { return initialized_; }

  void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const AnalyticsObjectMap* parameters) {
    record.Add({"appEvent", name, valueToSum.has_value(), valueToSum ? *valueToSum : 0.0,
                parameters ? ToCallParams(*parameters) : AnalyticsParams{}});
  }
  void LogPurchase(double amount, const std::string& currency, const AnalyticsObjectMap& parameters) {
    AnalyticsParams params = ToCallParams(parameters);
    params["currency"] = currency;
    record.Add({"purchase", "", true, amount, std::move(params)});
  }

  CallRecord record;

 private:
  bool initialized_ = false;
};
