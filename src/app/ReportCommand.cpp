// `overheat report`: simulates every A/B cohort with the same seeds, or reads the players
// `simulate` wrote, and writes one HTML page that a designer opens in any browser, offline,
// as a first look at a change.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "app/ReportFiles.h"
#include "app/ReportPage.h"
#include "app/SimulationOptions.h"
#include "app/SimulationRun.h"
#include "platform/desktop/OutputFile.h"
#include "platform/desktop/DesktopModule.h"

namespace {

// Registers the `report` subcommand, whose callback writes one HTML page from tables named with
// --from or from players simulated on the spot. Whatever can be refused is looked at first:
// clashing options, their values, the desktop module and its chart painter, the input tables and
// the output path. Both ways then end in ReportHtml and OutputFile::Write. A refusal or a page
// that cannot be written gives exit code 2, a failed simulation 1, a written page 0.
constexpr int kCohorts = 3;

struct ReportOptions {
  ReportOptions() {
    play.players = "20";
    play.minutes = "60";
  }
  SimulationOptions play;
  std::string out = "report.html";
  std::vector<std::string> from;
};

}  // namespace

void AddReportCommand(CLI::App& app, int& exitCode) {
  auto* sub = app.add_subcommand("report", "Simulate every A/B cohort and write one HTML page of charts and a table");
  // Shared because the callback runs while the app parses, after this function has returned; the
  // copy it captures keeps the fields alive that the options write into. `exitCode` is captured by
  // reference and must outlive the app's parsing.
  auto o = std::make_shared<ReportOptions>();
  o->play.AddTo(*sub, 10000, "Players per cohort (1 to 10000)", false);
  sub->add_option("--out", o->out, "The HTML file to write")->capture_default_str();
  sub->add_option("--from", o->from,
                  "Draw the page from these tables of simulate (players and timelines, merged or every shard's) "
                  "instead of playing")
      ->expected(1, -1);
  sub->callback([o, sub, &exitCode] {
    auto fail = [&exitCode](const std::string& message) {
      std::fprintf(stderr, "overheat report: %s\n", message.c_str());
      exitCode = 2;
    };
    // The count tells an option that was given from one left at its default, so --players 20 is
    // refused too, although 20 is the default.
    if (!o->from.empty())
      for (const char* name : {"--players", "--minutes", "--seed", "--strategy", "--taps-per-second", "--jobs"})
        if (sub->get_option(name)->count() > 0)
          return fail(std::string(name) + " does not go with --from: the files say how their players played");
    if (const std::string problem = o->play.Check(); !problem.empty()) return fail(problem);
    std::string error;
    const DesktopModule* desktop = LoadDesktopModule(&error);
    if (!desktop) return fail(error);
    const std::unique_ptr<ChartPictures> pictures = desktop->CreateChartPictures(&error);
    if (!pictures) return fail(error);
    std::vector<PlayerOutcome> outcomes;
    ReportSettings settings;
    if (!o->from.empty() && !ReadReportFiles(o->from, outcomes, settings, &error)) return fail(error);
    if (!OutputFile::Check(o->out, &error)) return fail(error);
    if (!o->from.empty()) {
      if (!OutputFile::Write(o->out, ReportHtml(settings, outcomes, *pictures), &error)) return fail(error);
      exitCode = 0;
      return;
    }

    // The same seeds in every cohort: differences between cohorts are the cohorts'.
    std::vector<PlayerSpec> specs;
    // The size of `specs` so far serves as the running index: with 20 players per cohort, player 3
    // of cohort 2 gets 43, while its seed position is still 3.
    for (int cohort = 0; cohort < kCohorts; ++cohort)
      for (std::uint64_t i = 0; i < o->play.playerCount; ++i)
        specs.push_back(o->play.Spec(static_cast<int>(specs.size()), i, cohort));
    ProgressLine progress("overheat report", static_cast<int>(specs.size()), o->play.Progress(), SteadySeconds,
                          stderr);
    progress.Update(0);
    const bool played = RunPlayers(std::move(specs), o->play.jobCount, outcomes, &error,
                                   [&progress](int done) { progress.Update(done); });
    // Comes before the error is printed, so the message starts on a line of its own.
    progress.Finish();
    if (!played) {
      std::fprintf(stderr, "overheat report: %s\n", error.c_str());
      exitCode = 1;
      return;
    }
    settings.playersPerCohort = static_cast<int>(o->play.playerCount);
    settings.minutes = o->play.minuteCount;
    settings.seed = o->play.firstSeed;
    settings.strategy = o->play.strategyValue;
    settings.tapsPerSecond = o->play.tapRate;
    // Built from the option texts as they were given; --jobs is left out because it does not
    // change the answers.
    settings.commandLine = "overheat report --players " + o->play.players + " --minutes " + o->play.minutes +
                           " --seed " + o->play.seed + " --strategy " + o->play.strategy + " --taps-per-second " +
                           o->play.taps;
    if (!OutputFile::Write(o->out, ReportHtml(settings, outcomes, *pictures), &error)) return fail(error);
    exitCode = 0;
  });
}
