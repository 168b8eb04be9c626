// `overheat report`: simulates every A/B cohort with the same seeds and writes one HTML page
// that a designer opens in any browser, offline, as a first look at a change.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "app/OptionValues.h"
#include "app/ReportPage.h"
#include "app/SimulationRun.h"
#include "platform/desktop/render/ChartPictures.h"

namespace {

constexpr int kCohorts = 3;
constexpr std::uint64_t kMaxSeed = (1ull << 53) - 1;

struct ReportOptions {
  std::string players = "20";
  std::string minutes = "60";
  std::string seed = "1";
  std::string strategy = "cheapest";
  std::string taps = "5";
  std::string jobs;
  std::string out = "report.html";
};

}  // namespace

void AddReportCommand(CLI::App& app, int& exitCode) {
  auto* sub = app.add_subcommand("report", "Simulate every A/B cohort and write one HTML page of charts and a table");
  auto o = std::make_shared<ReportOptions>();
  sub->add_option("--players", o->players, "Players per cohort (1 to 10000)")->capture_default_str();
  sub->add_option("--minutes", o->minutes, "Game minutes each plays (above 0, up to 10080)")->capture_default_str();
  sub->add_option("--seed", o->seed, "Seed of each cohort's first player; player i plays seed + i")->capture_default_str();
  sub->add_option("--strategy", o->strategy, "What the bots buy: cheapest, best-value or hoarder")->capture_default_str();
  sub->add_option("--taps-per-second", o->taps, "Taps on the cannon per game second (0 to 1000)")->capture_default_str();
  sub->add_option("--jobs", o->jobs, "Players played at once, each in a process of its own (default: the cores)");
  sub->add_option("--out", o->out, "The HTML file to write")->capture_default_str();
  sub->callback([o, &exitCode] {
    auto fail = [&exitCode](const std::string& message) {
      std::fprintf(stderr, "overheat report: %s\n", message.c_str());
      exitCode = 2;
    };
    std::uint64_t players = 0, seed = 0, jobs = 0;
    double minutes = 0, taps = 0;
    if (!ParseWholeOption(o->players, 1, 10000, players))
      return fail("--players must be a whole number from 1 to 10000, got '" + o->players + "'");
    if (!ParseDecimalOption(o->minutes, 0, 10080, minutes) || !(minutes > 0))
      return fail("--minutes must be a number of minutes above 0, up to 10080, got '" + o->minutes + "'");
    if (!ParseWholeOption(o->seed, 0, kMaxSeed - (players - 1), seed))
      return fail("--seed must be a whole number from 0 to " + std::to_string(kMaxSeed - (players - 1)) + ", got '" +
                  o->seed + "'");
    const std::optional<BotStrategy> strategy = BotStrategyFromName(o->strategy);
    if (!strategy) return fail("unknown strategy '" + o->strategy + "' (cheapest, best-value or hoarder)");
    if (!ParseDecimalOption(o->taps, 0, 1000, taps))
      return fail("--taps-per-second must be a number from 0 to 1000, got '" + o->taps + "'");
    if (o->jobs.empty()) o->jobs = std::to_string(DefaultJobs());
    if (!ParseWholeOption(o->jobs, 1, 1024, jobs)) return fail("--jobs must be a whole number from 1 to 1024, got '" + o->jobs + "'");
    std::string error;
    const std::unique_ptr<ChartPictures> pictures = ChartPictures::Create(&error);
    if (!pictures) return fail(error);
    std::ofstream file(o->out, std::ios::binary | std::ios::trunc);
    if (!file) return fail("cannot write " + o->out);

    // The same seeds in every cohort: differences between cohorts are the cohorts'.
    std::vector<PlayerSpec> specs;
    for (int cohort = 0; cohort < kCohorts; ++cohort)
      for (std::uint64_t i = 0; i < players; ++i) {
        PlayerSpec s;
        s.index = static_cast<int>(specs.size());
        s.seed = seed + i;
        s.cohort = cohort;
        s.strategy = *strategy;
        s.minutes = minutes;
        s.tapsPerSecond = taps;
        specs.push_back(s);
      }
    std::vector<PlayerOutcome> outcomes;
    if (!RunPlayers(std::move(specs), static_cast<int>(jobs), outcomes, &error)) {
      std::fprintf(stderr, "overheat report: %s\n", error.c_str());
      exitCode = 1;
      return;
    }
    ReportSettings settings;
    settings.playersPerCohort = static_cast<int>(players);
    settings.minutes = minutes;
    settings.seed = seed;
    settings.strategy = *strategy;
    settings.tapsPerSecond = taps;
    settings.commandLine = "overheat report --players " + o->players + " --minutes " + o->minutes + " --seed " +
                           o->seed + " --strategy " + o->strategy + " --taps-per-second " + o->taps;
    file << ReportHtml(settings, outcomes, *pictures);
    file.close();
    if (!file) return fail("cannot write " + o->out);
    exitCode = 0;
  });
}
