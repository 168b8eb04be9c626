// One automatic backup of the desktop save, as the game makes it on its main thread at
// start and every ten minutes of play: the late-game store the real game saved (every
// key it writes, the kit's and the analytics facade's included), copied with SQLite's
// online backup into a new file in the backups folder, renamed into place, and the folder
// pruned. Target: at most 2 ms a backup, so it never shows as a frame hitch.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/PlayerController.h"
#include "platform/desktop/SqlitePrefs.h"
#include "platform/desktop/StoreBackups.h"
#include "support/HeavyCombatSession.h"

static void BM_StoreBackup(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("overheat-bench-backup-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::string message;
    auto prefs = SqlitePrefs::Open((dir / "prefs.sqlite").string(), &message);
    HeavySave(*prefs);
    BenchSession s(*prefs);
    s.parts.controller->GameSave();
    StoreBackups backups(StoreBackups::FolderIn(dir));
    double now = s.clock.NowMillis();
    std::string error;
    for (auto _ : state) {
      now += 600000;  // ten minutes of play between backups
      if (!backups.Make(*prefs, "play", now, &error)) {
        state.SkipWithError(error.c_str());
        break;
      }
    }
    state.counters["keys"] = static_cast<double>(prefs->List().size());
    state.counters["kept"] = static_cast<double>(backups.List().size());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreBackup)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
