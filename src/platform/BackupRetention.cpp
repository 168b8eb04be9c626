// BackupRetention: the newest few by instant, and the newest of each recent day.
#include "platform/BackupRetention.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <numeric>

#include "platform/DateTime.h"

namespace BackupRetention {

std::vector<bool> Keep(const std::vector<double>& instants, double now) {
  std::vector<std::size_t> order(instants.size());
  std::iota(order.begin(), order.end(), 0);
  // Newest first; equal instants keep their given order so the choice is stable.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return instants[a] > instants[b]; });

  std::vector<bool> keep(instants.size(), false);
  for (std::size_t i = 0; i < order.size() && i < static_cast<std::size_t>(kRecent); ++i) keep[order[i]] = true;

  const double today = DateTime::StartOfDay(now);
  const double firstDay = today - (kDays - 1) * DateTime::MillisPerDay;
  double lastDayKept = today + DateTime::MillisPerDay;  // no day yet
  for (std::size_t i : order) {
    const double day = std::min(DateTime::StartOfDay(instants[i]), today);
    if (day < firstDay) break;
    if (day == lastDayKept) continue;
    keep[i] = true;  // the newest of its day, since the walk goes newest first
    lastDayKept = day;
  }
  return keep;
}

std::string Stamp(double millis) {
  const CivilTime t = DateTime::CivilFromMillis(millis);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

}  // namespace BackupRetention
