// Cost of the display text of a number, over the magnitudes the panels show (every label
// is rewritten each frame, so this runs dozens of times per frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "core/HelperStringConverter.h"

namespace {

std::vector<float> Magnitudes() {
  std::vector<float> values;
  for (float v = 0.003f; v < 3e38f; v *= 3.7f) values.push_back(v);  // about 70 values, 1e-3 to 1e38
  return values;
}

}  // namespace

static void BM_GetStringFromFloatSpread(benchmark::State& state) {
  const std::vector<float> values = Magnitudes();
  for (auto _ : state) {
    for (float v : values) benchmark::DoNotOptimize(HelperStringConverter::GetStringFromFloat(v));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_GetStringFromFloatSpread);

// The common case on screen: money and prices between a thousand and a trillion.
static void BM_GetStringFromFloatMoney(benchmark::State& state) {
  const float values[] = {1234.5f, 56789.0f, 987654.0f, 1.5e7f, 2.75e9f, 6.1e11f};
  for (auto _ : state) {
    for (float v : values) benchmark::DoNotOptimize(HelperStringConverter::GetStringFromFloat(v));
  }
  state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(BM_GetStringFromFloatMoney);
