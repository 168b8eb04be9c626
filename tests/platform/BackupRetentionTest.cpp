// Which backups stay: the newest eight, and the newest of each of the last seven days.
#include "platform/BackupRetention.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/DateTime.h"

namespace {

double At(int day, int hour, int minute = 0) {
  return DateTime::ToMillis(CivilTime{2026, 12, day, hour, minute, 0, 0});
}

TEST(BackupRetention, KeepsTheNewestEightAndTheNewestOfEachOfTheLastSevenDays) {
  const double now = At(23, 18);
  std::vector<double> instants;
  // Today: twelve backups ten minutes apart from noon; only the last eight stay.
  for (int i = 0; i < 12; ++i) instants.push_back(At(23, 12, i * 5));
  // The nine days before: three each; the newest of the six most recent days stay.
  for (int day = 14; day <= 22; ++day)
    for (int hour : {9, 13, 21}) instants.push_back(At(day, hour));
  const std::vector<bool> keep = BackupRetention::Keep(instants, now);

  std::vector<double> kept;
  for (std::size_t i = 0; i < instants.size(); ++i)
    if (keep[i]) kept.push_back(instants[i]);
  std::vector<double> expected;
  for (int i = 4; i < 12; ++i) expected.push_back(At(23, 12, i * 5));
  for (int day = 17; day <= 22; ++day) expected.push_back(At(day, 21));
  std::sort(kept.begin(), kept.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(kept, expected);
}

TEST(BackupRetention, FewBackupsAreAllKeptAndAFutureStampCountsAsToday) {
  struct Case {
    const char* what;
    std::vector<double> instants;
    std::vector<bool> keep;
  };
  const Case cases[] = {
      {"none", {}, {}},
      {"three old ones", {At(1, 1), At(2, 1), At(3, 1)}, {true, true, true}},
      {"a clock set back: tomorrow's stamp is today's newest",
       {At(24, 9), At(23, 9), At(23, 8), At(23, 7), At(23, 6), At(23, 5), At(23, 4), At(23, 3), At(23, 2)},
       {true, true, true, true, true, true, true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BackupRetention::Keep(c.instants, At(23, 18)), c.keep);
  }
}

// A game started afresh (the store lost, or replaced) makes a backup at every start: the
// newest eight and today's then all hold the new game. The last backup before the store
// was replaced and the most advanced one stay however many follow.
TEST(BackupRetention, NoRunOfNewBackupsPushesOutTheLastOneBeforeAReplacementOrTheMostAdvanced) {
  using Facts = BackupRetention::Facts;
  auto blank = [](int minute) { return Facts{At(23, 13, minute), true, 0, 0, false}; };
  struct Case {
    const char* what;
    std::vector<Facts> backups;
    std::vector<std::size_t> extra;  // kept besides the newest eight
    std::int32_t newGameLevel;       // where the new game's last backup had got
  };
  std::vector<Case> cases = {
      {"the real progress is also the most advanced", {{At(23, 12), true, 30, 892, false}}, {0}, 1},
      {"the last one before the store was replaced, though a fresh game went further",
       {{At(23, 12), true, 3, 10, true}, {At(23, 11), true, 2, 5, false}}, {0}, 5},
      {"the most advanced beats more money at a lower level, and the newer of equals wins",
       {{At(23, 9), true, 30, 1, false}, {At(23, 10), true, 29, 1e30f, false}, {At(23, 11), true, 30, 1, false}},
       {2}, 1},
      {"an unreadable backup is never the most advanced", {{At(23, 12), false, 0, 0, false}}, {}, 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t old = c.backups.size();
    for (int i = 0; i < 11; ++i) c.backups.push_back(blank(i));
    c.backups.back().level = c.newGameLevel;
    const std::vector<bool> keep = BackupRetention::Keep(c.backups, At(23, 18));
    for (std::size_t i = 0; i < old; ++i) {
      const bool expected = std::find(c.extra.begin(), c.extra.end(), i) != c.extra.end();
      EXPECT_EQ(keep[i], expected) << "old backup " << i;
    }
    EXPECT_EQ(std::count(keep.begin() + static_cast<std::ptrdiff_t>(old), keep.end(), true), 8);
  }
}

}  // namespace
