// `overheat balance`: the balance sheet — every level function of the formula set, one
// row per level — for designers to chart and diff, in CSV or JSON, or drawn as curves.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/BalanceCohort.h"
#include "app/BalancePlot.h"
#include "app/Commands.h"
#include "formulas/FormulaColumns.h"
#include "formulas/Formulas.h"
#include "platform/desktop/DesktopModule.h"

namespace {

using FormulasSpace::Formulas;

// Registers the subcommand and, in its callback, turns the option texts into levels, cohorts and a
// format before producing anything. A plot request goes to BalancePlot, which sets the cohort for
// each curve itself; otherwise a BalanceCohort is held while WriteCsv or WriteJson walks the
// levels and streams rows to standard output. Both writers share AppendCell, so they differ only
// in framing and in how they show non-finite values. Any refusal prints one line to standard error
// and sets exit code 2.
constexpr std::int32_t kMaxLevel = 1000000;

using Column = FormulaColumn;

// A level is plain decimal digits, 0 to kMaxLevel.
bool ParseLevel(const std::string& text, std::int32_t& out) {
  // Seven characters is the length of 1000000 and keeps the sum below ten million, so it cannot
  // overflow. Leading zeros count: "0000005" is 5, but "00000005" is refused.
  if (text.empty() || text.size() > 7) return false;
  std::int32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  // Seven digits can still reach 9999999. On any failure `out` keeps its old value.
  if (value > kMaxLevel) return false;
  out = value;
  return true;
}

// Nine significant digits: enough for every float to read back as itself.
void AppendFloat(std::string& out, float value, bool json) {
  if (json && !std::isfinite(value)) {
    out += "null";  // JSON has no infinity; the far levels overflow float
    return;
  }
  char buffer[32];
  // The longest finite result, such as -1.23456789e+38, takes 15 characters, well within the
  // buffer. In CSV, infinities and NaN keep the spelling printf gives them.
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  out += buffer;
}

void AppendCell(std::string& out, const Column& column, std::int32_t level, bool json) {
  // A column with a count function is printed as an exact integer; `value` is called only when
  // `count` is null.
  if (column.count != nullptr) {
    out += std::to_string(column.count(level));
  } else {
    AppendFloat(out, column.value(level), json);
  }
}

void WriteCsv(std::int32_t from, std::int32_t to) {
  std::string out = "level";
  for (const Column& column : LevelFormulaColumns()) {
    out += ',';
    out += column.name;
  }
  out += '\n';
  for (std::int32_t level = from; level <= to; ++level) {
    out += std::to_string(level);
    for (const Column& column : LevelFormulaColumns()) {
      out += ',';
      AppendCell(out, column, level, false);
    }
    out += '\n';
    // Past 1 MiB the text is written out and the buffer reused, so a million-level sheet does not
    // pile up in memory. The write after the loop sends the remainder.
    if (out.size() > (1u << 20)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
}

void WriteJson(std::int32_t from, std::int32_t to) {
  std::string out = "[\n";
  for (std::int32_t level = from; level <= to; ++level) {
    out += "  {\"level\":";
    out += std::to_string(level);
    for (const Column& column : LevelFormulaColumns()) {
      out += ",\"";
      out += column.name;
      out += "\":";
      AppendCell(out, column, level, true);
    }
    // JSON allows no trailing comma, so the last row, where level equals `to`, goes without one.
    out += level < to ? "},\n" : "}\n";
    if (out.size() > (1u << 20)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  out += "]\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
}

struct BalanceOptions {
  std::string from = "0";
  std::string to = "100";
  std::string cohort = "0";
  std::string format = "csv";
  std::string plot;
  std::string columns;
  bool log = false;
};

}  // namespace

void AddBalanceCommand(CLI::App& app, int& exitCode) {
  auto* sub = app.add_subcommand("balance", "Print every level function of the balance formulas, one row per level");
  // The options are bound by reference and read when the callback runs, after this function has
  // returned, so the callback shares their ownership. `exitCode` is held by reference and must
  // outlive parsing.
  auto options = std::make_shared<BalanceOptions>();
  sub->add_option("--from", options->from, "First level (0 to 1000000)")->capture_default_str();
  sub->add_option("--to", options->to, "Last level (from --from to 1000000)")->capture_default_str();
  sub->add_option("--cohort", options->cohort, "TMoneyScale cohort: 0 control, 1 half, 2 double; all (with --plot)")
      ->capture_default_str();
  sub->add_option("--format", options->format, "csv, or json (values too large for a float are null)")
      ->capture_default_str();
  sub->add_option("--plot", options->plot, "Draw the curves into this .png or .svg file instead of printing the sheet");
  CLI::Option* columnsOption = sub->add_option("--columns", options->columns,
                  std::string("With --plot: the columns to draw, A,B,... (default ") + kDefaultPlotColumns + ")");
  sub->add_flag("--log", options->log, "With --plot: a logarithmic value axis, for the growing columns");
  sub->callback([options, columnsOption, &exitCode] {
    auto fail = [&exitCode](const std::string& message) {
      std::fprintf(stderr, "overheat balance: %s\n", message.c_str());
      exitCode = 2;
    };
    std::int32_t from = 0;
    std::int32_t to = 0;
    if (!ParseLevel(options->from, from))
      return fail("--from must be a level from 0 to 1000000, got '" + options->from + "'");
    if (!ParseLevel(options->to, to))
      return fail("--to must be a level from 0 to 1000000, got '" + options->to + "'");
    if (from > to) return fail("--from " + options->from + " is above --to " + options->to);
    const bool plot = !options->plot.empty();
    // Counts uses of the option rather than testing its text, so an explicitly empty --columns is
    // still noticed and later refused as an unknown column instead of falling back to the default.
    const bool namedColumns = columnsOption->count() > 0;
    if (!plot && (namedColumns || options->log)) return fail("--columns and --log draw; they need --plot");
    // Past this check the cohort is a single digit, or "all" when plotting, which the digit
    // arithmetic below relies on.
    if (options->cohort != "0" && options->cohort != "1" && options->cohort != "2" && !(plot && options->cohort == "all"))
      return fail("--cohort must be 0, 1 or 2" + std::string(plot ? " or all" : "") + ", got '" + options->cohort + "'");
    if (options->format != "csv" && options->format != "json")
      return fail("--format must be csv or json, got '" + options->format + "'");

    if (plot) {
      if (!ChartPictures::IsPictureName(options->plot))
        return fail("--plot needs a file name ending in .png or .svg, got '" + options->plot + "'");
      std::string unknown;
      const auto columns = FindFormulaColumns(namedColumns ? options->columns : kDefaultPlotColumns, &unknown);
      if (!columns) return fail("unknown column '" + unknown + "' (the columns are the header of overheat balance)");
      const std::vector<std::int32_t> cohorts =
          options->cohort == "all" ? std::vector<std::int32_t>{0, 1, 2} : std::vector<std::int32_t>{options->cohort[0] - '0'};
      std::string error;
      if (!WriteBalancePlot(options->plot, BalanceChart(*columns, from, to, cohorts, options->log), &error))
        return fail(error);
      exitCode = 0;
      return;
    }
    // Must stay alive while the rows are written, because the formulas read the scale it installs.
    // "all" cannot get here, as it is accepted only with --plot.
    BalanceCohort scope(options->cohort[0] - '0');
    if (options->format == "csv") {
      WriteCsv(from, to);
    } else {
      WriteJson(from, to);
    }
    exitCode = 0;
  });
}
