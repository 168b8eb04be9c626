// RedesignedAnalyticsSystem: the entity route. Each frame it hands every entity that
// carries an AnalyticsEventComponent to the providers the event names (or to all), and
// removes the entity in that same frame, so no event is ever sent twice.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/analytics/AnalyticsProviders.h"
#include "platform/ecs/System.h"

class Log;
class AppMetricsSdk;
class GameAnalyticsSdk;
class SocialNetworkSdk;

namespace ecs {
class Filter;
}

namespace kit {

class RedesignedAnalyticsSystem final : public ecs::LateUpdateSystem {
 public:
  // The keys an event's providerName uses, in registration order.
  static constexpr const char* MetricsProviderKey = "AppMetrics";
  static constexpr const char* SocialProviderKey = "SocialNetwork";
  static constexpr const char* GameStatsProviderKey = "GameAnalytics";

  RedesignedAnalyticsSystem(Log& log, AppMetricsSdk& metrics, SocialNetworkSdk& social, GameAnalyticsSdk& gameStats)
      : log_(&log), metrics_(&metrics), social_(&social), gameStats_(&gameStats) {}

  ecs::Filter* events = nullptr;
  // Provider keys in insertion order.
  std::vector<std::pair<std::string, std::unique_ptr<IAnalyticsProvider>>> providers;

  void OnAwake() override;
  void OnUpdate(float deltaTime) override;

 private:
  void Send(const std::string& key, IAnalyticsProvider& provider, const AnalyticsEventComponent& component,
            std::string& text);

  Log* log_;
  AppMetricsSdk* metrics_;
  SocialNetworkSdk* social_;
  GameAnalyticsSdk* gameStats_;
};

}  // namespace kit
