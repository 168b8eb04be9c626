// `overheat simulate`: bot players of one A/B cohort play the real game headless, each in a
// process of its own and on a store in memory, and the tool prints what each reached.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "app/OptionValues.h"
#include "app/SimulationRun.h"
#include "app/SimulationTable.h"

namespace {

// JSON readers keep whole numbers exact up to here.
constexpr std::uint64_t kMaxSeed = (1ull << 53) - 1;

struct SimulateOptions {
  std::string players, minutes;
  std::string cohort = "0";
  std::string strategy = "cheapest";
  std::string taps = "5";
  std::string seed = "1";
  std::string jobs;
  std::string format = "csv";
  std::string out, timeline;
};

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  return static_cast<bool>(file);
}

}  // namespace

void AddSimulateCommand(CLI::App& app, int& exitCode) {
  auto* sub = app.add_subcommand("simulate", "Bot players of one A/B cohort play the game headless; one row per player");
  auto o = std::make_shared<SimulateOptions>();
  sub->add_option("--players", o->players, "How many players (1 to 100000)")->required();
  sub->add_option("--minutes", o->minutes, "Game minutes each plays (above 0, up to 10080)")->required();
  sub->add_option("--cohort", o->cohort, "A/B cohort: 0 control, 1 (half balance scale, no interstitials), 2 (double scale)")
      ->capture_default_str();
  sub->add_option("--strategy", o->strategy, "What the bots buy: cheapest, best-value or hoarder")->capture_default_str();
  sub->add_option("--taps-per-second", o->taps, "Taps on the cannon per game second (0 to 1000)")->capture_default_str();
  sub->add_option("--seed", o->seed, "Seed of the first player; player i plays seed + i")->capture_default_str();
  sub->add_option("--jobs", o->jobs, "Players played at once, each in a process of its own (default: the cores)");
  sub->add_option("--format", o->format, "csv or json")->capture_default_str();
  sub->add_option("--out", o->out, "Write the players' table here instead of to stdout");
  sub->add_option("--timeline", o->timeline, "Also write one row per player and minute of play here");
  sub->callback([o, &exitCode] {
    auto fail = [&exitCode](const std::string& message) {
      std::fprintf(stderr, "overheat simulate: %s\n", message.c_str());
      exitCode = 2;
    };
    std::uint64_t players = 0, cohort = 0, seed = 0, jobs = 0;
    double minutes = 0, taps = 0;
    if (!ParseWholeOption(o->players, 1, 100000, players))
      return fail("--players must be a whole number from 1 to 100000, got '" + o->players + "'");
    if (!ParseDecimalOption(o->minutes, 0, 10080, minutes) || !(minutes > 0))
      return fail("--minutes must be a number of minutes above 0, up to 10080, got '" + o->minutes + "'");
    if (!ParseWholeOption(o->cohort, 0, 2, cohort)) return fail("--cohort must be 0, 1 or 2, got '" + o->cohort + "'");
    const std::optional<BotStrategy> strategy = BotStrategyFromName(o->strategy);
    if (!strategy) return fail("unknown strategy '" + o->strategy + "' (cheapest, best-value or hoarder)");
    if (!ParseDecimalOption(o->taps, 0, 1000, taps))
      return fail("--taps-per-second must be a number from 0 to 1000, got '" + o->taps + "'");
    if (!ParseWholeOption(o->seed, 0, kMaxSeed - (players - 1), seed))
      return fail("--seed must be a whole number from 0 to " + std::to_string(kMaxSeed - (players - 1)) + ", got '" +
                  o->seed + "'");
    if (o->jobs.empty()) o->jobs = std::to_string(DefaultJobs());
    if (!ParseWholeOption(o->jobs, 1, 1024, jobs)) return fail("--jobs must be a whole number from 1 to 1024, got '" + o->jobs + "'");
    if (o->format != "csv" && o->format != "json") return fail("--format must be csv or json, got '" + o->format + "'");
    const TableFormat format = o->format == "csv" ? TableFormat::Csv : TableFormat::Json;
    // Before the players play: a file that cannot be written is bad input, not a late surprise.
    for (const std::string* file : {&o->out, &o->timeline})
      if (!file->empty() && !WriteFile(*file, "")) return fail("cannot write " + *file);

    std::vector<PlayerSpec> specs;
    for (std::uint64_t i = 0; i < players; ++i) {
      PlayerSpec s;
      s.index = static_cast<int>(i);
      s.seed = seed + i;
      s.cohort = static_cast<int>(cohort);
      s.strategy = *strategy;
      s.minutes = minutes;
      s.tapsPerSecond = taps;
      specs.push_back(s);
    }
    std::vector<PlayerOutcome> outcomes;
    std::string error;
    if (!RunPlayers(std::move(specs), static_cast<int>(jobs), outcomes, &error)) {
      std::fprintf(stderr, "overheat simulate: %s\n", error.c_str());
      exitCode = 1;
      return;
    }
    std::int64_t missed = 0;
    for (const PlayerOutcome& p : outcomes) missed += p.errandsFailed;
    if (missed > 0)
      std::fprintf(stderr, "overheat simulate: the bots gave up %lld errands they could not finish through the UI\n",
                   static_cast<long long>(missed));

    const std::string table = PlayersTable(outcomes, format);
    if (o->out.empty()) {
      std::fwrite(table.data(), 1, table.size(), stdout);
    } else if (!WriteFile(o->out, table)) {
      return fail("cannot write " + o->out);
    }
    if (!o->timeline.empty() && !WriteFile(o->timeline, TimelineTable(outcomes, format)))
      return fail("cannot write " + o->timeline);
    exitCode = 0;
  });
}
