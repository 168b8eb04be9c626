// AnalyticsReportSystem: the queue singleton and its draining.
#include "kit/analytics/AnalyticsReportSystem.h"

#include "platform/Log.h"
#include "platform/ecs/World.h"

namespace kit {

void AnalyticsReportSystem::OnAwake() {
  if (world().First<AnalyticsQueueComponent>().IsNull()) {
    world().Add<AnalyticsQueueComponent>(world().CreateEntity());
  }
  queueEntity_ = world().First<AnalyticsQueueComponent>();
  if (!sendAnalyticsEvent)
    log_->Debug("[AnalyticsReportSystem] No analytics event to publish on; queued records are dropped");
}

AnalyticsQueueComponent* AnalyticsReportSystem::analyticsQueue() {
  return world().Get<AnalyticsQueueComponent>(queueEntity_);
}

void AnalyticsReportSystem::OnUpdate(float) {
  AnalyticsQueueComponent* queue = analyticsQueue();
  if (!queue) {
    // Someone removed the queue entity: take the next queue, or start a new one.
    OnAwake();
    queue = analyticsQueue();
    if (!queue) return;
  }
  auto& records = queue->EventsQueue;
  while (!records.empty()) {
    if (sendAnalyticsEvent) sendAnalyticsEvent->Publish(std::move(records.front()));
    records.pop_front();
  }
}

}  // namespace kit
