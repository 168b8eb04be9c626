// `overheat balance`: the balance sheet — every level function of the formula set, one
// row per level — for designers to chart and diff, in CSV or JSON.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "formulas/FormulaColumns.h"
#include "formulas/Formulas.h"
#include "monetisation/ABTestingSystem.h"

namespace {

using FormulasSpace::Formulas;

constexpr std::int32_t kMaxLevel = 1000000;

using Column = FormulaColumn;

// A level is plain decimal digits, 0 to kMaxLevel.
bool ParseLevel(const std::string& text, std::int32_t& out) {
  if (text.empty() || text.size() > 7) return false;
  std::int32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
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
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  out += buffer;
}

void AppendCell(std::string& out, const Column& column, std::int32_t level, bool json) {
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
    out += level < to ? "},\n" : "}\n";
    if (out.size() > (1u << 20)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  out += "]\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
}

// Makes a stand-alone A/B system with the chosen TMoneyScale cohort the scale the formulas
// read, for as long as the sheet is written, and puts back whatever was there before.
class CohortScope {
 public:
  explicit CohortScope(std::int32_t cohort) : previous_(Formulas::GetBalanceScale()) {
    system_.TMoneyScale.SetCurrentCohort(cohort);
    Formulas::SetBalanceScale(&system_);
  }
  ~CohortScope() { Formulas::SetBalanceScale(previous_); }
  CohortScope(const CohortScope&) = delete;
  CohortScope& operator=(const CohortScope&) = delete;

 private:
  const FormulasSpace::BalanceScale* previous_;
  ABTestingSystem system_;
};

struct BalanceOptions {
  std::string from = "0";
  std::string to = "100";
  std::string cohort = "0";
  std::string format = "csv";
};

}  // namespace

void AddBalanceCommand(CLI::App& app, int& exitCode) {
  auto* sub = app.add_subcommand("balance", "Print every level function of the balance formulas, one row per level");
  auto options = std::make_shared<BalanceOptions>();
  sub->add_option("--from", options->from, "First level (0 to 1000000)")->capture_default_str();
  sub->add_option("--to", options->to, "Last level (from --from to 1000000)")->capture_default_str();
  sub->add_option("--cohort", options->cohort, "TMoneyScale cohort: 0 control, 1 half, 2 double")
      ->capture_default_str();
  sub->add_option("--format", options->format, "csv, or json (values too large for a float are null)")
      ->capture_default_str();
  sub->callback([options, &exitCode] {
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
    if (options->cohort != "0" && options->cohort != "1" && options->cohort != "2")
      return fail("--cohort must be 0, 1 or 2, got '" + options->cohort + "'");
    if (options->format != "csv" && options->format != "json")
      return fail("--format must be csv or json, got '" + options->format + "'");

    CohortScope scope(options->cohort[0] - '0');
    if (options->format == "csv") {
      WriteCsv(from, to);
    } else {
      WriteJson(from, to);
    }
    exitCode = 0;
  });
}
