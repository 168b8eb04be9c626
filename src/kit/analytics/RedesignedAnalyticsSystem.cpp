// RedesignedAnalyticsSystem: routing by provider names, one guard per provider call.
#include "kit/analytics/RedesignedAnalyticsSystem.h"

#include <exception>

#include "platform/Log.h"
#include "platform/ecs/World.h"

namespace kit {

void RedesignedAnalyticsSystem::OnAwake() {
  events = &world().FilterWith<AnalyticsEventComponent>();
  providers.emplace_back(MetricsProviderKey, std::make_unique<MetricsProvider>(*metrics_));
  providers.emplace_back(SocialProviderKey, std::make_unique<SocialProvider>(*social_));
  providers.emplace_back(GameStatsProviderKey, std::make_unique<GameStatsProvider>(*gameStats_));
}

// `text` is the component's text form, made on the first successful send.
void RedesignedAnalyticsSystem::Send(const std::string& key, IAnalyticsProvider& provider,
                                     const AnalyticsEventComponent& component, std::string& text) {
  try {
    provider.SendEvent(component);
  } catch (const std::exception& e) {
    log_->Exception("[AnalyticsSystem] Provider: " + key + " skipped " + component.eventName + ": " + e.what());
    return;
  } catch (...) {
    log_->Exception("[AnalyticsSystem] Provider: " + key + " skipped " + component.eventName);
    return;
  }
  if (text.empty()) text = component.ToString();
  log_->Debug("[AnalyticsSystem] Provider: " + key + " " + text);
}

void RedesignedAnalyticsSystem::OnUpdate(float) {
  if (!events) return;
  for (ecs::Entity e : *events) {
    // Moved out: the entity goes anyway, and a provider that makes new events must not
    // move this record under our feet.
    AnalyticsEventComponent component = std::move(*world().Get<AnalyticsEventComponent>(e));
    world().RemoveEntity(e);
    std::string text;
    if (IsBlank(component.providerName)) {
      for (auto& [key, provider] : providers) Send(key, *provider, component, text);
      continue;
    }
    std::size_t start = 0;
    for (;;) {
      const std::size_t at = component.providerName.find(';', start);
      const std::string piece =
          component.providerName.substr(start, at == std::string::npos ? std::string::npos : at - start);
      for (auto& [key, provider] : providers) {
        if (key == piece) {
          Send(key, *provider, component, text);
          break;
        }
      }
      if (at == std::string::npos) break;
      start = at + 1;
    }
  }
}

}  // namespace kit
