// BackupRetention: which automatic backups of a save to keep. The last few cover a bad
// minute; one a day for a week covers a bad day noticed late. Shared by every front end,
// whatever holds its backups.
#pragma once

#include <string>
#include <vector>

namespace BackupRetention {

inline constexpr int kRecent = 8;  // the newest backups kept whatever their day
inline constexpr int kDays = 7;    // and the newest of each of this many local days, today included

// For each backup instant (local milliseconds, any order), whether to keep it at `now`.
// A backup stamped after `now` (a clock set back) counts as today's.
std::vector<bool> Keep(const std::vector<double>& instants, double now);

// A backup's name from its local time, "YYYYmmdd-HHMMSS": sorts as the times do.
std::string Stamp(double millis);

}  // namespace BackupRetention
