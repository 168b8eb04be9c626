// SimulationFiles: a players table or a timeline read back from the file `simulate` wrote
// (CSV or JSON, a whole run's or a shard's), row by row, each row kept as the whole run's
// table writes it, so rows of several files can be written again byte for byte.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/SimulationTable.h"
#include "platform/Json.h"

struct TableRow {
  int player = 0;
  std::string text;                // the row as the whole run's table writes it, no line end
  std::vector<std::string> cells;  // CSV: the run's cells
  json::Value object;              // JSON: the row without a shard's label
};

struct TableFile {
  std::string path;
  TableFormat format = TableFormat::Csv;
  bool timeline = false;             // one row per player and minute
  std::vector<std::string> columns;  // the run's columns, without a shard's label
  std::optional<ShardLabel> shard;   // a shard's label, the same on every row
  std::vector<TableRow> rows;

  // A cell by its column's name: the text (CSV), or the value written as CSV writes it.
  // Nothing when the column is missing or the cell empty (CSV) or null (JSON).
  std::optional<std::string> Text(const TableRow& row, const std::string& column) const;
  // The same read as a number; nothing when it is missing or not a number.
  std::optional<double> Number(const TableRow& row, const std::string& column) const;
  // A list of minutes: an array (JSON) or numbers apart by spaces (CSV).
  std::optional<std::vector<double>> Numbers(const TableRow& row, const std::string& column) const;
  bool HasColumn(const std::string& column) const;
};

// Reads one table. False with `error` (one line naming the file) when it cannot be read
// or is not a table `simulate` wrote.
bool ReadTableFile(const std::string& path, TableFile& table, std::string* error);

// The whole run's text of `columns` and `rows` (a shard's label left out).
std::string TableText(const std::vector<std::string>& columns, const std::vector<const TableRow*>& rows,
                      TableFormat format);
