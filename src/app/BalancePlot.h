// BalancePlot: the balance curves as a chart: chosen level functions of the formula set
// over a range of levels, for one A/B cohort or the three overlaid.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formulas/FormulaColumns.h"
#include "platform/render/Chart.h"

// The columns drawn when none are named: the price ladder, the bank, and the enemy's hit
// points, reward and income, the curves that set the pace of the game.
inline constexpr const char* kDefaultPlotColumns = "StCost,FuncMaxBank,FuncOppHP,FuncOppWorth,FuncOppIncome";

// The columns named in a comma-separated list, in its order; nothing, with `unknown` set
// to the first name that is not a column (or empty for an empty list).
std::optional<std::vector<const FormulaColumn*>> FindFormulaColumns(const std::string& list, std::string* unknown);

// A column whose values are the same in every cohort is drawn once.
Chart BalanceChart(const std::vector<const FormulaColumn*>& columns, std::int32_t from, std::int32_t to,
                   const std::vector<std::int32_t>& cohorts, bool logScale);

// The chart as a PNG or SVG picture, by the file's ending; false with the reason.
bool WriteBalancePlot(const std::string& file, const Chart& chart, std::string* error);
