// BackupRetention: the newest few by instant, the newest of each recent day, the last one
// before the save was lost or replaced, and the most advanced one.
#include "platform/BackupRetention.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <numeric>
#include <optional>

#include "platform/DateTime.h"

namespace BackupRetention {

std::vector<bool> Keep(const std::vector<Facts>& backups, double now) {
  std::vector<std::size_t> order(backups.size());
  std::iota(order.begin(), order.end(), 0);
  // Newest first; equal instants keep their given order so the choice is stable.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return backups[a].millis > backups[b].millis; });

  std::vector<bool> keep(backups.size(), false);
  for (std::size_t i = 0; i < order.size() && i < static_cast<std::size_t>(kRecent); ++i) keep[order[i]] = true;

  const double today = DateTime::StartOfDay(now);
  const double firstDay = today - (kDays - 1) * DateTime::MillisPerDay;
  double lastDayKept = today + DateTime::MillisPerDay;  // no day yet
  for (std::size_t i : order) {
    const double day = std::min(DateTime::StartOfDay(backups[i].millis), today);
    if (day < firstDay) break;
    if (day == lastDayKept) continue;
    keep[i] = true;  // the newest of its day, since the walk goes newest first
    lastDayKept = day;
  }

  std::optional<std::size_t> best;
  for (std::size_t i : order) {  // newest first, so an equal older one never wins
    const Facts& b = backups[i];
    if (b.lastBeforeReplaced) keep[i] = true;
    if (!b.readable) continue;
    if (!best || b.level > backups[*best].level ||
        (b.level == backups[*best].level && b.money > backups[*best].money))
      best = i;
  }
  if (best) keep[*best] = true;
  return keep;
}

std::vector<bool> Keep(const std::vector<double>& instants, double now) {
  std::vector<Facts> backups;
  backups.reserve(instants.size());
  for (double millis : instants) backups.push_back({millis, false, 0, 0, false});
  return Keep(backups, now);
}

std::string Stamp(double millis) {
  const CivilTime t = DateTime::CivilFromMillis(millis);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

}  // namespace BackupRetention
