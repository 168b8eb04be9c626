// SimulationFiles: the tables are read as `simulate` writes them: CSV cells never hold a
// comma or a quote, and a JSON table is an array with one object on each line. Numbers
// are read with a point whatever the locale.
#include "app/SimulationFiles.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace {

// Cuts at each comma and keeps empty cells, so the result has one cell more than the line has
// commas: "3,,7" gives "3", "" and "7", and an empty line gives one empty cell. ReadCsv depends on
// this when it compares a row's width with the header's.
std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    cells.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return cells;
    start = comma + 1;
  }
}

// The whole text must be the number: from_chars stops at the first character it can't use, so
// "12x" leaves p before end and is refused, as is a leading space.
std::optional<double> ParseNumber(const std::string& text) {
  double v = 0;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
  return v;
}

// A line end at the very end of the text adds no empty last line, so "[\n]\n" is two lines. An
// empty text gives none, which ReadCsv reports as an empty file.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A table's kind, told by the columns only it has.
bool KnowKind(TableFile& t, std::string* error) {
  // HasColumn compares whole names, so "minutes" does not pass for "minute". Both kinds need
  // "player", which lets ReadCsv use that column's position without checking that it was found.
  if (t.HasColumn("minute") && t.HasColumn("player")) {
    t.timeline = true;
    return true;
  }
  if (t.HasColumn("minutes") && t.HasColumn("player")) return true;
  if (error) *error = t.path + " is not a players table or timeline of overheat simulate";
  return false;
}

bool ReadCsv(TableFile& t, const std::string& text, std::string* error) {
  const std::vector<std::string> lines = Lines(text);
  if (lines.empty()) {
    if (error) *error = t.path + " is empty";
    return false;
  }
  t.columns = SplitCsv(lines[0]);
  const std::size_t n = t.columns.size();
  // The label counts only as the last two header columns, in this order. The n taken before the
  // cut stays the full width, since each row still carries the label's two cells.
  const bool sharded = n >= 2 && t.columns[n - 2] == kRunColumn && t.columns[n - 1] == kShardColumn;
  if (sharded) t.columns.resize(n - 2);
  // Must come after the label's columns are cut and before any row is read: it sets the kind and
  // guarantees the player column looked up next.
  if (!KnowKind(t, error)) return false;
  const std::size_t playerColumn =
      static_cast<std::size_t>(std::find(t.columns.begin(), t.columns.end(), "player") - t.columns.begin());
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string where = t.path + " line " + std::to_string(i + 1);
    std::vector<std::string> cells = SplitCsv(lines[i]);
    // This check makes the indexing below valid, both of the label's cells at n - 2 and n - 1 and
    // of the player's cell. A blank line has one cell and is refused here too.
    if (cells.size() != n) {
      if (error) *error = where + " has " + std::to_string(cells.size()) + " cells, its header " + std::to_string(n);
      return false;
    }
    TableRow row;
    if (sharded) {
      const ShardLabel label{cells[n - 2], cells[n - 1]};
      // The first row sets the file's label and each later row must match it in both run and
      // shard, so one label can stand for the whole table.
      if (!t.shard) t.shard = label;
      if (label.run != t.shard->run || label.shard != t.shard->shard) {
        if (error) *error = where + " is of another shard (" + label.shard + ") than the rows before it";
        return false;
      }
      cells.resize(n - 2);
      // No cell holds a comma, so the suffix rebuilt from the label is exactly as long as the
      // line's tail. With run R and shard 1/4 the suffix ",R,1/4" has 6 characters, and
      // "3,0,R,1/4" is cut to "3,0".
      row.text = lines[i].substr(0, lines[i].size() - CsvShardSuffix(label).size());
    } else {
      row.text = lines[i];
    }
    const std::optional<double> player = ParseNumber(cells[playerColumn]);
    if (!player) {
      if (error) *error = where + " has no player number";
      return false;
    }
    row.player = static_cast<int>(*player);
    row.cells = std::move(cells);
    t.rows.push_back(std::move(row));
  }
  return true;
}

bool ReadJson(TableFile& t, const std::string& text, std::string* error) {
  const std::vector<std::string> lines = Lines(text);
  auto fail = [&](const std::string& message) {
    if (error) *error = t.path + " " + message;
    return false;
  };
  // The size test comes first because front and back need a line to look at. The brackets must
  // stand alone on their lines, so rows are the lines strictly between them.
  if (lines.size() < 2 || lines.front() != "[" || lines.back() != "]")
    return fail("is not a JSON table as overheat simulate writes it (an array, one object a line)");
  bool sharded = false;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::string where = "line " + std::to_string(i + 1);
    std::string line = lines[i];
    if (line.rfind("  ", 0) != 0) return fail(where + " is not one row of the table");
    line.erase(0, 2);
    // Holds for every row but the last, which sits at size - 2. The comma belongs to the array and
    // not to the row, so it goes before the row is parsed and its text kept; JsonRows puts commas
    // back when the rows are written again.
    if (i + 2 < lines.size()) {
      if (line.empty() || line.back() != ',') return fail(where + " does not end with a comma");
      line.pop_back();
    }
    std::string parseError;
    std::optional<json::Value> v = json::Parse(line, &parseError);
    if (!v || !v->IsObject()) return fail(where + " is not a JSON object: " + parseError);
    const auto& members = v->Members();
    const std::size_t m = members.size();
    // The label is told by place, name and type: the last two members, both strings. The test of m
    // keeps m - 2 from wrapping below zero.
    const bool labelled = m >= 2 && members[m - 2].first == kRunColumn && members[m - 1].first == kShardColumn &&
                          members[m - 2].second.IsString() && members[m - 1].second.IsString();
    // JSON has no header line, so the first row stands in for it: it settles the columns, the kind
    // and whether rows carry a label. The later rows must agree on the label.
    if (i == 1) {
      sharded = labelled;
      for (std::size_t k = 0; k < m - (sharded ? 2 : 0); ++k) t.columns.push_back(members[k].first);
      if (!KnowKind(t, error)) return false;
    } else if (labelled != sharded) {
      return fail(where + (sharded ? " has no shard's label" : " has a shard's label the rows before it lack"));
    }
    TableRow row;
    json::Value object = json::Value::Object();
    // Copies the run's own members only, so a lookup in row.object can't find the label.
    for (std::size_t k = 0; k < m - (sharded ? 2 : 0); ++k) object.Set(members[k].first, members[k].second);
    if (sharded) {
      const ShardLabel label{members[m - 2].second.AsString(), members[m - 1].second.AsString()};
      if (!t.shard) t.shard = label;
      if (label.run != t.shard->run || label.shard != t.shard->shard)
        return fail(where + " is of another shard (" + label.shard + ") than the rows before it");
      // The label is rebuilt as JsonShardSuffix writes it and must match the line's last bytes.
      // Only then can it be cut from the text without writing the row anew, which could change its
      // bytes; the closing brace goes with the suffix and is put back.
      const std::string suffix = JsonShardSuffix(label) + "}";
      if (line.size() < suffix.size() || line.compare(line.size() - suffix.size(), suffix.size(), suffix) != 0)
        return fail(where + " carries its shard's label in another form than overheat simulate writes");
      row.text = line.substr(0, line.size() - suffix.size()) + "}";
    } else {
      row.text = line;
    }
    const json::Value* player = object.Find("player");
    if (!player || !player->IsNumber()) return fail(where + " has no player number");
    row.player = static_cast<int>(player->AsNumber());
    row.object = std::move(object);
    t.rows.push_back(std::move(row));
  }
  // An empty table ("[", "]") names no columns: it adds no rows to anything.
  return true;
}

}  // namespace

bool TableFile::HasColumn(const std::string& column) const {
  return std::find(columns.begin(), columns.end(), column) != columns.end();
}

// A JSON string comes back without its quotes and other values as JSON text. For CSV the column's
// position also finds the cell, because ReadCsv cut the label from columns and cells alike.
std::optional<std::string> TableFile::Text(const TableRow& row, const std::string& column) const {
  if (format == TableFormat::Json) {
    const json::Value* v = row.object.Find(column);
    if (!v || v->IsNull()) return std::nullopt;
    return v->IsString() ? v->AsString() : json::Write(*v);
  }
  const auto it = std::find(columns.begin(), columns.end(), column);
  if (it == columns.end()) return std::nullopt;
  const std::string& cell = row.cells[static_cast<std::size_t>(it - columns.begin())];
  if (cell.empty()) return std::nullopt;
  return cell;
}

// JSON must hold a real number: a string of digits gives nothing. A CSV cell has no type, so its
// text is parsed.
std::optional<double> TableFile::Number(const TableRow& row, const std::string& column) const {
  if (format == TableFormat::Json) {
    const json::Value* v = row.object.Find(column);
    if (!v || !v->IsNumber()) return std::nullopt;
    return v->AsNumber();
  }
  const std::optional<std::string> text = Text(row, column);
  return text ? ParseNumber(*text) : std::nullopt;
}

// One entry that is no number refuses the whole list, so a caller never gets a shortened one.
std::optional<std::vector<double>> TableFile::Numbers(const TableRow& row, const std::string& column) const {
  std::vector<double> out;
  if (format == TableFormat::Json) {
    const json::Value* v = row.object.Find(column);
    if (!v || !v->IsArray()) return std::nullopt;
    for (const json::Value& item : v->Items()) {
      if (!item.IsNumber()) return std::nullopt;
      out.push_back(item.AsNumber());
    }
    return out;
  }
  // Text gives nothing both for a missing column and for an empty cell, so the column is checked
  // first. An empty cell is then an empty list, as an empty array is in JSON.
  if (!HasColumn(column)) return std::nullopt;
  std::istringstream in(Text(row, column).value_or(""));
  for (std::string word; in >> word;) {
    const std::optional<double> v = ParseNumber(word);
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

// The table is reset first, so nothing of an earlier read stays, and the path is set before
// reading because the error messages name it. After a failure the table may hold the rows read
// before the fault.
bool ReadTableFile(const std::string& path, TableFile& table, std::string* error) {
  table = TableFile{};
  table.path = path;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  const std::string all = text.str();
  // The first byte decides, not the file's name: "[" means JSON and anything else is read as CSV,
  // where a foreign file fails on its columns.
  table.format = all.rfind("[", 0) == 0 ? TableFormat::Json : TableFormat::Csv;
  return table.format == TableFormat::Json ? ReadJson(table, all, error) : ReadCsv(table, all, error);
}

// Joins the kept row texts instead of formatting cells again, which is what keeps the bytes the
// same. JSON rows name their own members, so columns serves only the CSV header, written even when
// there are no rows.
std::string TableText(const std::vector<std::string>& columns, const std::vector<const TableRow*>& rows,
                      TableFormat format) {
  if (format == TableFormat::Json) {
    std::vector<std::string> lines;
    for (const TableRow* r : rows) lines.push_back(r->text);
    return JsonRows(lines);
  }
  std::string out;
  for (std::size_t i = 0; i < columns.size(); ++i) out += (i ? "," : "") + columns[i];
  out += '\n';
  for (const TableRow* r : rows) out += r->text + '\n';
  return out;
}
