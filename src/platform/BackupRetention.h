// BackupRetention: which automatic backups of a save to keep. The last few cover a bad
// minute; one a day for a week covers a bad day noticed late; and two more that no run of
// new backups can push out: the last one before the save was lost or replaced, and the one
// furthest in the game. Shared by every front end, whatever holds its backups.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace BackupRetention {

inline constexpr int kRecent = 8;  // the newest backups kept whatever their day
inline constexpr int kDays = 7;    // and the newest of each of this many local days, today included

// What the rule knows of one backup: when it was made (local milliseconds), how far its
// game had got when it could be read, and whether it is the last backup that read before
// the store was last set aside as damaged, replaced by another save, or found gone.
struct Facts {
  double millis = 0;
  bool readable = false;
  std::int32_t level = 0;
  float money = 0;
  bool lastBeforeReplaced = false;
};

// For each backup (any order), whether to keep it at `now`. Besides the newest and the
// daily ones it keeps the last one before the store was replaced, and the most advanced
// readable one (highest level, then money; the newer of equals): a game started afresh
// makes a backup every start, and those must not push the real progress out. A backup
// stamped after `now` (a clock set back) counts as today's.
std::vector<bool> Keep(const std::vector<Facts>& backups, double now);
// The same for backups known by their instants only.
std::vector<bool> Keep(const std::vector<double>& instants, double now);

// A backup's name from its local time, "YYYYmmdd-HHMMSS": sorts as the times do.
std::string Stamp(double millis);

}  // namespace BackupRetention
