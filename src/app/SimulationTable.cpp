// SimulationTable: CSV with a header line and JSON arrays of objects with the same names;
// money, income and bank in the fewest digits that read back as the same float, minutes
// to the hundredth, a level never reached empty (CSV) or null (JSON).
#include "app/SimulationTable.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "core/FloatText.h"
#include "platform/Json.h"

namespace {

// A cell: text for CSV, a value for JSON.
struct Cell {
  std::string name;
  json::Value value;
  // Goes into the CSV line as it stands, without quoting, so it must hold no comma, quote or line
  // break.
  std::string text;
};

double Hundredths(double minutes) { return std::round(minutes * 100.0) / 100.0; }

Cell Whole(std::string name, long long v) { return {std::move(name), json::Value(static_cast<std::int64_t>(v)), std::to_string(v)}; }
Cell Float(std::string name, float v) { return {std::move(name), json::Value(v), ShortestFloatText(v)}; }
Cell Text(std::string name, std::string v) { return {std::move(name), json::Value(v), v}; }
// Text or a price that may be missing: empty (CSV) or null (JSON).
Cell MaybeText(std::string name, const std::string& v) {
  return v.empty() ? Cell{std::move(name), json::Value(nullptr), ""} : Text(std::move(name), v);
}
Cell MaybeFloat(std::string name, bool present, float v) {
  return present ? Float(std::move(name), v) : Cell{std::move(name), json::Value(nullptr), ""};
}
// To the hundredth of a minute, without trailing zeros: 5, 0.45, 58.7.
Cell Minutes(std::string name, std::optional<double> v) {
  if (!v) return {std::move(name), json::Value(nullptr), ""};
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", Hundredths(*v));
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return {std::move(name), json::Value(Hundredths(*v)), text};
}

// Every level's first minute in order: a JSON array, or the minutes apart by spaces.
Cell MinuteList(std::string name, const std::vector<double>& minutes) {
  Cell c{std::move(name), json::Value::Array(), ""};
  for (double m : minutes) {
    const Cell one = Minutes("", m);
    c.value.Push(one.value);
    c.text += (c.text.empty() ? "" : " ") + one.text;
  }
  return c;
}

// Appends to a row already begun. `withEnemy` adds a column, so a table's header and its rows must
// pass the same value.
void SampleCells(std::vector<Cell>& row, const PlayerSample& s, bool withEnemy) {
  row.push_back(Whole("level", s.level));
  if (withEnemy) row.push_back(Whole("enemy_level", s.enemyLevel));
  row.push_back(Float("money", s.money));
  row.push_back(Float("income", s.income));
  row.push_back(Float("bank", s.bank));
  row.push_back(Whole("crystals", s.crystals));
  row.push_back(Whole("adscoin", s.adsCoin));
  row.push_back(Whole("upgrades", s.upgrades));
  row.push_back(Whole("items", s.items));
  row.push_back(Whole("perks", s.perks));
  row.push_back(Whole("interstitials", s.interstitials));
  row.push_back(Whole("rewarded", s.rewarded));
}

// A shard's label rides on every row, after the columns of the whole run, so a reader of
// the run's columns reads a shard's file as it is and the merge drops it again.
std::string Write(const std::vector<std::vector<Cell>>& rows, const std::vector<Cell>& header, TableFormat format,
                  const ShardLabel* shard) {
  std::string out;
  if (format == TableFormat::Csv) {
    for (std::size_t i = 0; i < header.size(); ++i) out += (i ? "," : "") + header[i].name;
    if (shard) out += CsvShardSuffix(ShardLabel{kRunColumn, kShardColumn});
    out += '\n';
    for (const auto& row : rows) {
      for (std::size_t i = 0; i < row.size(); ++i) out += (i ? "," : "") + row[i].text;
      if (shard) out += CsvShardSuffix(*shard);
      out += '\n';
    }
    return out;
  }
  std::vector<std::string> lines;
  for (const auto& row : rows) {
    json::Value o = json::Value::Object();
    for (const Cell& c : row) o.Set(c.name, c.value);
    std::string line = json::Write(o);
    if (shard) line.insert(line.size() - 1, JsonShardSuffix(*shard));
    lines.push_back(std::move(line));
  }
  return JsonRows(lines);
}

std::vector<Cell> Who(const PlayerOutcome& p) {
  return {Whole("player", p.spec.index), Whole("cohort", p.spec.cohort), Text("strategy", BotStrategyName(p.spec.strategy)),
          Whole("seed", static_cast<long long>(p.spec.seed))};
}

std::vector<Cell> PlayerRow(const PlayerOutcome& p) {
  std::vector<Cell> row = Who(p);
  row.push_back(Minutes("minutes", p.end.minute));
  SampleCells(row, p.end, false);
  for (int level : kMilestoneLevels) row.push_back(Minutes("level" + std::to_string(level) + "_minute", p.MinuteOfLevel(level)));
  // Later columns come after these, so readers of the older columns read on.
  const PlayerWait& w = p.longestWait;
  row.push_back(Whole("longest_wait_level", w.level));
  row.push_back(Minutes("longest_wait_minutes", w.minutes));
  row.push_back(MaybeText("longest_wait_for", w.savingFor));
  row.push_back(MaybeFloat("longest_wait_price", !w.savingFor.empty(), w.price));
  row.push_back(MinuteList("level_minutes", p.levelMinutes));
  return row;
}

std::vector<Cell> MinuteRow(const PlayerOutcome& p, const PlayerSample& s) {
  std::vector<Cell> row = Who(p);
  row.push_back(Minutes("minute", s.minute));
  SampleCells(row, s, true);
  return row;
}

}  // namespace

std::string CsvShardSuffix(const ShardLabel& shard) { return "," + shard.run + "," + shard.shard; }

std::string JsonShardSuffix(const ShardLabel& shard) {
  return ",\"" + std::string(kRunColumn) + "\":" + json::Write(json::Value(shard.run)) + ",\"" + kShardColumn +
         "\":" + json::Write(json::Value(shard.shard));
}

std::string JsonRows(const std::vector<std::string>& rows) {
  std::string out = "[\n";
  for (std::size_t r = 0; r < rows.size(); ++r) out += "  " + rows[r] + (r + 1 < rows.size() ? ",\n" : "\n");
  out += "]\n";
  return out;
}

std::string PlayersTable(const std::vector<PlayerOutcome>& players, TableFormat format, const ShardLabel* shard) {
  std::vector<std::vector<Cell>> rows;
  for (const PlayerOutcome& p : players) rows.push_back(PlayerRow(p));
  return Write(rows, PlayerRow(PlayerOutcome{}), format, shard);
}

std::string TimelineTable(const std::vector<PlayerOutcome>& players, TableFormat format, const ShardLabel* shard) {
  std::vector<std::vector<Cell>> rows;
  for (const PlayerOutcome& p : players)
    for (const PlayerSample& s : p.minutes) rows.push_back(MinuteRow(p, s));
  return Write(rows, MinuteRow(PlayerOutcome{}, PlayerSample{}), format, shard);
}
