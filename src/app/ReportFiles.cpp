// ReportFiles: shard files are checked as the merge checks them, then every players row
// becomes a player and every timeline row a minute of its player's play.
#include "app/ReportFiles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "app/OptionValues.h"
#include "app/SimulationFiles.h"
#include "app/SimulationShards.h"

namespace {

using PlayerKey = std::pair<int, int>;  // cohort, player

// The columns a players table of this version has and the report reads.
const char* const kPlayerColumns[] = {"cohort", "strategy", "seed", "minutes", "level", "longest_wait_level",
                                      "longest_wait_minutes", "level_minutes"};

// Serves both tables: a players row holds the state at the end of play, with its time under
// `minutes`, and a timeline row holds one moment, under `minute`. A missing number ends the read
// with false, and `s` may be partly filled by then.
bool ReadSample(const TableFile& t, const TableRow& r, PlayerSample& s, std::string* error) {
  auto number = [&](const char* column, double& out) {
    const std::optional<double> v = t.Number(r, column);
    if (!v) {
      if (error) *error = t.path + ": player " + std::to_string(r.player) + " has no number under " + column;
      return false;
    }
    out = *v;
    return true;
  };
  double level = 0, enemy = 0, money = 0, income = 0, bank = 0;
  double counts[7] = {};
  const char* countColumns[] = {"crystals", "adscoin", "upgrades", "items", "perks", "interstitials", "rewarded"};
  if (!number(t.timeline ? "minute" : "minutes", s.minute) || !number("level", level) || !number("money", money) ||
      !number("income", income) || !number("bank", bank))
    return false;
  // A players row is not asked for the enemy level, which stays 0 for it.
  if (t.timeline && !number("enemy_level", enemy)) return false;
  for (int i = 0; i < 7; ++i)
    if (!number(countColumns[i], counts[i])) return false;
  s.level = static_cast<std::int32_t>(level);
  s.enemyLevel = static_cast<std::int32_t>(enemy);
  s.money = static_cast<float>(money);
  s.income = static_cast<float>(income);
  s.bank = static_cast<float>(bank);
  // Paired by position with countColumns, so a new count needs the same place in both lists and a
  // larger 7.
  std::int32_t* fields[] = {&s.crystals, &s.adsCoin, &s.upgrades, &s.items, &s.perks, &s.interstitials, &s.rewarded};
  for (int i = 0; i < 7; ++i) *fields[i] = static_cast<std::int32_t>(counts[i]);
  return true;
}

bool ReadPlayer(const TableFile& t, const TableRow& r, PlayerOutcome& p, std::string* error) {
  // Looked at before any value, so a table lacking a column is reported as such and not as a
  // player without data.
  for (const char* column : kPlayerColumns)
    if (!t.HasColumn(column)) {
      if (error) *error = t.path + " has no column " + column + " (an older overheat wrote it: simulate it again)";
      return false;
    }
  const std::optional<BotStrategy> strategy = BotStrategyFromName(t.Text(r, "strategy").value_or(""));
  std::uint64_t seed = 0;
  const std::optional<double> cohort = t.Number(r, "cohort");
  const std::optional<std::vector<double>> levels = t.Numbers(r, "level_minutes");
  // The seed is parsed from its text and not through Number, because a double holds whole numbers
  // exactly only up to 2^53 and a seed may use all 64 bits.
  if (!strategy || !cohort || !levels || !ParseWholeOption(t.Text(r, "seed").value_or(""), 0, UINT64_MAX, seed)) {
    if (error) *error = t.path + ": player " + std::to_string(r.player) + " has no strategy, cohort, seed or level minutes";
    return false;
  }
  p.spec.index = r.player;
  p.spec.cohort = static_cast<int>(*cohort);
  p.spec.strategy = *strategy;
  p.spec.seed = seed;
  if (!ReadSample(t, r, p.end, error)) return false;
  // Must follow ReadSample, which fills the end minute.
  p.spec.minutes = p.end.minute;
  p.levelMinutes = *levels;
  // The wait is optional: an empty cell becomes 0 or no name, and the columns for what was wanted
  // and its price are not even among the required ones.
  p.longestWait.level = static_cast<std::int32_t>(t.Number(r, "longest_wait_level").value_or(0));
  p.longestWait.minutes = t.Number(r, "longest_wait_minutes").value_or(0);
  p.longestWait.savingFor = t.Text(r, "longest_wait_for").value_or("");
  p.longestWait.price = static_cast<float>(t.Number(r, "longest_wait_price").value_or(0));
  return true;
}

}  // namespace

// Works in stages: read all files, join the shards of each run, collect the players, hang the
// timelines on them, then derive the settings. A failure in the last stage can leave `players` and
// `settings` half filled, so neither is to be used after false.
bool ReadReportFiles(const std::vector<std::string>& paths, std::vector<PlayerOutcome>& players,
                     ReportSettings& settings, std::string* error) {
  auto fail = [error](const std::string& message) {
    if (error) *error = message;
    return false;
  };
  std::vector<TableFile> files(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i)
    if (!ReadTableFile(paths[i], files[i], error)) return false;

  // The rows of each table: a shard's with the rest of its run, checked as the merge checks.
  struct Table {
    // Points into `files` or into a group of `shards`; neither grows once tables refer to it, so
    // the pointers hold until the function returns.
    const TableFile* file;  // the columns' file
    std::vector<const TableRow*> rows;
  };
  std::vector<Table> tables;
  std::map<std::pair<std::string, bool>, std::vector<TableFile>> shards;
  bool unlabelled = false;  // a table that does not name its tapping rate
  for (const TableFile& f : files) {
    if (f.shard) {
      // The timeline flag is part of the key because the players tables and the timelines of one
      // run are merged as two separate sets.
      shards[{f.shard->run, f.timeline}].push_back(f);
    } else if (!f.columns.empty()) {
      // Only a players table counts here; a timeline without a label does not hide the rate.
      unlabelled = unlabelled || !f.timeline;
      Table t{&f, {}};
      for (const TableRow& r : f.rows) t.rows.push_back(&r);
      tables.push_back(std::move(t));
    }
  }
  // NaN means no rate seen yet and -1 that rates differ. Rates 5 and 5 leave 5; 5, 8, 5 give 5,
  // then -1, and -1 again, since 5 differs from -1 too. The `taps >= 0` test at the end turns both
  // marks into "not named".
  double taps = std::numeric_limits<double>::quiet_NaN();
  for (auto& [run, group] : shards) {
    Table t{&group.front(), {}};
    if (!MergeShards(group, t.rows, error)) return false;
    tables.push_back(std::move(t));
    const std::optional<double> rate = RunLabelTaps(run.first);
    if (rate && std::isnan(taps)) taps = *rate;
    if (rate && *rate != taps) taps = -1;  // runs of several rates: none is named
  }

  std::map<PlayerKey, PlayerOutcome> byKey;
  std::map<PlayerKey, std::string> from;
  for (const Table& t : tables) {
    if (t.file->timeline) continue;
    for (const TableRow* r : t.rows) {
      PlayerOutcome p;
      if (!ReadPlayer(*t.file, *r, p, error)) return false;
      const PlayerKey key{p.spec.cohort, p.spec.index};
      // emplace leaves an existing entry alone, so `at` still holds the path seen first and the
      // message can name both files.
      if (const auto [at, fresh] = from.emplace(key, t.file->path); !fresh)
        return fail("player " + std::to_string(key.second) + " of cohort " + std::to_string(key.first) +
                    " is in two files: " + at->second + " and " + t.file->path);
      byKey[key] = std::move(p);
    }
  }
  // A second pass over the tables, because a timeline may be given before the players table it
  // belongs to.
  for (const Table& t : tables) {
    if (!t.file->timeline) continue;
    for (const TableRow* r : t.rows) {
      const std::optional<double> cohort = t.file->Number(*r, "cohort");
      const auto it = cohort ? byKey.find({static_cast<int>(*cohort), r->player}) : byKey.end();
      if (it == byKey.end())
        return fail(t.file->path + " has minutes of player " + std::to_string(r->player) +
                    " whom no players table among the files holds");
      PlayerSample s;
      if (!ReadSample(*t.file, *r, s, error)) return false;
      it->second.minutes.push_back(s);
    }
  }
  if (byKey.empty()) return fail("the files hold no players");

  players.clear();
  std::map<int, int> perCohort;
  settings.seed = UINT64_MAX;
  settings.minutes = 0;
  // The map is ordered by cohort, then player, so the result does not depend on the order of the
  // files.
  for (auto& [key, p] : byKey) {
    if (players.empty()) settings.strategy = p.spec.strategy;
    if (p.spec.strategy != settings.strategy)
      return fail(std::string("the files mix the strategies ") + BotStrategyName(settings.strategy) + " and " +
                  BotStrategyName(p.spec.strategy) + "; a report compares cohorts under one strategy");
    ++perCohort[key.first];
    // The lowest seed stands for the whole run: players with seeds 7, 8 and 9 give 7, to which the
    // page adds the player's number.
    settings.seed = std::min(settings.seed, p.spec.seed);
    settings.minutes = std::max(settings.minutes, p.spec.minutes);
    // Timeline rows may arrive from several files in any order, while the page takes entry i as
    // the sample of minute i + 1.
    std::sort(p.minutes.begin(), p.minutes.end(),
              [](const PlayerSample& a, const PlayerSample& b) { return a.minute < b.minute; });
    players.push_back(std::move(p));
  }
  settings.playersPerCohort = 0;
  // The largest cohort gives the number: 20, 20 and 18 players are reported as 20.
  for (const auto& [cohort, n] : perCohort) settings.playersPerCohort = std::max(settings.playersPerCohort, n);
  // Named only when every players table names it, and names the same.
  settings.tapsPerSecond = taps >= 0 && !unlabelled ? taps : std::numeric_limits<double>::quiet_NaN();
  settings.commandLine = "overheat report --from";
  for (const std::string& p : paths) settings.commandLine += " " + p;
  return true;
}
