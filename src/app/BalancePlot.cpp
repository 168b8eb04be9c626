// BalancePlot: one series per column and cohort, one point per level.
#include "app/BalancePlot.h"

#include <cstring>

#include "app/BalanceCohort.h"
#include "platform/desktop/DesktopModule.h"

namespace {

// Turns a list of column names into a picture in three steps: FindFormulaColumns resolves the
// names, BalanceChart samples each column once per cohort, and WriteBalancePlot has the desktop
// module draw the result. Curves that agree across cohorts collapse into one series; the others
// share a base colour in different shades.
constexpr int kPlotWidth = 1200, kPlotHeight = 720;

double Cell(const FormulaColumn& column, std::int32_t level) {
  return column.count ? static_cast<double>(column.count(level)) : static_cast<double>(column.value(level));
}

std::vector<ChartPoint> Curve(const FormulaColumn& column, std::int32_t from, std::int32_t to, std::int32_t cohort) {
  // The formulas read a shared scale, so this must live through the sampling loop; the previous
  // scale returns when the function ends.
  BalanceCohort scope(cohort);
  std::vector<ChartPoint> points;
  // Both ends are included: 0 to 100 gives 101 points. `from` must not exceed `to`, or the
  // unsigned size would wrap.
  points.reserve(static_cast<std::size_t>(to - from) + 1);
  for (std::int32_t level = from; level <= to; ++level) points.push_back({static_cast<double>(level), Cell(column, level)});
  return points;
}

// Cohort 1 halves the scale (lighter), cohort 2 doubles it (darker).
Color CohortShade(const Color& base, std::int32_t cohort) {
  if (cohort == 1) return Color::Lerp(base, Color::White(), 0.45f);
  if (cohort == 2) return Color::Lerp(base, Color::Black(), 0.4f);
  return base;
}

bool SameCurve(const std::vector<ChartPoint>& a, const std::vector<ChartPoint>& b) {
  if (a.size() != b.size()) return false;
  // NaN never equals itself, so two NaNs at the same level are matched explicitly; otherwise a
  // column with one would never merge. Only y is compared, since the curves cover the same levels.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(a[i].y == b[i].y) && !(a[i].y != a[i].y && b[i].y != b[i].y)) return false;
  return true;
}

}  // namespace

std::optional<std::vector<const FormulaColumn*>> FindFormulaColumns(const std::string& list, std::string* unknown) {
  std::vector<const FormulaColumn*> found;
  std::size_t start = 0;
  // With <=, an empty list or a trailing comma still yields one empty name, which is refused. For
  // "A," the second pass starts at 2, equal to the size; for "A" it would start at 2, past the
  // size of 1, and the loop ends.
  while (start <= list.size()) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const std::string name = list.substr(start, comma - start);
    const FormulaColumn* column = nullptr;
    for (const FormulaColumn& c : LevelFormulaColumns())
      if (name == c.name) column = &c;
    if (!column) {
      if (unknown) *unknown = name;
      return std::nullopt;
    }
    found.push_back(column);
    start = comma + 1;
  }
  return found;
}

Chart BalanceChart(const std::vector<const FormulaColumn*>& columns, std::int32_t from, std::int32_t to,
                   const std::vector<std::int32_t>& cohorts, bool logScale) {
  Chart chart;
  chart.title = "Balance formulas, levels " + std::to_string(from) + " to " + std::to_string(to) +
                (cohorts.size() == 1 ? ", cohort " + std::to_string(cohorts.front()) : ", cohorts overlaid");
  chart.x.title = "level";
  chart.y.title = logScale ? "value (log scale)" : "value";
  chart.y.scale = logScale ? AxisScale::Log : AxisScale::Linear;
  int colour = 0;
  for (const FormulaColumn* column : columns) {
    std::vector<std::vector<ChartPoint>> curves;
    for (std::int32_t cohort : cohorts) curves.push_back(Curve(*column, from, to, cohort));
    bool alike = true;
    // Comparing with the first curve is enough to cover all the cohorts. It must finish before
    // that curve is moved into the chart.
    for (const auto& c : curves) alike = alike && SameCurve(c, curves.front());
    if (alike || curves.size() == 1) {
      chart.series.push_back({std::string(column->name) + (curves.size() > 1 ? " (every cohort)" : ""),
                              ChartColor(colour++), std::move(curves.front()), {}, {}});
      continue;
    }
    // One colour per column; its cohorts lighter and darker shades of it.
    const Color base = ChartColor(colour++);
    for (std::size_t i = 0; i < curves.size(); ++i)
      chart.series.push_back({std::string(column->name) + " (cohort " + std::to_string(cohorts[i]) + ")",
                              CohortShade(base, cohorts[i]), std::move(curves[i]), {}, {}});
  }
  return chart;
}

bool WriteBalancePlot(const std::string& file, const Chart& chart, std::string* error) {
  const DesktopModule* desktop = LoadDesktopModule(error);
  if (!desktop) return false;
  const std::unique_ptr<ChartPictures> pictures = desktop->CreateChartPictures(error);
  return pictures && pictures->WriteFile(chart, kPlotWidth, kPlotHeight, file, error);
}
