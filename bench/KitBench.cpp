// The service kit under load: the analytics data route and entity route with 10,000
// events a frame, and 100,000 entity timers run down in one frame (target: 2 ms on one
// core, with no heap allocation in the frame).
#include <benchmark/benchmark.h>

#include <string>

#include "kit/analytics/AnalyticsReportSystem.h"
#include "kit/analytics/AnalyticsSystem.h"
#include "kit/analytics/RedesignedAnalyticsSystem.h"
#include "kit/core/Timers.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/ecs/World.h"
#include "platform/sdk/KitSdks.h"

namespace {

constexpr int kRecordsPerFrame = 10000;
constexpr int kTimers = 100000;

struct AnalyticsBench {
  ManualClock clock;
  MemoryPrefs prefs;
  Engine engine{clock, prefs};
  KitSdks sdks;
  ecs::World world;
  kit::AnalyticsEvent event{"AnalyticsEvent"};
  kit::AnalyticsReportSystem& report = world.AddSystem<kit::AnalyticsReportSystem>(engine.log);
  kit::AnalyticsSystem& forward = world.AddSystem<kit::AnalyticsSystem>(engine, sdks);
  kit::RedesignedAnalyticsSystem& routing =
      world.AddSystem<kit::RedesignedAnalyticsSystem>(engine.log, engine.appMetrics(), sdks.social, engine.gameAnalytics());

  AnalyticsBench() {
    kit::AnalyticsSystem::isInitialized = true;  // the SDKs' start-up is not what is measured
    report.sendAnalyticsEvent = &event;
    forward.analyticsEvent = &event;
    world.Awake();
    sdks.social.Init();
  }
  ~AnalyticsBench() { kit::AnalyticsSystem::isInitialized = false; }

  void Frame() {
    world.Update(1.0f / 60);
    world.LateUpdate(1.0f / 60);
    event.NextFrame();
  }
};

}  // namespace

// A frame of the data route: 10,000 queued records published, then forwarded to the
// app-metrics, app-backend and game-analytics SDKs (each with a three-level name).
static void BM_KitAnalyticsDataRoute10000(benchmark::State& state) {
  AnalyticsBench b;
  auto& queue = b.report.analyticsQueue()->EventsQueue;
  const kit::AnalyticsData record("Shop>Item>Sword", "3", false);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kRecordsPerFrame; ++i) queue.push_back(record);
    state.ResumeTiming();
    b.Frame();
  }
  state.SetItemsProcessed(state.iterations() * kRecordsPerFrame);
}
BENCHMARK(BM_KitAnalyticsDataRoute10000)->Unit(benchmark::kMillisecond);

// A frame of the entity route: 10,000 event entities handed to the three providers,
// logged and removed.
static void BM_KitAnalyticsEntityRoute10000(benchmark::State& state) {
  AnalyticsBench b;
  kit::AnalyticsEventComponent event;
  event.eventName = "Shop";
  AnalyticsObjectMap item;
  item.Set("Sword", 3);
  AnalyticsObjectMap data;
  data.Set("Item", item);
  event.customData = data;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kRecordsPerFrame; ++i) b.world.Add<kit::AnalyticsEventComponent>(b.world.CreateEntity(), event);
    state.ResumeTiming();
    b.Frame();
  }
  state.SetItemsProcessed(state.iterations() * kRecordsPerFrame);
}
BENCHMARK(BM_KitAnalyticsEntityRoute10000)->Unit(benchmark::kMillisecond);

// One frame of 100,000 running entity timers (the target: 2 ms on one core and no heap
// allocation in the frame).
static void BM_KitTimers100000(benchmark::State& state) {
  Time time;
  ecs::World world;
  world.AddSystem<kit::TimerSystem>(time);
  for (int i = 0; i < kTimers; ++i) {
    kit::TimerComponent t;
    t.timeTotal = 1e9f;
    t.timeLeft = 1e9f - static_cast<float>(i);
    t.decreaseMultiplier = 1;
    t.active = true;
    t.isUnscaledTime = (i % 2) == 0;
    t.launchTimer = (i % 1000) == 0;
    world.Add<kit::TimerComponent>(world.CreateEntity(), t);
  }
  world.Update(1.0f / 60);  // wakes the system and builds its filter
  for (auto _ : state) world.Update(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * kTimers);
}
BENCHMARK(BM_KitTimers100000)->Unit(benchmark::kMicrosecond);
