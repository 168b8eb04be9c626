// Which backups stay: the newest eight, and the newest of each of the last seven days.
#include "platform/BackupRetention.h"

#include <gtest/gtest.h>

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

}  // namespace
