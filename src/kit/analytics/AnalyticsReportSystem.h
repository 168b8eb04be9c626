// AnalyticsReportSystem: empties the world's analytics queue each frame, publishing
// every record, in queue order, on the global analytics event.
#pragma once

#include "kit/analytics/AnalyticsQueueComponent.h"
#include "kit/core/EventAssets.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/System.h"

class Log;

namespace kit {

class AnalyticsReportSystem final : public ecs::UpdateSystem {
 public:
  explicit AnalyticsReportSystem(Log& log) : log_(&log) {}

  AnalyticsEvent* sendAnalyticsEvent = nullptr;

  // The queue in use (found or made at awake); null before.
  AnalyticsQueueComponent* analyticsQueue();

  void OnAwake() override;
  void OnUpdate(float deltaTime) override;

 private:
  // An entity rather than the record's address, which moves as the storage grows.
  ecs::Entity queueEntity_{};
  Log* log_;
};

}  // namespace kit
