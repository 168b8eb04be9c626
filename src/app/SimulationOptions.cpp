// SimulationOptions: strict numbers and the strategy's name, each refused with its option.
#include "app/SimulationOptions.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include "app/OptionValues.h"
#include "app/SimulationRun.h"

namespace {

// JSON readers keep whole numbers exact up to here, and every player's seed must fit.
constexpr std::uint64_t kMaxSeed = (1ull << 53) - 1;

}  // namespace

// The options write into this object's own strings, so it must outlive the parsing of the command.
// Call it before Check, which reads the maxPlayers_ stored here. Values are taken as text so that
// Check can refuse them in its own words and quote what was typed.
void SimulationOptions::AddTo(CLI::App& command, std::uint64_t maxPlayers, const std::string& playersHelp,
                              bool required) {
  maxPlayers_ = maxPlayers;
  CLI::Option* p = command.add_option("--players", players, playersHelp);
  CLI::Option* m = command.add_option("--minutes", minutes, "Game minutes each plays (above 0, up to 10080)");
  if (required) {
    p->required();
    m->required();
  } else {
    p->capture_default_str();
    m->capture_default_str();
  }
  command.add_option("--strategy", strategy, "What the bots buy: cheapest, best-value or hoarder")->capture_default_str();
  command.add_option("--taps-per-second", taps, "Taps on the cannon per game second (0 to 1000)")->capture_default_str();
  command.add_option("--seed", seed, "Seed of the first player; player i plays seed + i")->capture_default_str();
  command.add_option("--jobs", jobs, "Players played at once, each in a process of its own (default: the cores)");
  CLI::Option* q = command.add_flag("--quiet", quiet, "Print no progress");
  command.add_flag("--progress", progress, "Print a line at every tenth of the players when stderr is no terminal")
      ->excludes(q);
}

// Descriptor 2 is stderr, where the progress goes, so redirecting stdout alone does not change the
// mode.
ProgressMode SimulationOptions::Progress() const { return ChooseProgressMode(quiet, progress, ::isatty(2) == 1); }

// Stops at the first value refused, so the checked values are complete only when the result is
// empty.
std::string SimulationOptions::Check() {
  if (!ParseWholeOption(players, 1, maxPlayers_, playerCount))
    return "--players must be a whole number from 1 to " + std::to_string(maxPlayers_) + ", got '" + players + "'";
  // The parser's range includes 0, so the second test shuts it out.
  if (!ParseDecimalOption(minutes, 0, 10080, minuteCount) || !(minuteCount > 0))
    return "--minutes must be a number of minutes above 0, up to 10080, got '" + minutes + "'";
  const std::optional<BotStrategy> s = BotStrategyFromName(strategy);
  if (!s) return "unknown strategy '" + strategy + "' (cheapest, best-value or hoarder)";
  strategyValue = *s;
  if (!ParseDecimalOption(taps, 0, 1000, tapRate))
    return "--taps-per-second must be a number from 0 to 1000, got '" + taps + "'";
  // Needs the checked playerCount, which is at least 1. With 1000 players the highest first seed
  // is kMaxSeed - 999, so the last player, at seed + 999, gets exactly kMaxSeed.
  const std::uint64_t lastSeed = kMaxSeed - (playerCount - 1);
  if (!ParseWholeOption(seed, 0, lastSeed, firstSeed))
    return "--seed must be a whole number from 0 to " + std::to_string(lastSeed) + ", got '" + seed + "'";
  std::uint64_t j = 0;
  // The default is written back as text and passes through the same check as a typed value.
  if (jobs.empty()) jobs = std::to_string(DefaultJobs());
  if (!ParseWholeOption(jobs, 1, 1024, j)) return "--jobs must be a whole number from 1 to 1024, got '" + jobs + "'";
  jobCount = static_cast<int>(j);
  return "";
}

// Uses the checked values, so Check must have passed first. The seed follows seedOffset and not
// index, which leaves the caller to pair them. RunPlayers fills in purchasesFile later.
PlayerSpec SimulationOptions::Spec(int index, std::uint64_t seedOffset, int cohort) const {
  PlayerSpec s;
  s.index = index;
  s.seed = firstSeed + seedOffset;
  s.cohort = cohort;
  s.strategy = strategyValue;
  s.minutes = minuteCount;
  s.tapsPerSecond = tapRate;
  return s;
}
