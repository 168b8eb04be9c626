// KitWorldRunner: the service kit in a scene. It carries the kit's world (its systems
// run in the engine's update and late-update phases), owns the kit's assets and SDK
// stand-ins, closes each frame for the assets and saves the saved ones' texts.
// InstallKit puts one, fully wired, into an engine's scene in one call.
#pragma once

#include <memory>
#include <string>

#include "kit/analytics/AnalyticsEventComponent.h"
#include "kit/analytics/AnalyticsQueueComponent.h"
#include "kit/core/EventAssets.h"
#include "kit/core/Haptics.h"
#include "kit/core/Timers.h"
#include "platform/Event.h"
#include "platform/ecs/Assets.h"
#include "platform/ecs/GlobalVariables.h"
#include "platform/ecs/WorldHost.h"
#include "platform/sdk/KitSdks.h"

class Engine;

namespace kit {

class AnalyticsSystem;
class AnalyticsReportSystem;
class RedesignedAnalyticsSystem;

// The scene and asset data of the kit: keys, the session timer and its store key.
struct KitSettings {
  std::string sessionTimerKey = "Kit.SessionTimer";
  // A half-hour session countdown in real time; a stored one replaces it.
  Timer sessionTimer{1800, 1800, 1.0f, true, true};
  std::string metricsKeyAndroid = "5b1e0c7a-overheat-android";
  std::string metricsKeyiOS = "5b1e0c7a-overheat-ios";
  std::string attributionKey = "OVERHEATATTRIBUTIONKEY01";
  std::string installTrackerDevKey = "oVhTdevKey7e1fa02c";
  std::string iOSAppID = "1640000000";
};

class KitWorldRunner : public Behaviour<KitWorldRunner, ecs::WorldHost> {
 public:
  KitWorldRunner();
  // A clone gets an empty world and assets of its own, unwired: the kit is installed,
  // not copied.
  KitWorldRunner(const KitWorldRunner& other);
  ~KitWorldRunner() override;

  ecs::Assets& assets() { return *assets_; }
  KitSdks& sdks() { return *sdks_; }

  // The assets InstallKit makes (null on a runner made otherwise).
  AnalyticsEvent* analyticsEvent = nullptr;
  AdvertisingEvent* advertisingEvent = nullptr;
  AdEventDictionary* adEvents = nullptr;
  HapticsEvent* hapticsEvent = nullptr;
  VariableHapticsDictionary* hapticsConfiguration = nullptr;
  ecs::GlobalVariableBool* enableVibration = nullptr;
  TimerVariable* sessionTimer = nullptr;

  // The systems, for hosts and tests that look inside.
  AnalyticsReportSystem* reportSystem = nullptr;
  TimerSystem* timerSystem = nullptr;
  AnalyticsSystem* analyticsSystem = nullptr;
  RedesignedAnalyticsSystem* routingSystem = nullptr;

  // Producers: a record for the data route (reported this frame if queued before the
  // update phase), an event for the entity route (sent in this frame's late phase).
  void Enqueue(AnalyticsData record);
  ecs::Entity CreateEvent(AnalyticsEventComponent event);

  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<ecs::Assets> assets_;
  std::unique_ptr<KitSdks> sdks_;
  Engine* hooked_ = nullptr;
  SubscriptionId afterFrame_ = 0;
  static constexpr float kStoreWriteSeconds = 1.0f;
  float sinceStoreWrite_ = 0;
};

// Adds the kit to the engine's scene (before or after it is loaded): an object
// "KitWorld" with the runner, the kit's assets (the session timer loaded from the store
// under settings.sessionTimerKey and saved there as it runs), the SDK templates, the
// analytics queue and the systems in their order.
KitWorldRunner& InstallKit(Engine& engine, const KitSettings& settings = {});

}  // namespace kit
