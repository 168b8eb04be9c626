// The whole game scene under load: a heavy combat frame, frames of a fresh and of a
// late-game save, the income estimate, a save to the SQLite store, the speed of the real
// headless `play` (store, analytics log and stand-ins included), and the resident set over
// a simulated game day.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/HeadlessPlay.h"
#include "combat/CannonScript.h"
#include "combat/EnemyScript.h"
#include "combat/ProjectileScript.h"
#include "core/PlayerController.h"
#include "localisation/Translator.h"
#include "platform/Camera.h"
#include "platform/DateTime.h"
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

// A data directory of its own holding a save, as the game leaves one; removed with it.
class SaveFolder {
 public:
  explicit SaveFolder(void (*fill)(Prefs&)) {
    std::string dir = (std::filesystem::temp_directory_path() / "overheat-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) return;
    path_ = dir;
    if (!fill) return;
    std::string message;
    std::unique_ptr<SqlitePrefs> prefs = SqlitePrefs::Open((path_ / "prefs.sqlite").string(), &message);
    if (!prefs) {
      std::fprintf(stderr, "%s\n", message.c_str());
      path_.clear();
      return;
    }
    fill(*prefs);
    prefs->Save();
  }
  ~SaveFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;
  bool ok() const { return !path_.empty(); }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

void LateGame1000(Prefs& p) { LateGameSave(p, 1000); }

// Frames of a session after `warmSeconds` of play, at the headless run's default tap rate.
// What is in the air is counted at the end of the warm-up, a fixed point of the same play
// in every run, not after however many iterations the timing took.
void PlayFrames(benchmark::State& state, BenchSession& s, double warmSeconds) {
  for (int i = 0; i < warmSeconds * 60; ++i) s.Frame(5);
  state.counters["projectiles"] = static_cast<double>(s.engine.scene().FindObjectsOfType<ProjectileScript>().size());
  state.counters["enemy_lvl"] = s.parts.enemy ? s.parts.enemy->Lvl : 0;
  for (auto _ : state) s.Frame(5);
}

}  // namespace

static void BM_HeavyCombatFrame(benchmark::State& state) {
  MemoryPrefs prefs;
  HeavySave(prefs);
  BenchSession s(prefs);
  FillTheAir(s);
  state.counters["projectiles"] = static_cast<double>(s.engine.scene().FindObjectsOfType<ProjectileScript>().size());
  for (auto _ : state) s.Frame(10);
}
BENCHMARK(BM_HeavyCombatFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One frame of play on a fresh save and on late-game saves whose nine fighting stats are at
// 1,000, 10,000 and 100,000 (level 5000, multi-shot, every mini-cannon), five taps a second,
// after ten seconds of play, against the enemy of level 1, 50 or 160 (the player sends it
// up before the warm-up). The projectile count in the air is the design's: it grows with
// the mini-cannons' fire rate and the extra cores, and with an enemy that takes longer to
// die.
static void BM_PlayFrameFreshSave(benchmark::State& state) {
  MemoryPrefs prefs;
  BenchSession s(prefs);
  PlayFrames(state, s, 10);
}
BENCHMARK(BM_PlayFrameFreshSave)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

static void BM_PlayFrameLateGame(benchmark::State& state) {
  MemoryPrefs prefs;
  LateGameSave(prefs, static_cast<int>(state.range(0)));
  BenchSession s(prefs);
  const int enemyLevel = static_cast<int>(state.range(1));
  while (s.parts.enemy->Lvl < enemyLevel && s.parts.enemy->IsCanGoOnNextLvl()) s.parts.enemy->NextLvl();
  PlayFrames(state, s, 10);
}
BENCHMARK(BM_PlayFrameLateGame)->ArgNames({"stats", "enemy"})
    ->Args({1000, 1})->Args({1000, 50})->Args({1000, 160})->Args({10000, 160})->Args({100000, 160})
    ->Unit(benchmark::kMicrosecond)->MinTime(1.0);

static void BM_CalculationMoneyPerSecBestOpp(benchmark::State& state) {
  MemoryPrefs prefs;
  prefs.SetInt("Урон", 25);
  prefs.SetInt("Холодные пули", 10);
  prefs.SetInt("Ядовитые пули", 8);
  prefs.SetInt("Шипы", 6);
  prefs.SetInt("Снижение брони", 5);
  prefs.SetInt("Минипушка", 1);
  prefs.SetInt("Минипушка (+10% к урону)", 1);
  prefs.SetInt("ABTest_TMoneyScale_CurrentCohort", 2);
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

// `overheat play --headless --seconds 60` as the executable runs it: the SQLite store of a
// data directory of its own, the analytics log, the advert, purchase and remote
// configuration stand-ins, the scene built, a game minute played at five taps a second and
// the game saved. Items are game seconds, so items per second is the multiple of real time.
// Each run starts from the same save, outside the timing.
static void HeadlessPlayMinute(benchmark::State& state, void (*fill)(Prefs&)) {
  for (auto _ : state) {
    SaveFolder folder(fill);
    if (!folder.ok()) {
      state.SkipWithError("cannot create a data directory");
      return;
    }
    PlayOptions o;
    o.dataDir = folder.path();
    o.seconds = 60;
    o.language = "en";
    o.nowMillis = DateTime::ToMillis(*DateTime::ParseIso("2026-06-01T12:00:00"));
    const auto start = std::chrono::steady_clock::now();
    const PlayResult r = RunHeadlessPlay(o);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (r.exitCode != 0) {
      state.SkipWithError("the headless run failed");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * 60);  // items = game seconds
}
static void BM_HeadlessPlayMinuteFreshSave(benchmark::State& state) { HeadlessPlayMinute(state, nullptr); }
BENCHMARK(BM_HeadlessPlayMinuteFreshSave)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
static void BM_HeadlessPlayMinuteLateGame(benchmark::State& state) { HeadlessPlayMinute(state, LateGame1000); }
BENCHMARK(BM_HeadlessPlayMinuteLateGame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

// The resident set after a simulated game day against the one after its first minute and
// its first hour, on a fresh save and on the late-game one; and the heap in use at those
// times (the allocator keeps the peak a swinging number of projectiles needed, so the
// resident set can grow where nothing leaks).
static void ResidentSetOverAGameDay(benchmark::State& state, void (*fill)(Prefs&)) {
  auto heapKiB = [] { return static_cast<double>(mallinfo2().uordblks) / 1024.0; };
  for (auto _ : state) {
    MemoryPrefs prefs;
    if (fill) fill(prefs);
    BenchSession s(prefs);
    for (int i = 0; i < 60 * 60; ++i) s.Frame(5);
    const long afterMinute = ResidentKiB();
    const double heapMinute = heapKiB();
    for (int i = 0; i < 60 * (3600 - 60); ++i) s.Frame(5);
    const long afterHour = ResidentKiB();
    for (int i = 0; i < 60 * (86400 - 3600); ++i) s.Frame(5);
    const long afterDay = ResidentKiB();
    state.counters["rss_minute_KiB"] = static_cast<double>(afterMinute);
    state.counters["rss_hour_KiB"] = static_cast<double>(afterHour);
    state.counters["rss_day_KiB"] = static_cast<double>(afterDay);
    state.counters["growth_pct"] = 100.0 * static_cast<double>(afterDay - afterMinute) / static_cast<double>(afterMinute);
    state.counters["growth_after_hour_pct"] =
        100.0 * static_cast<double>(afterDay - afterHour) / static_cast<double>(afterHour);
    state.counters["heap_minute_KiB"] = heapMinute;
    state.counters["heap_day_KiB"] = heapKiB();
  }
}
static void BM_ResidentSetOverAGameDayFreshSave(benchmark::State& state) { ResidentSetOverAGameDay(state, nullptr); }
BENCHMARK(BM_ResidentSetOverAGameDayFreshSave)->Unit(benchmark::kSecond)->Iterations(1);
static void BM_ResidentSetOverAGameDayLateGame(benchmark::State& state) { ResidentSetOverAGameDay(state, LateGame1000); }
BENCHMARK(BM_ResidentSetOverAGameDayLateGame)->Unit(benchmark::kSecond)->Iterations(1);
