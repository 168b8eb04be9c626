// `overheat estimate`: the income estimate of a save, for designers and support. It loads
// the save into the real scene and never writes it back.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CliOptions.h"
#include "app/Commands.h"
#include "app/DataDirectory.h"
#include "core/FloatText.h"
#include "core/PlayerController.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/desktop/SqlitePrefs.h"
#include "scene/GameScene.h"

namespace {

// Keys are written by hand in a fixed order. Floats go through f, while the integer levels and the
// flag cannot be non-finite and are written directly.
std::string Json(const CalculatedStats& s) {
  auto f = [](float v) {
    // JSON has no NaN or infinity: those become null rather than invalid output.
    return std::isfinite(v) ? ShortestFloatText(v) : std::string("null");
  };
  return std::string("{") + "\"MoneyPerSec\":" + f(s.MoneyPerSec) +
         ",\"MoneyPerSecFromEnemy\":" + f(s.MoneyPerSecFromEnemy) + ",\"IncomePerSec\":" + f(s.IncomePerSec) +
         ",\"MaxLvl\":" + std::to_string(s.MaxLvl) + ",\"Lvl\":" + std::to_string(s.Lvl) +
         ",\"DegreesPerSecTotal\":" + f(s.DegreesPerSecTotal) + ",\"DegreesPerShootTotal\":" +
         f(s.DegreesPerShootTotal) + ",\"ShootPerSec\":" + f(s.ShootPerSec) + ",\"TimePartUnArmor\":" +
         f(s.TimePartUnArmor) + ",\"TimePartUnGum\":" + f(s.TimePartUnGum) + ",\"TimePartAced\":" +
         f(s.TimePartAced) + ",\"EVTotalDamagePerSec\":" + f(s.EVTotalDamagePerSec) +
         ",\"EVDamageFromMiniCannonPerSec\":" + f(s.EVDamageFromMiniCannonPerSec) + ",\"ChangeHPPerSec\":" +
         f(s.ChangeHPPerSec) + ",\"CountShoots\":" + f(s.CountShoots) +
         ",\"bCanKill\":" + (s.bCanKill ? "true" : "false") + "}";
}

struct EstimateArgs {
  std::string dataDir;
  int level = 0;
  // Kept apart from the level because 0 is both the default and something a user can type:
  // `--level 0` is refused, while no option at all prints the whole list.
  bool hasLevel = false;
  std::string format = "text";
};

}  // namespace

void AddEstimateCommand(CLI::App& app, int& exitCode) {
  auto args = std::make_shared<EstimateArgs>();
  auto* sub = app.add_subcommand("estimate", "Print the income estimate of a save");
  AddDataDirOption(*sub, args->dataDir, "Folder of the save");
  auto* level = sub->add_option("--level", args->level,
                                "One enemy level, up to the last one with finite numbers (default: the best level, then 1 to 45)");
  sub->add_option("--format", args->format, "text or json");
  sub->callback([args, level, &exitCode] {
    args->hasLevel = level->count() > 0;
    if (args->format != "text" && args->format != "json") {
      std::fprintf(stderr, "overheat estimate: --format must be text or json, not \"%s\"\n", args->format.c_str());
      exitCode = 2;
      return;
    }
    std::unique_ptr<Prefs> prefs = DataDirectory::OpenPrefsToRead(args->dataDir);
    if (!prefs) {
      exitCode = 2;
      return;
    }
    ManualClock clock(SystemClock().NowMillis());
    Engine engine(clock, *prefs);
    GameSceneParts parts = BuildGameScene(engine);
    engine.scene().Load();
    engine.Frame(0);  // runs the start steps, which load the save

    // Past the last enemy level with finite numbers the estimate has no finite answer. That
    // level is the save's own: its A/B cohort scales the enemy, so it is known only now.
    const int highest = PlayerController::HighestReachableLvl();
    if (args->hasLevel && (args->level < 1 || args->level > highest)) {
      std::fprintf(stderr,
                   "overheat estimate: --level must be from 1 to %d (the enemy's numbers are infinite beyond it)\n",
                   highest);
      exitCode = 2;
      return;
    }

    const PlayerController& pc = *parts.controller;
    const bool json = args->format == "json";
    if (args->hasLevel) {
      const CalculatedStats s = pc.CalculationMoneyPerSec(args->level);
      std::printf("%s\n", json ? Json(s).c_str() : s.ToString().c_str());
    } else if (json) {
      std::string out = "[" + Json(pc.CalculationMoneyPerSecBestOpp());
      for (int n = 1; n <= 45; ++n) out += "," + Json(pc.CalculationMoneyPerSec(n));
      std::printf("%s]\n", out.c_str());
    } else {
      std::printf("Best level:\n%s\n", pc.CalculationMoneyPerSecBestOpp().ToString().c_str());
      for (int n = 1; n <= 45; ++n) std::printf("\nLevel %d:\n%s\n", n, pc.CalculationMoneyPerSec(n).ToString().c_str());
    }
    exitCode = 0;
  });
}
