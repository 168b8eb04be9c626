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
// To the hundredth of a minute, without trailing zeros: 5, 0.45, 58.7.
Cell Minutes(std::string name, std::optional<double> v) {
  // A missing time still yields a cell, so the row keeps its place for every column.
  if (!v) return {std::move(name), json::Value(nullptr), ""};
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", Hundredths(*v));
  // "%.2f" prints a decimal point, and stripping zeros stops there, so zeros of the whole part
  // survive: 10 goes "10.00", "10.", "10".
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return {std::move(name), json::Value(Hundredths(*v)), text};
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

// CSV takes its names from `header` and matches values to them by position alone; JSON ignores
// `header` and uses each cell's own name. Without rows, CSV is still the header line and JSON an
// empty array.
std::string Write(const std::vector<std::vector<Cell>>& rows, const std::vector<Cell>& header, TableFormat format) {
  std::string out;
  if (format == TableFormat::Csv) {
    for (std::size_t i = 0; i < header.size(); ++i) out += (i ? "," : "") + header[i].name;
    out += '\n';
    for (const auto& row : rows) {
      for (std::size_t i = 0; i < row.size(); ++i) out += (i ? "," : "") + row[i].text;
      out += '\n';
    }
    return out;
  }
  out = "[\n";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    json::Value o = json::Value::Object();
    for (const Cell& c : rows[r]) o.Set(c.name, c.value);
    // JSON allows no comma after the last element, so the last object gets only the line break.
    out += "  " + json::Write(o) + (r + 1 < rows.size() ? ",\n" : "\n");
  }
  out += "]\n";
  return out;
}

std::vector<Cell> Who(const PlayerOutcome& p) {
  return {Whole("player", p.spec.index), Whole("cohort", p.spec.cohort), Text("strategy", BotStrategyName(p.spec.strategy)),
          Whole("seed", static_cast<long long>(p.spec.seed))};
}

std::vector<Cell> PlayerRow(const PlayerOutcome& p) {
  std::vector<Cell> row = Who(p);
  row.push_back(Minutes("minutes", p.end.minute));
  SampleCells(row, p.end, false);
  // One column per milestone, named from the number, such as "level5_minute"; changing
  // kMilestoneLevels changes header and rows together.
  for (int level : kMilestoneLevels) row.push_back(Minutes("level" + std::to_string(level) + "_minute", p.MinuteOfLevel(level)));
  return row;
}

std::vector<Cell> MinuteRow(const PlayerOutcome& p, const PlayerSample& s) {
  std::vector<Cell> row = Who(p);
  row.push_back(Minutes("minute", s.minute));
  SampleCells(row, s, true);
  return row;
}

}  // namespace

std::string PlayersTable(const std::vector<PlayerOutcome>& players, TableFormat format) {
  std::vector<std::vector<Cell>> rows;
  for (const PlayerOutcome& p : players) rows.push_back(PlayerRow(p));
  // The header is a row built from a default outcome by the same function as the real rows, so
  // names and order cannot drift apart. Only its names are used.
  return Write(rows, PlayerRow(PlayerOutcome{}), format);
}

std::string TimelineTable(const std::vector<PlayerOutcome>& players, TableFormat format) {
  std::vector<std::vector<Cell>> rows;
  // A player without recorded minutes adds no row.
  for (const PlayerOutcome& p : players)
    for (const PlayerSample& s : p.minutes) rows.push_back(MinuteRow(p, s));
  return Write(rows, MinuteRow(PlayerOutcome{}, PlayerSample{}), format);
}
