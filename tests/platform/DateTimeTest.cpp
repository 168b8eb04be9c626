// The calendar arithmetic behind every stored instant.
#include "platform/DateTime.h"

#include <gtest/gtest.h>

// Pins the calendar conversion from three sides: fixed anchors for the epoch and one known day
// count, round trips through ToMillis and CivilFromMillis, and ISO text through ParseIso and
// FormatIso. Instants are doubles counting milliseconds from 0001-01-01. A shifted epoch would
// pass the round trips, so only the anchors catch it.
TEST(DateTime, EpochIsYearOne) {
  EXPECT_EQ(DateTime::ToMillis({1, 1, 1, 0, 0, 0, 0}), 0.0);
  EXPECT_EQ(DateTime::ToMillis({1, 1, 2, 0, 0, 0, 0}), 86400000.0);
}

TEST(DateTime, RoundTripsCivilTimes) {
  const CivilTime cases[] = {{2026, 12, 23, 23, 59, 59, 0}, {2000, 2, 29, 12, 0, 0, 0}, {1900, 3, 1, 0, 0, 1, 0},
                             {2024, 1, 1, 0, 0, 0, 0},      {9999, 12, 31, 23, 59, 59, 999}};
  for (const CivilTime& t : cases) {
    const CivilTime back = DateTime::CivilFromMillis(DateTime::ToMillis(t));
    EXPECT_EQ(back.year, t.year);
    EXPECT_EQ(back.month, t.month);
    EXPECT_EQ(back.day, t.day);
    EXPECT_EQ(back.hour, t.hour);
    EXPECT_EQ(back.minute, t.minute);
    EXPECT_EQ(back.second, t.second);
    EXPECT_EQ(back.millisecond, t.millisecond);
  }
}

TEST(DateTime, KnownTickCount) {
  // 2020-01-01 is 737424 days after 0001-01-01 (the engine's tick count / 864e9).
  EXPECT_EQ(DateTime::DaysFromCivil(2020, 1, 1), 737424);
}

TEST(DateTime, StartOfDayIsLocalMidnight) {
  const double t = DateTime::ToMillis({2026, 12, 23, 23, 59, 59, 0});
  EXPECT_EQ(DateTime::StartOfDay(t), DateTime::ToMillis({2026, 12, 23, 0, 0, 0, 0}));
  // 23:59:59 plus 2000 ms is 00:00:01 on the 24th, so the result has to move on to the next
  // midnight.
  EXPECT_EQ(DateTime::StartOfDay(t + 2000), DateTime::ToMillis({2026, 12, 24, 0, 0, 0, 0}));
}

TEST(DateTime, ParsesOnlyWellFormedIsoTimes) {
  auto ok = DateTime::ParseIso("2026-12-23T06:05:04");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->hour, 6);
  EXPECT_EQ(ok->second, 4);
  EXPECT_EQ(DateTime::FormatIso(DateTime::ToMillis(*ok)), "2026-12-23T06:05:04");
  // Besides bad shapes, these hold fields that look right but name no real time, such as month 13,
  // February 30 and hour 24.
  for (const char* bad : {"2026-13-01T00:00:00", "2026-02-30T00:00:00", "2026-12-23", "2026-12-23T24:00:00",
                          "2026-12-23T06:05:04Z", "20x6-12-23T06:05:04", ""}) {
    EXPECT_FALSE(DateTime::ParseIso(bad)) << bad;
  }
}
