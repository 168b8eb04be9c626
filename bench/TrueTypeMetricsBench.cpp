// Measuring text with the TrueType reader of the browser build: a Russian label line (every
// letter from the direct table) and symbols that search the character map each time.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/desktop/render/CairoFonts.h"
#include "platform/render/TrueTypeMetrics.h"

namespace {

// Binary mode keeps the font bytes unaltered. A file that cannot be opened gives an empty string,
// not an error, so callers rely on the check after Load.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Takes the same font directory as the Cairo renderer, with the regular face first and the bold
// one second.
std::unique_ptr<TrueTypeMetrics> LoadDejaVu(std::string* error) {
  const std::string dir = CairoFonts::DefaultDirectory();
  return TrueTypeMetrics::Load(Read(dir + "/DejaVuSans.ttf"), Read(dir + "/DejaVuSans-Bold.ttf"), error);
}

void BM_TrueTypeMeasureRussianLabel(benchmark::State& state) {
  std::string error;
  // Loading happens before the loop, so only MeasureLine is timed. Without the fonts the benchmark
  // is skipped with the loader's message.
  auto metrics = LoadDejaVu(&error);
  if (!metrics) return state.SkipWithError(error.c_str());
  for (auto _ : state)
    benchmark::DoNotOptimize(MeasureLine(*metrics, "Улучшить пушку: урон +25%, перегрев -10%", FontFace::Bold, 36));
}
BENCHMARK(BM_TrueTypeMeasureRussianLabel);

void BM_TrueTypeMeasureSymbolsOutsideTheDirectTable(benchmark::State& state) {
  std::string error;
  auto metrics = LoadDejaVu(&error);
  if (!metrics) return state.SkipWithError(error.c_str());
  for (auto _ : state)
    benchmark::DoNotOptimize(MeasureLine(*metrics, "1 250 ₽ … ∞ → ★ ♥ 😀", FontFace::Regular, 36));
}
BENCHMARK(BM_TrueTypeMeasureSymbolsOutsideTheDirectTable);

void BM_TrueTypeLoadBothFaces(benchmark::State& state) {
  const std::string dir = CairoFonts::DefaultDirectory();
  // Both files are read once up front, which keeps disk access out of the figure.
  const std::string regular = Read(dir + "/DejaVuSans.ttf"), bold = Read(dir + "/DejaVuSans-Bold.ttf");
  std::string error;
  for (auto _ : state) {
    // The reader is built and destroyed within each iteration, so the time covers setting up both
    // faces and freeing them.
    auto metrics = TrueTypeMetrics::Load(regular, bold, &error);
    if (!metrics) return state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(metrics.get());
  }
}
BENCHMARK(BM_TrueTypeLoadBothFaces)->Unit(benchmark::kMicrosecond);

}  // namespace
