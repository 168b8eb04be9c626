// ReportPage: medians with percentile bands per cohort, drawn by the chart painter as SVG
// and set into one page with a summary table. Amounts are shown as the game shows them.
#include "app/ReportPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>

#include "app/SimulationTable.h"
#include "core/HelperStringConverter.h"
#include "platform/desktop/DesktopModule.h"
#include "platform/render/Chart.h"
#include "platform/render/SvgRenderer.h"

namespace {

// Turns a list of players into one HTML page: ReportHtml groups them by cohort, then adds charts,
// a table of medians and the waits. Each chart line comes from Spread, which asks Percentile for a
// middle, a low and a high value at each x, and Figure has the painter draw the result as SVG. NaN
// means "no value" and drops out of a percentile; infinity means "never reached" and is ranked
// last. The cohort lists point into the caller's players, which must stay in place until the page
// is built.
constexpr int kChartWidth = 960, kChartHeight = 420;
constexpr double kInf = std::numeric_limits<double>::infinity();

using Cohorts = std::map<int, std::vector<const PlayerOutcome*>>;

// The texts are fixed here and not read from the game's settings, so a change to the tests has to
// be repeated in them. Any number other than 0 and 1 gets the last text.
const char* CohortMeaning(int cohort) {
  switch (cohort) {
    case 0:
      return "control: balance scale 1, interstitials on, gift every 120 s";
    case 1:
      return "balance scale 0.5, no interstitials, gift every 60 s";
    default:
      return "balance scale 2; the other tests in their control";
  }
}

std::string CohortName(int cohort) { return "cohort " + std::to_string(cohort); }

// The minutes the players were sampled at: every whole minute of play.
std::vector<double> SampleMinutes(const Cohorts& cohorts) {
  // The longest timeline sets the axis for every cohort, so their lines share the same x values.
  // Without timelines the list is empty and the charts over time get no points.
  std::size_t most = 0;
  for (const auto& [c, players] : cohorts)
    for (const PlayerOutcome* p : players) most = std::max(most, p->minutes.size());
  std::vector<double> minutes;
  for (std::size_t i = 1; i <= most; ++i) minutes.push_back(static_cast<double>(i));
  return minutes;
}

// The median of `value` over a cohort's players at each x, with a band from `low` to `high`.
ChartSeries Spread(const std::string& name, const Color& color, const std::vector<double>& xs,
                   const std::vector<const PlayerOutcome*>& players,
                   const std::function<double(const PlayerOutcome&, std::size_t)>& value, double low, double high) {
  ChartSeries s;
  s.name = name;
  s.color = color;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    // Collected afresh at each x, so the median there covers just the players who have a value at
    // that point.
    std::vector<double> v;
    for (const PlayerOutcome* p : players) v.push_back(value(*p, i));
    // Percentile takes its list by value and filters and sorts that copy, so `v` can be handed
    // over three times unchanged.
    const double mid = Percentile(v, 0.5), lo = Percentile(v, low), hi = Percentile(v, high);
    // A value no player of the share reached is not drawn.
    auto shown = [](double y) { return std::isfinite(y) ? y : std::numeric_limits<double>::quiet_NaN(); };
    // All three lists get an entry at every x, even one without a value, so the line and the edges
    // of its band stay in step.
    s.points.push_back({xs[i], shown(mid)});
    s.bandLow.push_back({xs[i], shown(lo)});
    s.bandHigh.push_back({xs[i], shown(hi)});
  }
  return s;
}

Chart OverTime(const std::string& title, const std::string& yTitle, AxisScale scale, const Cohorts& cohorts,
               bool fromZero, const std::function<double(const PlayerSample&)>& field) {
  Chart chart;
  chart.title = title;
  chart.x.title = "minute of play";
  chart.x.fromZero = true;
  chart.y.title = yTitle;
  chart.y.scale = scale;
  chart.y.fromZero = fromZero;
  const std::vector<double> xs = SampleMinutes(cohorts);
  // The colour follows the cohort's number and not its place in the list, so a cohort looks the
  // same in every chart even when another one is absent.
  for (const auto& [cohort, players] : cohorts)
    chart.series.push_back(Spread(
        CohortName(cohort) + " (median, 10th to 90th percentile)", ChartColor(cohort), xs, players,
        [&field](const PlayerOutcome& p, std::size_t i) {
          // A player with a shorter timeline has no value at the later minutes; counting 0 instead
          // would pull the median down.
          return i < p.minutes.size() ? field(p.minutes[i]) : std::numeric_limits<double>::quiet_NaN();
        },
        0.1, 0.9));
  return chart;
}

// The minute a level was first reached, to the hundredth as the players table keeps it, so
// a page drawn from the tables is the page drawn from the play; infinite when never reached.
double LevelMinute(const PlayerOutcome& p, int level) {
  // Minute 12.3456 becomes 12.35. A level never reached must be infinite and not NaN: were it
  // dropped, the median would cover only the fast players and make a hard level look quick.
  const std::optional<double> m = p.MinuteOfLevel(level);
  return m ? std::round(*m * 100.0) / 100.0 : kInf;
}

Chart TimeToLevel(const Cohorts& cohorts) {
  Chart chart;
  chart.title = "Minute of play each level was first reached";
  chart.x.title = "level";
  chart.y.title = "minute";
  chart.y.fromZero = true;
  // The longest list of level minutes sets the highest level on the axis. Entry i of the axis is
  // level i + 1, which is why the lambda below adds one.
  std::size_t top = 0;
  for (const auto& [c, players] : cohorts)
    for (const PlayerOutcome* p : players) top = std::max(top, p->levelMinutes.size());
  std::vector<double> levels;
  for (std::size_t l = 1; l <= top; ++l) levels.push_back(static_cast<double>(l));
  for (const auto& [cohort, players] : cohorts)
    chart.series.push_back(Spread(
        CohortName(cohort) + " (median, 25th to 75th percentile)", ChartColor(cohort), levels, players,
        [](const PlayerOutcome& p, std::size_t i) { return LevelMinute(p, static_cast<int>(i) + 1); },
        0.25, 0.75));
  return chart;
}

std::string Amount(double v) {
  if (std::isnan(v)) return "–";
  return HelperStringConverter::GetStringFromFloat(static_cast<float>(v));
}

// Infinity becomes a dash as well as NaN, so the table shows a level with no finite median in the
// same way as a missing value.
std::string Fixed(double v, int decimals) {
  if (!std::isfinite(v)) return "–";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  return buffer;
}

// An empty list of players gives NaN through Percentile, which Amount and Fixed both write as a
// dash.
double Median(const std::vector<const PlayerOutcome*>& players, const std::function<double(const PlayerOutcome&)>& f) {
  std::vector<double> v;
  for (const PlayerOutcome* p : players) v.push_back(f(*p));
  return Percentile(v, 0.5);
}

// One row per measure, one column per cohort, so the cohorts read side by side.
std::string Table(const Cohorts& cohorts) {
  using Measure = std::function<std::string(const std::vector<const PlayerOutcome*>&)>;
  // `f` is copied into the returned function, because the rows are run long after this call has
  // ended. `amount` picks the game's notation for money; other measures get fixed decimals.
  auto medianOf = [](std::function<double(const PlayerOutcome&)> f, bool amount, int decimals = 1) -> Measure {
    return [f, amount, decimals](const std::vector<const PlayerOutcome*>& players) {
      const double m = Median(players, f);
      return amount ? Amount(m) : Fixed(m, decimals);
    };
  };
  std::vector<std::pair<std::string, Measure>> rows;
  rows.push_back({"players", [](const std::vector<const PlayerOutcome*>& p) { return std::to_string(p.size()); }});
  rows.push_back({"level at the end", medianOf([](const PlayerOutcome& p) { return p.end.level; }, false)});
  for (int level : kMilestoneLevels)
    rows.push_back({"minute level " + std::to_string(level) + " was reached",
                    [level](const std::vector<const PlayerOutcome*>& players) {
                      std::size_t reached = 0;
                      // Adds true as 1. The count stands beside the median because the median
                      // alone does not tell how many players it rests on: with 9 of 20 the cell is
                      // a dash followed by "9 of 20 reached it".
                      for (const PlayerOutcome* p : players) reached += p->MinuteOfLevel(level).has_value();
                      const double m = Median(players, [level](const PlayerOutcome& p) {
                        return LevelMinute(p, level);
                      });
                      return Fixed(m, 1) + " <small>(" + std::to_string(reached) + " of " +
                             std::to_string(players.size()) + " reached it)</small>";
                    }});
  rows.push_back({"money", medianOf([](const PlayerOutcome& p) { return p.end.money; }, true)});
  rows.push_back({"income per second", medianOf([](const PlayerOutcome& p) { return p.end.income; }, true)});
  rows.push_back({"bank", medianOf([](const PlayerOutcome& p) { return p.end.bank; }, true)});
  // Pointers to members let one loop make a row for each count; a new count needs only its title
  // and field here.
  const std::pair<const char*, std::int32_t PlayerSample::*> counts[] = {
      {"crystals", &PlayerSample::crystals},         {"AdsCoin", &PlayerSample::adsCoin},
      {"upgrades bought", &PlayerSample::upgrades},  {"shop items bought", &PlayerSample::items},
      {"perks bought", &PlayerSample::perks},        {"interstitials seen", &PlayerSample::interstitials},
      {"rewarded videos seen", &PlayerSample::rewarded}};
  // The member pointer is copied into the lambda, since the loop's own binding is gone when the
  // row is run.
  for (const auto& [name, field] : counts)
    rows.push_back({name, medianOf([field = field](const PlayerOutcome& p) { return p.end.*field; }, false)});
  rows.push_back({"adverts per hour", medianOf(
                                          [](const PlayerOutcome& p) {
                                            // Three interstitials and two rewarded videos in 30
                                            // minutes give 5 / 0.5 = 10 per hour. A player with no
                                            // time played counts as 0, which avoids a division by
                                            // zero.
                                            return p.end.minute > 0
                                                       ? (p.end.interstitials + p.end.rewarded) / (p.end.minute / 60)
                                                       : 0.0;
                                          },
                                          false)});

  std::string h = "<table>\n<thead><tr><th>median at the end of play</th>";
  // The heading and every row walk the same ordered map, which keeps each value under its cohort.
  for (const auto& [cohort, players] : cohorts) h += "<th>" + CohortName(cohort) + "</th>";
  h += "</tr></thead>\n<tbody>\n";
  for (const auto& [name, measure] : rows) {
    // Row titles are plain text and are escaped; the measures return finished markup, such as the
    // small print of the milestone rows, and go in as they are.
    h += "<tr><th>" + EscapeXml(name) + "</th>";
    for (const auto& [cohort, players] : cohorts) h += "<td>" + measure(players) + "</td>";
    h += "</tr>\n";
  }
  h += "</tbody>\n</table>\n";
  return h;
}

// Where players stand still: for each cohort the median player's longest wait, and the
// levels most players waited longest at, with what they were saving for.
std::string Waits(const Cohorts& cohorts) {
  constexpr std::size_t kLevelsShown = 3;
  std::string h = "<table>\n<thead><tr><th>cohort</th><th>level</th><th>players who waited longest there</th>"
                  "<th>median minutes there</th><th>saving for</th><th>median price</th></tr></thead>\n<tbody>\n";
  // Filled in the same loop as the table but kept apart, because the whole list is placed before
  // the table.
  std::string medians = "<ul>\n";
  for (const auto& [cohort, players] : cohorts) {
    // Keeps the subtraction below from wrapping: with no players, size() - 1 would be a huge
    // unsigned number.
    if (players.empty()) continue;
    std::vector<const PlayerOutcome*> byWait = players;
    std::sort(byWait.begin(), byWait.end(), [](const PlayerOutcome* a, const PlayerOutcome* b) {
      return a->longestWait.minutes < b->longestWait.minutes;
    });
    // Takes a real player, not a value between two, because the level, minutes, wish and price
    // shown must belong together. With an even number it is the lower of the middle two: for 4
    // players, (4 - 1) / 2 = 1, the second shortest wait.
    const PlayerWait& mid = byWait[(byWait.size() - 1) / 2]->longestWait;
    medians += "<li><b>" + CohortName(cohort) + "</b>: the median player waits longest at level " +
               std::to_string(mid.level) + ", " + Fixed(mid.minutes, 1) + " minutes, " +
               (mid.savingFor.empty() ? std::string("wanting nothing")
                                      : "saving for " + EscapeXml(mid.savingFor) + " at " + Amount(mid.price)) +
               "</li>\n";

    std::map<std::int32_t, std::vector<const PlayerOutcome*>> atLevel;
    for (const PlayerOutcome* p : players) atLevel[p->longestWait.level].push_back(p);
    // Copied out of the map, whose order by level is fixed, so that the levels can be ranked by
    // their players.
    std::vector<std::pair<std::int32_t, std::vector<const PlayerOutcome*>>> levels(atLevel.begin(), atLevel.end());
    auto minutes = [](const std::vector<const PlayerOutcome*>& ps) {
      return Median(ps, [](const PlayerOutcome& p) { return p.longestWait.minutes; });
    };
    // Most players first, then the longer median wait. The sort is stable and starts from
    // ascending levels, so on a full tie the lower level stays ahead.
    std::stable_sort(levels.begin(), levels.end(), [&](const auto& a, const auto& b) {
      if (a.second.size() != b.second.size()) return a.second.size() > b.second.size();
      return minutes(a.second) > minutes(b.second);
    });
    if (levels.size() > kLevelsShown) levels.resize(kLevelsShown);
    for (const auto& [level, waiting] : levels) {
      // What most of them were saving for, and its median price among those.
      std::map<std::string, std::vector<const PlayerOutcome*>> wants;
      for (const PlayerOutcome* p : waiting) wants[p->longestWait.savingFor].push_back(p);
      // Each level here has at least one player, so there is always an element to point to.
      // max_element returns the first of equals, so a tie goes to the wish that sorts first by
      // name.
      const auto most = std::max_element(wants.begin(), wants.end(), [](const auto& a, const auto& b) {
        return a.second.size() < b.second.size();
      });
      const bool nothing = most->first.empty();
      h += "<tr><th>" + CohortName(cohort) + "</th><td>" + std::to_string(level) + "</td><td>" +
           std::to_string(waiting.size()) + " of " + std::to_string(players.size()) + "</td><td>" +
           Fixed(minutes(waiting), 1) + "</td><td>" +
           (nothing ? std::string("nothing") : EscapeXml(most->first)) + " <small>(" +
           std::to_string(most->second.size()) + " of " + std::to_string(waiting.size()) + ")</small></td><td>" +
           (nothing ? std::string("–")
                    : Amount(Median(most->second, [](const PlayerOutcome& p) { return p.longestWait.price; }))) +
           "</td></tr>\n";
    }
  }
  medians += "</ul>\n";
  h += "</tbody>\n</table>\n";
  return medians + h;
}

// The id names the figure and, with a dash, is handed to the painter as a prefix. Each chart needs
// one of its own, because all the pictures end up in a single HTML document. The drawing goes in
// as markup, the note as escaped text.
std::string Figure(const ChartPictures& pictures, const Chart& chart, const std::string& id, const std::string& note) {
  return "<figure id=\"" + id + "\">\n" + pictures.Svg(chart, kChartWidth, kChartHeight, id + "-") + "<figcaption>" +
         EscapeXml(note) + "</figcaption>\n</figure>\n";
}

// Placed inside the page itself, so the report needs no style sheet beside it.
const char* kStyle = R"(body{font-family:"DejaVu Sans",Verdana,sans-serif;margin:2em auto;max-width:1000px;color:#222;padding:0 1em}
h1{font-size:1.6em}h2{font-size:1.2em;margin-top:2em}
figure{margin:1em 0}figure svg{max-width:100%;height:auto;border:1px solid #ddd}
figcaption{color:#555;font-size:.9em;margin-top:.3em}
table{border-collapse:collapse;font-size:.85em;margin-top:1em}
th,td{border:1px solid #ccc;padding:.3em .6em;text-align:right}th{background:#f3f3f6}tbody th{text-align:left}
code{background:#f3f3f6;padding:0 .2em}ul{line-height:1.5})";

}  // namespace

// Finds the value at a share of the sorted list, between two neighbours if need be. For 10, 20,
// 40, 80 and share 0.5 the rank is 0.5 × 3 = 1.5, so i = 1, j = 2, f = 0.5 and the result is 20 +
// 20 × 0.5 = 30. NaN comes back when no value is left.
double Percentile(std::vector<double> values, double share) {
  // Has to come before the sort: NaN compares false with everything, which breaks the ordering
  // std::sort relies on.
  std::erase_if(values, [](double v) { return std::isnan(v); });
  if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
  std::sort(values.begin(), values.end());
  const double at = std::clamp(share, 0.0, 1.0) * static_cast<double>(values.size() - 1);
  const std::size_t i = static_cast<std::size_t>(std::floor(at));
  // At share 1 the rank is the last index, and the limit keeps j from running past the end.
  const std::size_t j = std::min(i + 1, values.size() - 1);
  const double f = at - static_cast<double>(i);
  if (std::isinf(values[j]) && f > 0) return values[j];
  // If 2 of 5 players reached a level, the median's rank 2 falls on an infinite value; the formula
  // below would compute infinity minus infinity, a NaN, and lose the meaning "not reached".
  if (std::isinf(values[i])) return values[i];
  return values[i] + (values[j] - values[i]) * f;
}

std::string ReportHtml(const ReportSettings& s, const std::vector<PlayerOutcome>& players,
                       const ChartPictures& pictures) {
  // Ordered by cohort number, which fixes the order of the list, the chart series, the table
  // columns and the waits. A cohort without players gets no entry and so does not appear.
  Cohorts cohorts;
  for (const PlayerOutcome& p : players) cohorts[p.spec.cohort].push_back(&p);

  std::string h = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
                  "<title>Overheat: simulated players by A/B cohort</title>\n<style>";
  h += kStyle;
  h += "</style>\n</head>\n<body>\n<h1>Overheat: simulated players by A/B cohort</h1>\n";
  // Whole numbers are shown without decimals and others with two: 60 minutes as "60", 7.5 as
  // "7.50". The command line is escaped because it can carry file names with characters that HTML
  // reserves.
  h += "<p>" + std::to_string(s.playersPerCohort) + " bot players per cohort, each a fresh install playing " +
       Fixed(s.minutes, s.minutes == std::floor(s.minutes) ? 0 : 2) + " minutes of the real game headless, " +
       // Tables merged from shards no longer name the rate their players tapped at.
       (std::isnan(s.tapsPerSecond)
            ? std::string()
            : "tapping " + Fixed(s.tapsPerSecond, s.tapsPerSecond == std::floor(s.tapsPerSecond) ? 0 : 2) +
                  " times a second and ") +
       "buying by the <code>" + BotStrategyName(s.strategy) +
       "</code> strategy. Player <i>i</i> of every cohort plays seed " + std::to_string(s.seed) +
       " + <i>i</i>, so the cohorts are compared on the same random numbers. Made by <code>" +
       EscapeXml(s.commandLine) + "</code>.</p>\n<ul>\n";
  for (const auto& [cohort, list] : cohorts)
    h += "<li><b>" + CohortName(cohort) + "</b>: " + CohortMeaning(cohort) + "</li>\n";
  h += "</ul>\n";

  h += "<h2>Time to level</h2>\n" +
       Figure(pictures, TimeToLevel(cohorts), "time-to-level",
              "The median minute of play at which each level was first reached; the band spans the middle half "
              "of the players. A level fewer than half the players reached has no median.");
  h += "<h2>Money over time</h2>\n" +
       Figure(pictures,
              OverTime("Money in hand", "money (log scale)", AxisScale::Log, cohorts, false,
                       [](const PlayerSample& x) { return static_cast<double>(x.money); }),
              "money", "Money in hand at each minute of play (what was not spent yet), median and 10th to 90th "
                       "percentile.");
  h += "<h2>Income over time</h2>\n" +
       Figure(pictures,
              OverTime("Income per second", "income per second (log scale)", AxisScale::Log, cohorts, false,
                       [](const PlayerSample& x) { return static_cast<double>(x.income); }),
              "income", "The bank's income per second at each minute of play, median and 10th to 90th percentile.");
  // Both the adverts and the time count from the start of play, so a point is the average so far
  // and not the rate of that minute: 4 adverts by minute 30 give 8 per hour.
  h += "<h2>Adverts seen per hour</h2>\n" +
       Figure(pictures,
              OverTime("Adverts seen per hour of play", "adverts per hour", AxisScale::Linear, cohorts, true,
                       [](const PlayerSample& x) { return (x.interstitials + x.rewarded) / (x.minute / 60.0); }),
              "adverts", "Interstitials and rewarded videos seen so far, per hour played so far, median and 10th "
                         "to 90th percentile.");
  h += "<h2>Cohorts side by side</h2>\n<p>Medians over each cohort's players at the end of play; a level's "
       "row also says how many players reached it.</p>\n" +
       Table(cohorts);
  h += "<h2>Where players wait</h2>\n<p>The longest each player went without a new level, the minutes of play "
       "it spent there and the stat upgrade its strategy wanted for most of that time, with the price it was "
       "saving up; then, per cohort, the levels most players waited longest at.</p>\n" +
       Waits(cohorts);
  h += "</body>\n</html>\n";
  return h;
}
