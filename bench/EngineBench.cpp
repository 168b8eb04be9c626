// One engine frame of a scene of 1000 objects with one component each.
#include <benchmark/benchmark.h>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace {
class Spinner : public Behaviour<Spinner> {
 public:
  float speed = 90;
  // Scaling by the frame's time makes the turn independent of frame rate: at 1/60 s a frame, 90
  // gives 1.5 per call.
  void Update() override { transform().RotateZ(speed * engine().time.deltaTime); }
};
}  // namespace

static void BM_EngineFrame1000Objects(benchmark::State& state) {
  ManualClock clock;
  MemoryPrefs prefs;
  Engine engine(clock, prefs);
  for (int i = 0; i < 1000; ++i) engine.scene().CreateObject("spinner").AddComponent<Spinner>();
  engine.scene().Load();
  // Run before the timing loop, so work done only on the first frame stays out of the measurement.
  engine.Frame(1.0f / 60);
  for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_EngineFrame1000Objects)->Unit(benchmark::kMicrosecond);
