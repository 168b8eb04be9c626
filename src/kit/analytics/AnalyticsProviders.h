// The providers of the entity route: each turns an AnalyticsEventComponent into its
// SDK's call, an ordinary event or, for a purchase, revenue.
#pragma once

#include <string>

#include "kit/analytics/AnalyticsEventComponent.h"

class AppMetricsSdk;
class GameAnalyticsSdk;
class SocialNetworkSdk;

namespace kit {

class IAnalyticsProvider {
 public:
  virtual ~IAnalyticsProvider() = default;
  // May throw (an unreadable receipt); the routing logs it and goes on.
  virtual void SendEvent(const AnalyticsEventComponent& component) = 0;
};

// App-metrics: the event with its custom data, or revenue with the receipt's Android
// purchase data and signature.
class MetricsProvider final : public IAnalyticsProvider {
 public:
  explicit MetricsProvider(AppMetricsSdk& sdk) : sdk_(&sdk) {}
  void SendEvent(const AnalyticsEventComponent& component) override;

 private:
  AppMetricsSdk* sdk_;
};

// Social network, once its SDK is initialised: an app event, or a purchase.
class SocialProvider final : public IAnalyticsProvider {
 public:
  explicit SocialProvider(SocialNetworkSdk& sdk) : sdk_(&sdk) {}
  void SendEvent(const AnalyticsEventComponent& component) override;

 private:
  SocialNetworkSdk* sdk_;
};

// Game analytics: a custom event named by the event's stats form, or an Android-store
// business event.
class GameStatsProvider final : public IAnalyticsProvider {
 public:
  explicit GameStatsProvider(GameAnalyticsSdk& sdk) : sdk_(&sdk) {}
  void SendEvent(const AnalyticsEventComponent& component) override;

  // eventName + ":" + the text form, every ">" and "=" in it made ":".
  static std::string ToStatsFormat(const AnalyticsEventComponent& component);

 private:
  GameAnalyticsSdk* sdk_;
};

}  // namespace kit
