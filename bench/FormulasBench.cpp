// Cost of the balance formulas: a sweep of every level function over levels 0..1000, and
// the enemy functions alone, which the income estimate evaluates for many levels at once.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "formulas/FormulaColumns.h"
#include "formulas/Formulas.h"

using FormulasSpace::Formulas;

namespace {

using LevelFn = float (*)(std::int32_t);

const LevelFn kEnemyFunctions[] = {
    Formulas::FuncOppHP,    Formulas::FuncOppRegen,      Formulas::FuncOppDefense,     Formulas::FuncOppWorth,
    Formulas::FuncOppIncome, Formulas::FuncOppGumPercent, Formulas::FuncOppMissPercent,
};

}  // namespace

static void BM_AllLevelFunctionsLevels0To1000(benchmark::State& state) {
  for (auto _ : state) {
    for (std::int32_t lvl = 0; lvl <= 1000; ++lvl) {
      for (const FormulaColumn& column : LevelFormulaColumns())
        benchmark::DoNotOptimize(column.value ? column.value(lvl) : static_cast<float>(column.count(lvl)));
    }
  }
  state.SetItemsProcessed(state.iterations() * 1001 * static_cast<std::int64_t>(LevelFormulaColumns().size()));
}
BENCHMARK(BM_AllLevelFunctionsLevels0To1000)->Unit(benchmark::kMicrosecond);

static void BM_EnemyFunctionsLevels0To1000(benchmark::State& state) {
  for (auto _ : state) {
    for (std::int32_t lvl = 0; lvl <= 1000; ++lvl)
      for (LevelFn fn : kEnemyFunctions) benchmark::DoNotOptimize(fn(lvl));
  }
  state.SetItemsProcessed(state.iterations() * 1001 * std::size(kEnemyFunctions));
}
BENCHMARK(BM_EnemyFunctionsLevels0To1000)->Unit(benchmark::kMicrosecond);

// The experience walk runs one FuncNeedExp per level passed (about 90 for this amount).
static void BM_LvlExpOf1e12Experience(benchmark::State& state) {
  const float exp = 1e12f;
  for (auto _ : state) benchmark::DoNotOptimize(Formulas::FuncLvlExp(exp));
}
BENCHMARK(BM_LvlExpOf1e12Experience);
