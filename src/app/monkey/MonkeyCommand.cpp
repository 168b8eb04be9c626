// `overheat monkey`: seeded monkeys play the real game headless, each from a save of its
// own, in processes of their own; every invariant broken is shrunk to the fewest actions
// that still break it and written as a script `overheat play --headless --script` replays.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include <unistd.h>

#include "app/Commands.h"
#include "app/ProcessPool.h"
#include "app/monkey/MonkeyChecker.h"
#include "app/monkey/MonkeyInvariants.h"
#include "app/monkey/MonkeyPlay.h"
#include "app/monkey/MonkeySaves.h"
#include "app/monkey/MonkeyShrinker.h"
#include "platform/DateTime.h"

namespace fs = std::filesystem;

namespace {

// The command line's values with their defaults. Some defaults stand for a rule: `seeds` 0 means
// as many as `jobs`, `actions` 0 means no limit, and an empty `invariants` gives an empty list of
// names, which the checker takes as all of them.
struct MonkeyArgs {
  double seconds = 60;
  std::uint64_t seed = 1;
  int seeds = 0;
  int jobs = 2;
  int actions = 0;
  std::string dataDir;
  std::string out = "monkey-out";
  std::string invariants;
  std::string now = "2026-01-05T10:00:00";
  double shrinkSeconds = -1;  // per finding; below 0: from --seconds
};

// Exit code 2 marks a run refused before any game was played; a broken invariant or a failed play
// gives 1.
int Fail(const std::string& message) {
  std::fprintf(stderr, "overheat monkey: %s\n", message.c_str());
  return 2;
}

// Takes the text up to the next tab, or the rest of the line for the last field, and gives an
// empty string at the end. A field of the children's answers must therefore hold no tab or newline
// itself.
std::string Field(std::istringstream& in) {
  std::string f;
  std::getline(in, f, '\t');
  return f;
}

// One seed's game as its folder and settings; the language and the save follow the seed.
struct Job {
  std::uint64_t seed = 1;
  fs::path dir;
  MonkeySaveKind save = MonkeySaveKind::Fresh;
  MonkeyPlaySettings play;
};

// Everything that varies between jobs follows from the seed, so the same seed and options give the
// same job. The division by 4 changes the language every four seeds: 1 to 3 play in "en", 4 to 7
// in "ru", 8 to 11 in "en" again. The play's data folder is left for PlayJob and ShrinkJob to fill
// in with a copy.
Job JobFor(const MonkeyArgs& args, std::uint64_t seed, double nowMillis, const std::vector<std::string>& invariants) {
  Job job;
  job.seed = seed;
  job.dir = fs::path(args.out) / ("seed-" + std::to_string(seed));
  job.save = MonkeySaveFor(seed);
  job.play.seed = seed;
  job.play.language = (seed / 4) % 2 == 0 ? "en" : "ru";
  job.play.nowMillis = nowMillis;
  job.play.seconds = args.seconds;
  job.play.maxActions = args.actions;
  job.play.invariants = invariants;
  return job;
}

// A fresh copy of the job's start save to play on.
std::string FreshCopy(const Job& job, const std::string& name) {
  // Anything left under this name is removed first, so the copy holds the start save and nothing
  // of an earlier game. A copied lock file is dropped as well; removing one that is not there is
  // no error.
  const fs::path to = job.dir / name;
  fs::remove_all(to);
  fs::copy(job.dir / "start", to, fs::copy_options::recursive);
  fs::remove(to / "lock");
  return to.string();
}

// The child's answer: its findings, its actions and what checking cost.
std::string PlayJob(const MonkeyArgs& args, const Job& job) {
  // The seed's whole folder is made anew, so scripts and saves of an earlier run with the same
  // --out and seed are gone.
  fs::remove_all(job.dir);
  fs::create_directories(job.dir);
  if (!args.dataDir.empty()) {
    fs::copy(args.dataDir, job.dir / "start", fs::copy_options::recursive);
  } else {
    // The save is made by a game of its own, in a process of its own, as the play is.
    std::vector<std::string> made;
    std::string error;
    // One task in one process: the child answers "ok" or the reason, and that text is the only
    // thing that comes back from it, as its memory is not shared with this process.
    const bool ok = RunForked(
        1, 1,
        [&](int) {
          std::string why;
          return WriteMonkeySave(job.save, job.seed, job.play.nowMillis, (job.dir / "start").string(), &why) ? "ok"
                                                                                                              : why;
        },
        made, &error);
    if (!ok || made.empty() || made[0] != "ok") return "E\tthe start save could not be made: " + (ok ? made[0] : error) + "\n";
  }
  fs::remove(job.dir / "start" / "lock");
  MonkeyPlaySettings play = job.play;
  // The play gets a copy and leaves "start" untouched, because each replay while shrinking has to
  // begin from the same save.
  play.dataDir = FreshCopy(job, "play");
  std::ostringstream out;
  const MonkeyPlayResult result = PlayMonkey(play);
  // One record a line, its kind first and tabs between the fields: S for the totals, F for a
  // finding, P for a line that did not run, C for a cost, and E above for a start save that
  // failed. RunMonkey reads the fields in this same order, so the two must change together.
  out << "S\t" << result.actions.size() << "\t" << result.seconds << "\n";
  for (const MonkeyFinding& f : result.findings)
    out << "F\t" << f.invariant << "\t" << f.action << "\t" << f.seconds << "\t" << f.detail << "\n";
  // Cut at the first newline, since the rest would be read as records of their own.
  for (const std::string& p : result.problems) out << "P\t" << p.substr(0, p.find('\n')) << "\n";
  for (const auto& [name, cost] : result.costs) out << "C\t" << name << "\t" << cost.first << "\t" << cost.second << "\n";
  // The actions go through a file rather than the answer; the shrinking, in another process, reads
  // them back from here.
  std::ofstream(job.dir / "actions.txt") << WriteMonkeyActions(result.actions);
  return out.str();
}

// The fewest actions that still break the finding's invariant, each replay a fresh game on
// a fresh copy of the start save in a process of its own.
std::string ShrinkJob(const Job& job, const MonkeyFinding& finding, std::vector<MonkeyAction> actions,
                      const MonkeyShrinkBudget& budget) {
  const std::string& invariant = finding.invariant;
  // Plays the candidate actions in a child process and returns the index of the action after which
  // the fault showed, or -1. A replay whose process fails also counts as -1, so a crash is not
  // taken for the fault being shrunk.
  auto replay = [&](const std::vector<MonkeyAction>& candidate) {
    std::vector<std::string> answer;
    std::string error;
    const bool ok = RunForked(
        1, 1,
        [&](int) {
          MonkeyPlaySettings play = job.play;
          // The child's own process number names the folder, so two findings of one seed shrunk at
          // the same time do not play on the same copy.
          play.dataDir = FreshCopy(job, "replay-" + std::to_string(getpid()));
          // The child has its own copy of the parent's memory from the fork, so this pointer stays
          // good for the whole play.
          play.replay = &candidate;
          play.invariants = {invariant};
          play.stopAtFirst = true;
          play.subject = finding.subject;
          // The same fault must be the first this invariant meets.
          const MonkeyPlayResult r = PlayMonkey(play);
          fs::remove_all(play.dataDir);
          return std::to_string(r.findings.empty() ? -1 : r.findings.front().action);
        },
        answer, &error);
    return ok && !answer.empty() ? std::stoi(answer[0]) : -1;
  };
  // The answer's first line is a number and the rest the actions: 0 with the full list when
  // shrinking is turned off, -1 when the fault did not come back, else the replays used.
  if (budget.replays == 0) return "0\n" + WriteMonkeyActions(actions);
  // A finding that a fresh replay does not show again is told as such, not shrunk.
  const int again = replay(actions);
  if (again < 0) return "-1\n" + WriteMonkeyActions(actions);
  // The replay may meet the fault earlier than the first play did, and what follows is not needed:
  // a fault at index 7 leaves 8 actions to shrink from.
  actions.resize(static_cast<std::size_t>(again) + 1);
  int replays = 0;
  const std::vector<MonkeyAction> shrunk = ShrinkMonkeyActions(std::move(actions), replay, budget, &replays);

  return std::to_string(replays) + "\n" + WriteMonkeyActions(shrunk);
}

// The script that replays a finding, with the check after every line as the monkey made it.
std::string ScriptText(const Job& job, const MonkeyFinding& finding, const std::vector<MonkeyAction>& actions,
                       const fs::path& file) {
  // Puts the script together as text. Its head is two comment lines, the second being the shell
  // command that copies the start save and replays the script with the job's settings, which is
  // why the script's own path is passed in.
  const std::string& invariant = finding.invariant;
  std::ostringstream s;
  s << "# overheat monkey: seed " << job.seed << ", " << MonkeySaveName(job.save) << " save, " << job.play.language
    << "; breaks " << invariant << "\n";
  s << "# cp -r " << (job.dir / "start").string() << " DIR && overheat play --headless --data-dir DIR "
    << MonkeyReplayArguments(job.play) << " --script " << file.string() << "\n";
  // The check names the invariant and the subject, so that another fault of the same invariant
  // does not stop the replay in place of this one.
  for (const MonkeyAction& a : actions)
    for (const std::string& line : MonkeyScriptLines(a, "check " + invariant + " about " + finding.subject))
      s << line << "\n";
  return s.str();
}

// `job` is an index into the list of jobs, not a seed; with --seed 5 the first job is 0.
struct Found {
  std::size_t job = 0;
  MonkeyFinding finding;
};

// Plays all seeds, gathers their answers, keeps one finding per fault, shrinks those and writes a
// script for each. Playing and shrinking happen in child processes, while reading the answers,
// writing the scripts and printing stay here. Returns 2 for options it refuses, 1 when something
// broke or a play failed, and 0 when every invariant held.
int RunMonkey(const MonkeyArgs& args) {
  const auto now = DateTime::ParseIso(args.now);
  if (!now) return Fail("--now must be a local time like 2026-01-05T10:00:00, not \"" + args.now + "\"");
  // Written as a negated range so that NaN, for which every comparison is false, is refused too.
  if (!(args.seconds > 0 && args.seconds <= 86400)) return Fail("--seconds must be from 0 to 86400");
  if (args.jobs < 1 || args.jobs > 64) return Fail("--jobs must be from 1 to 64");
  if (args.seeds < 0 || args.seeds > 10000) return Fail("--seeds must be from 1 to 10000");
  if (args.actions < 0) return Fail("--actions must be 0 (no limit) or more");
  // Negative values pass, as they ask for the time to be worked out from --seconds; the negated
  // form again refuses NaN.
  if (!(args.shrinkSeconds < 86400)) return Fail("--shrink-seconds must be below 86400");
  if (!args.dataDir.empty() && !fs::is_directory(args.dataDir))
    return Fail("--data-dir " + args.dataDir + " is not a folder");
  std::vector<std::string> invariants;
  std::istringstream names(args.invariants);
  for (std::string n; std::getline(names, n, ',');) {
    // Checked before any game starts, because the checker answers an unknown name with a
    // violation, which would look like a fault of the game.
    bool known = false;
    for (const MonkeyInvariant& inv : MonkeyInvariants()) known = known || n == inv.name;
    if (!known) return Fail("--invariants: there is no invariant \"" + n + "\"");
    invariants.push_back(n);
  }
  // With the error code no exception is thrown, and a folder that already exists is not an error.
  std::error_code ec;
  fs::create_directories(args.out, ec);
  if (ec) return Fail("cannot make the folder " + args.out + ": " + ec.message());

  const int count = args.seeds > 0 ? args.seeds : args.jobs;
  std::vector<Job> jobs;
  // Seeds follow one another: --seed 5 with --seeds 3 plays 5, 6 and 7.
  for (int i = 0; i < count; ++i) jobs.push_back(JobFor(args, args.seed + static_cast<std::uint64_t>(i), DateTime::ToMillis(*now), invariants));

  std::vector<std::string> played;
  std::string error;
  int failed = -1;
  // Playing stops the whole run if it fails, and nothing is shrunk. `failed` is the index of the
  // job at fault and stays -1 when none is known, in which case the seed is printed as 0.
  if (!RunForked(count, args.jobs, [&](int i) { return PlayJob(args, jobs[static_cast<std::size_t>(i)]); }, played, &error,
                 &failed)) {
    std::printf("monkey: seed %llu: the game ended: %s\n",
                failed >= 0 ? static_cast<unsigned long long>(jobs[static_cast<std::size_t>(failed)].seed) : 0ULL,
                error.c_str());
    return 1;
  }

  std::vector<Found> found;
  std::map<std::string, std::pair<int, double>> costs;
  long long allActions = 0;
  double allSeconds = 0;
  bool broken = false;
  // The answers are matched to the jobs by index, so `played[i]` has to belong to `jobs[i]`.
  for (std::size_t i = 0; i < played.size(); ++i) {
    std::istringstream lines(played[i]);
    long long actions = 0;
    double seconds = 0;
    for (std::string line; std::getline(lines, line);) {
      std::istringstream in(line);
      const std::string kind = Field(in);
      if (kind == "S") {
        actions = std::stoll(Field(in));
        seconds = std::stod(Field(in));
      } else if (kind == "F") {
        Found f;
        f.job = i;
        f.finding.invariant = Field(in);
        f.finding.action = std::stoi(Field(in));
        f.finding.seconds = std::stod(Field(in));
        f.finding.detail = Field(in);
        // The subject is not sent by the child; it is worked out again from the detail, which
        // therefore has to arrive whole.
        f.finding.subject = MonkeySubject(f.finding.detail);
        found.push_back(f);
      } else if (kind == "C") {
        // Costs are added up by name over all seeds, for the averages at the end.
        auto& c = costs[Field(in)];
        c.first += std::stoi(Field(in));
        c.second += std::stod(Field(in));
      } else if (kind == "P") {
        // A line that did not run is only reported and does not change the exit code.
        std::printf("monkey: seed %llu: a line did not run: %s\n", static_cast<unsigned long long>(jobs[i].seed),
                    Field(in).c_str());
      } else if (kind == "E") {
        std::printf("monkey: seed %llu: %s\n", static_cast<unsigned long long>(jobs[i].seed), Field(in).c_str());
        // Without a start save there was no play and so no finding; this flag keeps such a run
        // from being reported as a success.
        broken = true;
      }
    }
    allActions += actions;
    allSeconds += seconds;
    std::printf("monkey: seed %llu (%s save, %s): %lld actions in %.1f s, %.1f actions/s\n",
                static_cast<unsigned long long>(jobs[i].seed), MonkeySaveName(jobs[i].save), jobs[i].play.language.c_str(),
                actions, seconds, seconds > 0 ? actions / seconds : 0.0);
  }

  // One fault found by several seeds is shrunk once, from the seed that found it first.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    // Orders by the time into each seed's own play, so that the first of several equal faults, the
    // one kept below, is the one reached soonest.
    return a.finding.seconds < b.finding.seconds;
  });
  std::vector<Found> unique;
  std::map<std::string, std::vector<std::uint64_t>> alsoBy;
  for (const Found& f : found) {
    // The same invariant about the same subject counts as one fault, even if the details differ.
    // The report below builds this key again to look up the seeds, so both must stay alike.
    const std::string key = f.finding.invariant + "\t" + f.finding.subject;
    if (alsoBy.count(key) == 0) unique.push_back(f);
    alsoBy[key].push_back(jobs[f.job].seed);
  }
  found = unique;
  // Every finding shrunk, in parallel as the plays were.
  MonkeyShrinkBudget budget;
  // Half of --seconds, held between 10 and 30: 60 gives 30, 40 gives 20, and 12 would give 6 and
  // is raised to 10.
  budget.seconds = args.shrinkSeconds >= 0 ? args.shrinkSeconds : std::min(30.0, std::max(10.0, args.seconds / 2));
  // No time means no replays, which ShrinkJob takes as the sign to return the actions unshrunk.
  budget.replays = budget.seconds > 0 ? 100 : 0;
  std::vector<std::string> shrunk;
  // With nothing found no process is started and the step counts as done.
  const bool shrinkOk = found.empty() || RunForked(
      static_cast<int>(found.size()), args.jobs,
      [&](int k) {
        const Found& f = found[static_cast<std::size_t>(k)];
        const Job& job = jobs[f.job];
        std::ifstream in(job.dir / "actions.txt");
        std::stringstream text;
        text << in.rdbuf();
        std::vector<MonkeyAction> actions = ReadMonkeyActions(text.str());
        // Actions after the finding had no part in it: one at index 41 keeps the first 42. The
        // smaller of the two sizes is used so that a shorter list is not padded with empty
        // actions.
        actions.resize(std::min(actions.size(), static_cast<std::size_t>(f.finding.action) + 1));
        return ShrinkJob(job, f.finding, std::move(actions), budget);
      },
      shrunk, &error);
  // Not fatal: the findings are still reported below, and the exit code is still 1.
  if (!shrinkOk) std::printf("monkey: shrinking stopped: %s\n", error.c_str());

  for (std::size_t k = 0; k < found.size(); ++k) {
    const Found& f = found[k];
    const Job& job = jobs[f.job];
    std::vector<MonkeyAction> actions;
    int replays = 0;
    if (shrinkOk && k < shrunk.size()) {
      // Reading the number stops at the newline; the actions begin just after it.
      replays = std::atoi(shrunk[k].c_str());
      actions = ReadMonkeyActions(shrunk[k].substr(shrunk[k].find('\n') + 1));
    }
    // One script per finding: several of one invariant are numbered in the order found.
    int nth = 1;
    // Counts the earlier findings of the same seed and invariant, so the first gets the plain name
    // and the third ends in "-3". Without it they would overwrite each other's script.
    for (std::size_t j = 0; j < k; ++j) nth += found[j].job == f.job && found[j].finding.invariant == f.finding.invariant;
    const fs::path file = job.dir / (f.finding.invariant + (nth > 1 ? "-" + std::to_string(nth) : "") + ".script");
    const std::string script = ScriptText(job, f.finding, actions, file);
    std::ofstream(file) << script;
    std::string seeds;
    for (std::uint64_t seed : alsoBy[f.finding.invariant + "\t" + f.finding.subject])
      seeds += (seeds.empty() ? "" : " ") + std::to_string(seed);
    std::printf("\nmonkey: invariant %s broken: seed %llu, after %d actions, %.1f s into the play (seeds %s)\n  %s\n",
                f.finding.invariant.c_str(), static_cast<unsigned long long>(job.seed), f.finding.action + 1,
                f.finding.seconds, seeds.c_str(), f.finding.detail.c_str());
    // Only ShrinkJob's -1 gets here, for a fault that a fresh replay did not show; its script is
    // written all the same, with all the actions up to the finding.
    if (replays < 0)
      std::printf("  a fresh replay of its %zu actions did not break it again: %s\n%s", actions.size(),
                  file.string().c_str(), script.c_str());
    else if (budget.replays == 0)
      std::printf("  not shrunk, %zu actions: %s\n%s", actions.size(), file.string().c_str(), script.c_str());
    else
      std::printf("  shrunk to %zu actions in %d replays: %s\n%s", actions.size(), replays, file.string().c_str(),
                  script.c_str());
  }

  // The seconds are summed over the seeds, so the rate is that of a single job and not of the
  // whole run, where several play at once.
  std::printf("\nmonkey: %lld actions in %.1f s of play over %d seeds, %.1f actions/s per job\n", allActions, allSeconds,
              count, allSeconds > 0 ? allActions / allSeconds : 0.0);
  // Costs are in milliseconds and the play in seconds, so dividing by 10 and by the seconds gives
  // per cent: 300 ms over 60 s is 0.5 %.
  for (const auto& [name, cost] : costs)
    if (cost.first > 0)
      std::printf("monkey: cost of %s: %.3f ms a run over %d runs (%.1f %% of the play)\n", name.c_str(),
                  cost.second / cost.first, cost.first, allSeconds > 0 ? cost.second / 10.0 / allSeconds : 0.0);
  if (found.empty() && !broken) std::printf("monkey: every invariant held\n");
  return found.empty() && !broken ? 0 : 1;
}

}  // namespace

// The options are shared with the callback because parsing fills them in after this function has
// returned; the copy it captures keeps them alive. `exitCode` is held by reference and must
// outlive the parsing.
void AddMonkeyCommand(CLI::App& app, int& exitCode) {
  auto args = std::make_shared<MonkeyArgs>();
  auto* sub = app.add_subcommand("monkey", "Seeded random players press everything and check what must always hold");
  sub->add_option("--seconds", args->seconds, "Wall seconds each seed plays (default 60)");
  sub->add_option("--seed", args->seed, "The first seed (default 1)");
  sub->add_option("--seeds", args->seeds, "How many seeds, one after the other from --seed (default: --jobs)");
  sub->add_option("--jobs", args->jobs, "Seeds played at once, each in a process of its own (default 2)");
  sub->add_option("--actions", args->actions, "Stop each seed after this many actions (default: no limit)");
  sub->add_option("--data-dir", args->dataDir, "Start every seed from a copy of this save instead of its own");
  sub->add_option("--out", args->out, "Folder for the saves, the actions and the shrunk scripts (default monkey-out)");
  sub->add_option("--invariants", args->invariants, "Check only these, by name, separated by commas");
  sub->add_option("--shrink-seconds", args->shrinkSeconds,
                  "Wall seconds to shrink each finding (default: half of --seconds, 10 to 30; 0: not shrunk)");
  sub->add_option("--now", args->now, "The device clock's start, local time (default 2026-01-05T10:00:00)");
  sub->callback([args, &exitCode] { exitCode = RunMonkey(*args); });
}
