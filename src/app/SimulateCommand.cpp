// `overheat simulate`: bot players of one A/B cohort play the real game headless, each in a
// process of its own and on a store in memory, and the tool prints what each reached.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "app/OptionValues.h"
#include "app/SimulationOptions.h"
#include "app/SimulationRun.h"
#include "app/SimulationTable.h"

namespace {

struct SimulateOptions {
  SimulationOptions play;
  std::string cohort = "0";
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
  o->play.AddTo(*sub, 100000, "How many players (1 to 100000)", true);
  sub->add_option("--cohort", o->cohort, "A/B cohort: 0 control, 1 (half balance scale, no interstitials), 2 (double scale)")
      ->capture_default_str();
  sub->add_option("--format", o->format, "csv or json")->capture_default_str();
  sub->add_option("--out", o->out, "Write the players' table here instead of to stdout");
  sub->add_option("--timeline", o->timeline, "Also write one row per player and minute of play here");
  sub->callback([o, &exitCode] {
    auto fail = [&exitCode](const std::string& message) {
      std::fprintf(stderr, "overheat simulate: %s\n", message.c_str());
      exitCode = 2;
    };
    if (const std::string problem = o->play.Check(); !problem.empty()) return fail(problem);
    std::uint64_t cohort = 0;
    if (!ParseWholeOption(o->cohort, 0, 2, cohort)) return fail("--cohort must be 0, 1 or 2, got '" + o->cohort + "'");
    if (o->format != "csv" && o->format != "json") return fail("--format must be csv or json, got '" + o->format + "'");
    const TableFormat format = o->format == "csv" ? TableFormat::Csv : TableFormat::Json;
    // Before the players play: a file that cannot be written is bad input, not a late surprise.
    for (const std::string* file : {&o->out, &o->timeline})
      if (!file->empty() && !WriteFile(*file, "")) return fail("cannot write " + *file);

    std::vector<PlayerSpec> specs;
    for (std::uint64_t i = 0; i < o->play.playerCount; ++i) {
      specs.push_back(o->play.Spec(static_cast<int>(i), i, static_cast<int>(cohort)));
      // Minute samples only travel back when the timeline asks for them.
      specs.back().keepMinutes = !o->timeline.empty();
    }
    std::vector<PlayerOutcome> outcomes;
    std::string error;
    if (!RunPlayers(std::move(specs), o->play.jobCount, outcomes, &error)) {
      std::fprintf(stderr, "overheat simulate: %s\n", error.c_str());
      exitCode = 1;
      return;
    }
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
