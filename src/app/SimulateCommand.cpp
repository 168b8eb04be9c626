// `overheat simulate`: bot players of one A/B cohort play the real game headless, each in a
// process of its own and on a store in memory, and the tool prints what each reached; a
// shard of a run plays one block of its players, and `simulate merge` puts the shards'
// files together as the whole run would have written them.
#include <CLI/CLI.hpp>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "app/OptionValues.h"
#include "app/SimulationFiles.h"
#include "app/SimulationOptions.h"
#include "app/SimulationRun.h"
#include "app/SimulationShards.h"
#include "app/SimulationTable.h"
#include "app/Version.h"
#include "platform/Json.h"
#include "platform/desktop/OutputFile.h"

namespace {

struct SimulateOptions {
  SimulationOptions play;
  std::string cohort = "0";
  std::string format = "csv";
  std::string out, timeline, shard;
};

struct MergeOptions {
  std::vector<std::string> files;
  std::string out;
};

// Standard output, every byte checked: a table on a full disk is an error, not a short file.
bool WriteToStandardOutput(const std::string& text, std::string* error) {
  std::fflush(stdout);
  if (OutputFile::WriteAll(STDOUT_FILENO, text, error)) return true;
  *error = "cannot write the table: " + *error;
  return false;
}

void AddMergeCommand(CLI::App& simulate, int& exitCode) {
  auto* sub = simulate.add_subcommand(
      "merge", "Put the files of a run's shards together (players tables or timelines, CSV or JSON), in player order");
  auto o = std::make_shared<MergeOptions>();
  sub->add_option("files", o->files, "Every shard's file of one run, each once, in any order")->required();
  sub->add_option("--out", o->out, "Write the merged table here instead of to stdout");
  sub->callback([o, &exitCode] {
    auto fail = [&exitCode](const std::string& message) {
      std::fprintf(stderr, "overheat simulate merge: %s\n", message.c_str());
      exitCode = 2;
    };
    std::vector<TableFile> files(o->files.size());
    std::string error;
    for (std::size_t i = 0; i < files.size(); ++i)
      if (!ReadTableFile(o->files[i], files[i], &error)) return fail(error);
    std::vector<const TableRow*> rows;
    if (!MergeShards(files, rows, &error)) return fail(error);
    const std::string text = TableText(files.front().columns, rows, files.front().format);
    if (!(o->out.empty() ? WriteToStandardOutput(text, &error) : OutputFile::Write(o->out, text, &error)))
      return fail(error);
    exitCode = 0;
  });
}

}  // namespace

void AddSimulateCommand(CLI::App& app, int& exitCode) {
  auto* sub = app.add_subcommand("simulate", "Bot players of one A/B cohort play the game headless; one row per player");
  auto o = std::make_shared<SimulateOptions>();
  // Not CLI11's required options: `simulate merge` plays no one and takes none of them.
  o->play.AddTo(*sub, 100000, "How many players (1 to 100000)", false);
  sub->add_option("--cohort", o->cohort, "A/B cohort: 0 control, 1 (half balance scale, no interstitials), 2 (double scale)")
      ->capture_default_str();
  sub->add_option("--format", o->format, "csv or json")->capture_default_str();
  sub->add_option("--out", o->out, "Write the players' table here instead of to stdout");
  sub->add_option("--timeline", o->timeline, "Also write one row per player and minute of play here");
  sub->add_option("--shard", o->shard,
                  "K/N: play only shard K (0 to N-1) of the run's players split in N; `simulate merge` joins them");
  AddMergeCommand(*sub, exitCode);
  CLI::App* merge = sub->get_subcommand("merge");
  sub->callback([o, sub, merge, &exitCode] {
    if (merge->parsed()) return;
    auto fail = [&exitCode](const std::string& message) {
      std::fprintf(stderr, "overheat simulate: %s\n", message.c_str());
      exitCode = 2;
    };
    for (const char* name : {"--players", "--minutes"})
      if (sub->get_option(name)->count() == 0) return fail(std::string(name) + " is required");
    if (const std::string problem = o->play.Check(); !problem.empty()) return fail(problem);
    std::uint64_t cohort = 0;
    if (!ParseWholeOption(o->cohort, 0, 2, cohort)) return fail("--cohort must be 0, 1 or 2, got '" + o->cohort + "'");
    if (o->format != "csv" && o->format != "json") return fail("--format must be csv or json, got '" + o->format + "'");
    const TableFormat format = o->format == "csv" ? TableFormat::Csv : TableFormat::Json;
    ShardOf shard;
    std::optional<ShardLabel> label;
    if (!o->shard.empty()) {
      const std::optional<ShardOf> s = ParseShard(o->shard);
      if (!s) return fail("--shard must be K/N with 0 <= K < N, got '" + o->shard + "'");
      if (s->count > o->play.playerCount)
        return fail("--shard " + o->shard + " splits " + std::to_string(o->play.playerCount) + " players in more shards than players");
      // A timeline row carries the shard's label; a timeline of under a minute has none.
      if (!o->timeline.empty() && o->play.minuteCount < 1)
        return fail("--shard with --timeline needs --minutes of at least 1, got '" + o->play.minutes + "'");
      shard = *s;
      label = ShardLabel{RunLabel({Version::Full(), o->play.playerCount, json::DoubleText(o->play.minuteCount),
                                   o->play.strategy, json::DoubleText(o->play.tapRate), static_cast<int>(cohort),
                                   o->play.firstSeed}),
                         ShardText(shard)};
    }
    // Before the players play: a file that cannot be written is bad input, not a late surprise.
    std::string error;
    for (const std::string* file : {&o->out, &o->timeline})
      if (!file->empty() && !OutputFile::Check(*file, &error)) return fail(error);

    const PlayerRange range = ShardPlayers(shard, o->play.playerCount);
    std::vector<PlayerSpec> specs;
    for (std::uint64_t i = range.first; i < range.last; ++i) {
      specs.push_back(o->play.Spec(static_cast<int>(i), i, static_cast<int>(cohort)));
      // Minute samples only travel back when the timeline asks for them.
      specs.back().keepMinutes = !o->timeline.empty();
    }
    ProgressLine progress("overheat simulate", static_cast<int>(specs.size()), o->play.Progress(), SteadySeconds,
                          stderr);
    progress.Update(0);
    std::vector<PlayerOutcome> outcomes;
    const bool played = RunPlayers(std::move(specs), o->play.jobCount, outcomes, &error,
                                   [&progress](int done) { progress.Update(done); });
    progress.Finish();
    if (!played) {
      std::fprintf(stderr, "overheat simulate: %s\n", error.c_str());
      exitCode = 1;
      return;
    }
    const ShardLabel* shardLabel = label ? &*label : nullptr;
    const std::string table = PlayersTable(outcomes, format, shardLabel);
    if (!(o->out.empty() ? WriteToStandardOutput(table, &error) : OutputFile::Write(o->out, table, &error)))
      return fail(error);
    if (!o->timeline.empty() && !OutputFile::Write(o->timeline, TimelineTable(outcomes, format, shardLabel), &error))
      return fail(error);
    exitCode = 0;
  });
}
