// SimulationShards: labels as "key=value" words apart by ";", and the merge's checks in the
// order a mistake is most likely: a file that is no shard, a foreign run, a shard given
// twice, a shard missing, rows outside their shard.
#include "app/SimulationShards.h"

#include <algorithm>
#include <map>

#include "app/OptionValues.h"

namespace {

// Walks the words between semicolons and returns the first whose start is the key and "=". In
// "overheat 1;players=8;taps=5" the key "taps" gives "5". Matching with the "=" keeps a key from
// matching a longer one that begins with it.
std::optional<std::string> LabelValue(const std::string& label, const std::string& key) {
  std::size_t start = 0;
  while (start <= label.size()) {
    std::size_t end = label.find(';', start);
    if (end == std::string::npos) end = label.size();
    const std::string word = label.substr(start, end - start);
    if (word.rfind(key + "=", 0) == 0) return word.substr(key.size() + 1);
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace

// Shards count from 0, so "0/4" to "3/4" are read and "4/4" is refused. A count of at least 1 also
// keeps ShardPlayers from dividing by zero.
std::optional<ShardOf> ParseShard(const std::string& text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return std::nullopt;
  ShardOf s;
  if (!ParseWholeOption(text.substr(0, slash), 0, 1000000, s.index) ||
      !ParseWholeOption(text.substr(slash + 1), 1, 1000000, s.count) || s.index >= s.count)
    return std::nullopt;
  return s;
}

std::string ShardText(const ShardOf& shard) { return std::to_string(shard.index) + "/" + std::to_string(shard.count); }

// Multiplies before dividing, so the remainder is spread over the shards. Ten players in 4 shards
// give [0, 2), [2, 5), [5, 7) and [7, 10). Each end is computed as the next shard's start is, so
// blocks neither overlap nor leave a gap.
PlayerRange ShardPlayers(const ShardOf& shard, std::uint64_t players) {
  return {shard.index * players / shard.count, (shard.index + 1) * players / shard.count};
}

// MergeShards compares labels as whole text, so minutes of "5" and "5.0" name different runs. The
// keys "players" and "taps" must stay as the two readers below look them up.
std::string RunLabel(const RunDescription& run) {
  return "overheat " + run.version + ";players=" + std::to_string(run.players) + ";minutes=" + run.minutes +
         ";cohort=" + std::to_string(run.cohort) + ";strategy=" + run.strategy + ";taps=" + run.taps +
         ";seed=" + std::to_string(run.seed);
}

std::optional<std::uint64_t> RunLabelPlayers(const std::string& label) {
  std::uint64_t players = 0;
  const std::optional<std::string> text = LabelValue(label, "players");
  if (!text || !ParseWholeOption(*text, 1, UINT64_MAX, players)) return std::nullopt;
  return players;
}

// A rate of 0 is valid, so a label without a readable rate gives nothing instead of 0.
std::optional<double> RunLabelTaps(const std::string& label) {
  double taps = 0;
  const std::optional<std::string> text = LabelValue(label, "taps");
  if (!text || !ParseDecimalOption(*text, 0, 1000, taps)) return std::nullopt;
  return taps;
}

// The rows given back point into files, which must outlive them unchanged. They are added only
// after every check has passed, so a failure leaves the list empty.
bool MergeShards(const std::vector<TableFile>& files, std::vector<const TableRow*>& rows, std::string* error) {
  auto fail = [error](const std::string& message) {
    if (error) *error = message;
    return false;
  };
  rows.clear();
  if (files.empty()) return fail("no files to merge");
  const TableFile& first = files.front();
  std::map<std::uint64_t, const TableFile*> byShard;
  std::uint64_t count = 0;
  for (const TableFile& f : files) {
    if (!f.shard) return fail(f.path + " is not a shard's file (it has no run and shard columns)");
    const std::optional<ShardOf> shard = ParseShard(f.shard->shard);
    const std::optional<std::uint64_t> players = RunLabelPlayers(f.shard->run);
    if (!shard || !players) return fail(f.path + " has a shard's label overheat cannot read: " + f.shard->shard);
    // The first file sets the count before the comparison below, which it therefore passes itself;
    // every other file is held to its run and count.
    if (&f == &first) count = shard->count;
    if (f.shard->run != first.shard->run || shard->count != count)
      return fail(f.path + " is a shard of another run (" + f.shard->run + ", shard " + f.shard->shard + ") than " +
                  first.path + " (" + first.shard->run + ", shard " + first.shard->shard + ")");
    if (f.format != first.format || f.timeline != first.timeline || f.columns != first.columns)
      return fail(f.path + " is another kind of table than " + first.path + " (a players table, a timeline; CSV, JSON)");
    // emplace keeps the entry already there, so on a repeat `at` still points to the earlier file
    // and the message can name both.
    if (const auto [at, fresh] = byShard.emplace(shard->index, &f); !fresh)
      return fail("shard " + f.shard->shard + " is given twice: " + at->second->path + " and " + f.path);
    // The block is worked out again from the label, so a row is checked against what the shard
    // should play and not against the other files.
    const PlayerRange range = ShardPlayers(*shard, *players);
    for (const TableRow& r : f.rows)
      if (r.player < 0 || static_cast<std::uint64_t>(r.player) < range.first ||
          static_cast<std::uint64_t>(r.player) >= range.last)
        return fail(f.path + " holds player " + std::to_string(r.player) + ", who is not of shard " + f.shard->shard);
    // Every player of a shard has a row in its players table.
    if (!f.timeline && f.rows.size() != range.last - range.first)
      return fail(f.path + " holds " + std::to_string(f.rows.size()) + " players, shard " + f.shard->shard + " has " +
                  std::to_string(range.last - range.first));
  }
  std::string missing;
  std::size_t gone = 0;
  // Each index is below the shared count, so a number absent from the map is a missing shard. With
  // 0/4 and 2/4 given, the message lists "1/4, 3/4" and says 2 of 4 were given.
  for (std::uint64_t k = 0; k < count; ++k)
    if (!byShard.count(k)) missing += (gone++ ? ", " : "") + ShardText({k, count});
  if (gone > 0)
    return fail((gone == 1 ? "shard " : "shards ") + missing + (gone == 1 ? " is" : " are") + " missing (" +
                std::to_string(byShard.size()) + " of the run's " + std::to_string(count) + " shards given)");
  // Shards hold consecutive blocks: in shard order, each file's rows as it wrote them.
  for (const auto& [k, f] : byShard)
    for (const TableRow& r : f->rows) rows.push_back(&r);
  // A timeline has many rows for one player, and the stable sort keeps them in their file's order,
  // where a plain sort could mix the minutes.
  std::stable_sort(rows.begin(), rows.end(), [](const TableRow* a, const TableRow* b) { return a->player < b->player; });
  return true;
}
