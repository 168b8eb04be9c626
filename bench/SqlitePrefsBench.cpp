// One autosave on the SQLite store: the game's ~80 keys rewritten and flushed in one
// transaction, as every 3 seconds of play. Target: median at most 0.3 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop/SqlitePrefs.h"

namespace {

// Each name is a key of its own. WriteSave gives the 28 names consecutive values by position, 13
// to 40 at tick 0, so adding or dropping one shifts the values after it and the reported key
// count.
const char* const StatNames[] = {
    "Урон", "Скорость кулеров", "Макс. температура", "Холодные пули", "Минипушка", "Сила холода",
    "Атака минипушек", "Жаропрочность", "Множитель денег", "Объем сейфа", "Ядовитые пули", "Скорость минипушек",
    "Процент крита", "Сила крита", "Минипушка (+10% к урону)", "Шипы", "Длительность эффектов", "Снижение брони",
    "Дополнительные ядра", "Жидкий азот", "Минипушка (+20% к урону)", "Восстановление азота", "Точность", "Сила яда",
    "Запасы азота", "Сила синяков", "Минипушка (+40% к урону)", "Криты минипушкам",
};

const char* const PerkNames[] = {
    "Max temperature perk", "Minigun damage perk", "Heat resistance perk", "Small cooler perk", "Middle cooler perk",
    "Big cooler perk", "More AdsCoin per ad 1", "More AdsCoin per ad 2", "More AdsCoin per ad 3", "More Coin per ad 1",
    "More Coin per ad 2", "More Coin per ad 3", "Small damage perk", "Middle damage perk", "Big damage perk",
    "Tap-tap cooler", "ADS Mini-gun", "Trigger effects chances", "AdsCoin Generator", "Multi shot",
    "More crystals per ads 1", "More crystals per ads 2", "More crystals per ads 3",
};

// Prints a time in milliseconds with 15 significant digits. For the 14-digit instants used here
// that keeps one decimal, so 63791234567890.1 survives as text and a step of 16.7 ms between saves
// changes the string.
std::string Instant(double millis) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", millis);
  return text;
}

// The save of the game, in its order, with every value moved on by `tick`.
int WriteSave(Prefs& prefs, int tick) {
  const float t = static_cast<float>(tick);
  const double now = 63791234567890.1 + tick * 16.7;
  prefs.SetFloat("Money", 1234.5f + t);
  prefs.SetFloat("Income", 12.25f + t);
  prefs.SetFloat("BankMoney", 500.0f + t);
  prefs.SetInt("Emerald", 40 + tick);
  prefs.SetInt("AdsCoin", 7 + tick);
  prefs.SetInt("NoAds", tick & 1);
  prefs.SetFloat("CurrentTemperature", 80.5f + t);
  prefs.SetFloat("CurrentNitro", 200.0f - t);
  prefs.SetInt("Lvl", 30 + tick);
  prefs.SetString("LastUpdate", Instant(now));
  prefs.SetInt("bSoundOn", 1);
  prefs.SetInt("bShowTutorialUpgrade", 1);
  prefs.SetInt("bShowTutorialAdsCoinShop", tick & 1);
  // Thirteen keys are written above. From here the counter serves both as the running key count
  // and as an offset that gives neighbouring keys different values, so it must match the number of
  // calls before it.
  int keys = 13;
  for (const char* name : StatNames) prefs.SetInt(name, tick + keys++);
  const char* const counts[] = {"Inv.FastCold", "Inv.PermanentBoosterCooler", "Inv.PermanentBoosterMainDamage",
                                "Inv.PermanentBoosterMiniCannonDamage", "Inv.PermanentBoosterMoney"};
  for (const char* name : counts) prefs.SetInt(name, tick + keys++);
  const char* const timed[] = {"Inv.BoosterCooler", "Inv.BoosterMainDamage", "Inv.BoosterMiniCannonDamage",
                               "Inv.BoosterMoney"};
  // These instants are stored as text, 46 to 49 ms before now, since 13 + 28 + 5 keys precede
  // them.
  for (const char* name : timed) prefs.SetString(name, Instant(now - keys++));
  for (const char* name : PerkNames) prefs.SetInt(name, tick + keys++);
  prefs.SetInt("CountEmeraldAds", tick);
  prefs.SetString("TimeRefreshAds", Instant(now + 3.6e6));
  prefs.SetInt("CountAdsQuest", tick);
  prefs.SetInt("AdsQuestLevel", tick);
  prefs.SetInt("AdsQuestFinished", tick & 1);
  prefs.SetString("TimeRefreshQuestAds", Instant(now + 8.64e7));
  prefs.SetInt("IAPCounter", tick);
  // Adds the seven keys written after the last loop: 13 + 28 + 5 + 4 + 23 + 7 = 80, whatever the
  // tick.
  return keys + 7;
}

}  // namespace

static void BM_SqlitePrefsAutosave(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "overheat-bench-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so dir holds the real folder name afterwards.
  // Each run of the function gets a fresh store.
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("cannot create a temp folder");
    return;
  }
  {
    std::string message;
    auto prefs = SqlitePrefs::Open(dir + "/prefs.sqlite", &message);
    if (!prefs) {
      state.SkipWithError(message.c_str());
    } else {
      // The first save is made outside the timing so that the keys already exist. The loop then
      // measures overwriting them, not inserting them into an empty store.
      int tick = 0, keys = WriteSave(*prefs, tick);
      prefs->Save();
      for (auto _ : state) {
        // The tick rises before each write, so money, levels and instants differ from the stored
        // ones and flags taken from its lowest bit flip. Setting the values is timed along with
        // the flush.
        WriteSave(*prefs, ++tick);
        if (!prefs->Save()) state.SkipWithError(prefs->LastError().c_str());
      }
      state.counters["keys"] = keys;
    }
  }
  // The store has gone out of scope by now, so its file is no longer held when the folder is
  // deleted. The error code keeps a failed removal from throwing.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
// Only the aggregates of the 15 repetitions are printed. The median among them is the figure to
// hold against the target, which is 300 in this unit.
BENCHMARK(BM_SqlitePrefsAutosave)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
