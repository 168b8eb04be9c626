// The game's log on disk: one timestamped line per entry, exceptions marked, and the file
// rotated once past its bound so that only the last two are kept.
#include "platform/desktop/LogFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "support/ScratchDir.h"

namespace {

TEST(LogFile, WritesTimestampedLinesAndMarksExceptions) {
  ScratchDir scratch;
  ManualClock clock(DateTime::ToMillis({2026, 12, 23, 12, 0, 5, 0}));
  {
    LogFile log(scratch.File("overheat.log"), clock);
    ASSERT_TRUE(log.ok()) << log.error();
    log.Write(Log::Channel::Debug, "InLvl2");
    clock.AdvanceSeconds(1);
    log.Write(Log::Channel::Exception, "GameSave: the store could not be written\nsecond line");
  }
  EXPECT_EQ(ReadBytes(scratch.File("overheat.log")),
            "2026-12-23T12:00:05 InLvl2\n"
            "2026-12-23T12:00:06 exception: GameSave: the store could not be written second line\n");
  // A later run appends.
  LogFile again(scratch.File("overheat.log"), clock);
  again.Write(Log::Channel::Debug, "Lines = 120");
  EXPECT_NE(ReadBytes(scratch.File("overheat.log")).find("InLvl2\n"), std::string::npos);
}

TEST(LogFile, RotatesPastItsBoundKeepingTheLastTwoFiles) {
  ScratchDir scratch;
  ManualClock clock(DateTime::ToMillis({2026, 1, 1, 0, 0, 0, 0}));
  const std::string path = scratch.File("overheat.log");
  LogFile log(path, clock, 1000);
  const std::string line(77, 'x');  // 100 bytes with the time and the number: ten a file
  for (int i = 0; i < 35; ++i) log.Write(Log::Channel::Debug, line + (i < 10 ? "0" : "") + std::to_string(i));
  EXPECT_TRUE(log.ok());
  EXPECT_FALSE(std::filesystem::exists(path + ".2"));
  // Lines 30 to 34 in the current file, 20 to 29 in the one before; the rest are gone.
  const std::string now = ReadBytes(path), before = ReadBytes(path + ".1");
  EXPECT_EQ(now.size(), 500u);
  EXPECT_EQ(before.size(), 1000u);
  EXPECT_EQ(now.substr(0, 20) + now.substr(99, 1), "2026-01-01T00:00:00 \n");
  EXPECT_NE(now.find(line + "30\n"), std::string::npos);
  EXPECT_NE(before.find(line + "20\n"), std::string::npos);
  EXPECT_EQ((now + before).find(line + "19\n"), std::string::npos);
}

TEST(LogFile, AFolderItCannotWriteInIsReportedAndLinesAreDropped) {
  ScratchDir scratch;
  ManualClock clock;
  LogFile log(scratch.File("no-such-folder/overheat.log"), clock);
  EXPECT_FALSE(log.ok());
  EXPECT_NE(log.error().find("no-such-folder"), std::string::npos);
  log.Write(Log::Channel::Debug, "nothing happens");
}

}  // namespace
