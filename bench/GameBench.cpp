// The whole game scene under load: a heavy combat frame, the income estimate, a save to
// the SQLite store, headless play speed, and the resident set over a long session.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "combat/CannonScript.h"
#include "combat/EnemyScript.h"
#include "combat/ProjectileScript.h"
#include "core/PlayerController.h"
#include "localisation/Translator.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/desktop/SqlitePrefs.h"
#include "scene/GameScene.h"
#include "support/HeavyCombatSession.h"

namespace {

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

}  // namespace

static void BM_HeavyCombatFrame(benchmark::State& state) {
  MemoryPrefs prefs;
  HeavySave(prefs);
  BenchSession s(prefs);
  FillTheAir(s);
  for (auto _ : state) s.Frame(10);
  state.counters["projectiles"] = static_cast<double>(s.engine.scene().FindObjectsOfType<ProjectileScript>().size());
}
BENCHMARK(BM_HeavyCombatFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

static void BM_CalculationMoneyPerSecBestOpp(benchmark::State& state) {
  MemoryPrefs prefs;
  prefs.SetInt("Урон", 25);
  prefs.SetInt("Холодные пули", 10);
  prefs.SetInt("Ядовитые пули", 8);
  prefs.SetInt("Шипы", 6);
  prefs.SetInt("Снижение брони", 5);
  prefs.SetInt("Минипушка", 1);
  prefs.SetInt("Минипушка (+10% к урону)", 1);
  BenchSession s(prefs);
  for (auto _ : state) benchmark::DoNotOptimize(s.parts.controller->CalculationMoneyPerSecBestOpp());
}
BENCHMARK(BM_CalculationMoneyPerSecBestOpp)->Unit(benchmark::kMicrosecond);

static void BM_GameSaveToSqlite(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("overheat-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    std::string message;
    auto prefs = SqlitePrefs::Open((dir / "prefs.sqlite").string(), &message);
    BenchSession s(*prefs);
    s.parts.controller->GameSave();
    float money = 0;
    for (auto _ : state) {
      s.parts.controller->Money = (money += 1.5f);  // something changes between saves
      s.parts.controller->GameSave();
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameSaveToSqlite)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Game seconds simulated per wall second at the default tap rate (5 a second).
static void BM_HeadlessPlayMinute(benchmark::State& state) {
  for (auto _ : state) {
    MemoryPrefs prefs;
    BenchSession s(prefs);
    for (int i = 0; i < 60 * 60; ++i) s.Frame(5);
  }
  state.SetItemsProcessed(state.iterations() * 60);  // items = game seconds
}
BENCHMARK(BM_HeadlessPlayMinute)->Unit(benchmark::kMillisecond);

// The resident set after a game day against the one after its first minute.
static void BM_ResidentSetOverAGameDay(benchmark::State& state) {
  for (auto _ : state) {
    MemoryPrefs prefs;
    BenchSession s(prefs);
    for (int i = 0; i < 60 * 60; ++i) s.Frame(5);
    const long afterMinute = ResidentKiB();
    for (int i = 0; i < 60 * (86400 - 60); ++i) s.Frame(5);
    const long afterDay = ResidentKiB();
    state.counters["rss_minute_KiB"] = static_cast<double>(afterMinute);
    state.counters["rss_day_KiB"] = static_cast<double>(afterDay);
    state.counters["growth_pct"] = 100.0 * static_cast<double>(afterDay - afterMinute) / static_cast<double>(afterMinute);
  }
}
BENCHMARK(BM_ResidentSetOverAGameDay)->Unit(benchmark::kSecond)->Iterations(1);
