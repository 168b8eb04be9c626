// KitWorldRunner and InstallKit: the kit's assets, systems and SDK templates wired up.
#include "kit/KitWorldRunner.h"

#include "kit/analytics/AnalyticsReportSystem.h"
#include "kit/analytics/AnalyticsSystem.h"
#include "kit/analytics/RedesignedAnalyticsSystem.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/sdk/AppMetricsRuntime.h"

namespace kit {

KitWorldRunner::KitWorldRunner() : assets_(std::make_unique<ecs::Assets>()), sdks_(std::make_unique<KitSdks>()) {}

// Everything not listed here falls back to its default initialiser, so hooked_ is null and
// afterFrame_ is 0: the clone's destructor then leaves the source's subscription alone.
KitWorldRunner::KitWorldRunner(const KitWorldRunner& other)
    : Behaviour<KitWorldRunner, ecs::WorldHost>(other),
      assets_(std::make_unique<ecs::Assets>()),
      sdks_(std::make_unique<KitSdks>()) {}

// Covers a runner destroyed without OnDestroy. The frame callback captures this, so it must not
// outlive the runner. After OnDestroy, hooked_ is null and nothing is unsubscribed twice. No store
// write happens on this path.
KitWorldRunner::~KitWorldRunner() {
  if (hooked_) hooked_->OnAfterFrame.Unsubscribe(afterFrame_);
}

void KitWorldRunner::Awake() {
  ecs::WorldHost::Awake();
  Engine& e = engine();
  // Kept for the teardown, and non-null exactly while the frame subscription is live.
  hooked_ = &e;
  // Changed variables reach the store at most once a second of real time: a running timer
  // changes every frame, its text costs far more than the frame, and the store reaches the
  // disk only at the game's saves anyway. The last change is written on the way out.
  afterFrame_ = e.OnAfterFrame.Subscribe([this, &e] {
    sinceStoreWrite_ += e.time.unscaledDeltaTime;
    const bool write = sinceStoreWrite_ >= kStoreWriteSeconds;
    // The overshoot is dropped, not carried over, so two of these writes are never less than a
    // second apart: with frames of 0.4 s the sum goes 0.4, 0.8, 1.2, the third frame writes, and
    // counting restarts from 0 rather than 0.2.
    if (write) sinceStoreWrite_ = 0;
    // Runs every frame, because the assets need each frame closed; a null store marks the frames
    // that write nothing.
    assets_->EndFrame(write ? &e.prefs() : nullptr);
  });
}

void KitWorldRunner::OnDestroy() {
  // Null when Awake never ran or the teardown is already done, so there is neither a store to
  // write to nor a subscription to end.
  if (hooked_) {
    assets_->EndFrame(&hooked_->prefs());  // a change made after the last frame ended
    hooked_->OnAfterFrame.Unsubscribe(afterFrame_);
    hooked_ = nullptr;
  }
  ecs::WorldHost::OnDestroy();
}

// InstallKit adds the queue itself; the fallback serves a runner made without it. Later calls find
// the queue made by the first, so records gather in one place in call order.
void KitWorldRunner::Enqueue(AnalyticsData record) {
  AnalyticsQueueComponent* queue = world().Singleton<AnalyticsQueueComponent>();
  if (!queue) queue = world().Add<AnalyticsQueueComponent>(world().CreateEntity());
  queue->EventsQueue.push_back(std::move(record));
}

// Every event gets a fresh entity, so several raised in one frame stand side by side instead of
// replacing each other.
ecs::Entity KitWorldRunner::CreateEvent(AnalyticsEventComponent event) {
  const ecs::Entity e = world().CreateEntity();
  world().Add<AnalyticsEventComponent>(e, std::move(event));
  return e;
}

KitWorldRunner& InstallKit(Engine& engine, const KitSettings& settings) {
  Scene& scene = engine.scene();
  GameObject& host = scene.CreateObject("KitWorld");
  KitWorldRunner& runner = host.AddComponent<KitWorldRunner>();
  ecs::Assets& assets = runner.assets();
  assets.SetLog(&engine.log);
  ecs::World& world = runner.world();

  // ---- Assets ----
  runner.analyticsEvent = &assets.Create<AnalyticsEvent>("AnalyticsEvent");
  runner.advertisingEvent = &assets.Create<AdvertisingEvent>("AdvertisingEvent");
  runner.adEvents = &assets.Create<AdEventDictionary>("AdEventDictionary");
  runner.hapticsEvent = &assets.Create<HapticsEvent>("HapticsEvent");
  runner.hapticsConfiguration = &assets.Create<VariableHapticsDictionary>("HapticsConfiguration");
  runner.enableVibration = &assets.Create<ecs::GlobalVariableBool>("EnableVibration", true);
  runner.sessionTimer = &assets.Create<TimerVariable>("SessionTimer", settings.sessionTimer);
  // The key and autoSave have to be in place before LoadSaved below, which looks the timer up
  // under this key. No other asset here is given either.
  runner.sessionTimer->key = settings.sessionTimerKey;
  runner.sessionTimer->autoSave = true;
  auto& metricsKeyAndroid = assets.Create<ecs::GlobalVariableString>("MetricsKeyAndroid", settings.metricsKeyAndroid);
  auto& metricsKeyiOS = assets.Create<ecs::GlobalVariableString>("MetricsKeyiOS", settings.metricsKeyiOS);
  auto& attributionKey = assets.Create<ecs::GlobalVariableString>("AttributionKey", settings.attributionKey);
  auto& installTrackerDevKey =
      assets.Create<ecs::GlobalVariableString>("InstallTrackerDevKey", settings.installTrackerDevKey);
  auto& iOSAppID = assets.Create<ecs::GlobalVariableString>("IOSAppID", settings.iOSAppID);

  // The SDK objects the start-up instantiates.
  GameObject& metricsTemplate = scene.CreateTemplate("AppMetrics");
  metricsTemplate.AddComponent<AppMetricsRuntime>();
  GameObject& gameStatsTemplate = scene.CreateTemplate("GameAnalytics");
  GameObject& installTrackerTemplate = scene.CreateTemplate("InstallTracker");
  auto& metricsTemplateVar = assets.Create<ecs::GlobalVariableGameObject>("MetricsTemplate", &metricsTemplate);
  auto& gameStatsTemplateVar = assets.Create<ecs::GlobalVariableGameObject>("GameStatsTemplate", &gameStatsTemplate);
  auto& installTrackerTemplateVar =
      assets.Create<ecs::GlobalVariableGameObject>("InstallTrackerTemplate", &installTrackerTemplate);

  // Comes after the assets exist and before any system is wired, so the timer system starts from
  // the stored countdown if there is one, and otherwise from the one in settings.
  assets.LoadSaved(engine.prefs(), engine.log);

  // ---- The world ----
  world.Add<AnalyticsQueueComponent>(world.CreateEntity());

  auto& report = world.AddSystem<AnalyticsReportSystem>(engine.log);
  // The same asset goes to the analytics system below; this shared event is the link between the
  // two.
  report.sendAnalyticsEvent = runner.analyticsEvent;
  auto& timers = world.AddSystem<TimerSystem>(engine.time);
  timers.timers.push_back(runner.sessionTimer);
  auto& enable = world.AddSystem<EnableVibrationSystem>();
  enable.enableVibration = runner.enableVibration;

  auto& analytics = world.AddSystem<AnalyticsSystem>(engine, runner.sdks());
  analytics.analyticsEvent = runner.analyticsEvent;
  analytics.metricsKeyiOS = &metricsKeyiOS;
  analytics.metricsKeyAndroid = &metricsKeyAndroid;
  analytics.attributionKey = &attributionKey;
  analytics.installTrackerDevKey = &installTrackerDevKey;
  analytics.iOSAppID = &iOSAppID;
  analytics.metricsTemplate = &metricsTemplateVar;
  analytics.gameStatsTemplate = &gameStatsTemplateVar;
  analytics.installTrackerTemplate = &installTrackerTemplateVar;
  // Takes the social provider from the same KitSdks that the analytics system received, so both
  // work on one object.
  auto& routing =
      world.AddSystem<RedesignedAnalyticsSystem>(engine.log, engine.appMetrics(), runner.sdks().social, engine.gameAnalytics());
  auto& vibration = world.AddSystem<VibrationSystem>();
  vibration.hapticsEvent = runner.hapticsEvent;
  auto& custom = world.AddSystem<CustomVibrationSystem>();
  // Unlike the neighbouring systems, this one is handed the asset's value, read once here, and not
  // a pointer to the asset.
  custom.eventsDictionary = runner.hapticsConfiguration->Value();

  // The world owns the systems; these are plain pointers for looking in, null until this point.
  runner.reportSystem = &report;
  runner.timerSystem = &timers;
  runner.analyticsSystem = &analytics;
  runner.routingSystem = &routing;
  return runner;
}

}  // namespace kit
