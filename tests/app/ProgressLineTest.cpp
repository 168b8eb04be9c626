// ProgressLine on a given clock: the texts with the time left, a line per tenth in steps,
// the live line's redraws held to a few a second, and silence when quiet.
#include "app/ProgressLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// What a ProgressLine printed, through a memory stream.
class Printed {
 public:
  Printed() : file_(open_memstream(&data_, &size_)) {}
  ~Printed() {
    std::fclose(file_);
    std::free(data_);
  }
  std::FILE* file() { return file_; }
  std::string text() {
    std::fflush(file_);
    return std::string(data_, size_);
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

}  // namespace

TEST(ProgressLine, ChoosesItsModeFromTheFlagsAndTheTerminal) {
  EXPECT_EQ(ChooseProgressMode(false, false, true), ProgressMode::Live);
  EXPECT_EQ(ChooseProgressMode(false, true, true), ProgressMode::Live);
  EXPECT_EQ(ChooseProgressMode(false, false, false), ProgressMode::Quiet);
  EXPECT_EQ(ChooseProgressMode(false, true, false), ProgressMode::Steps);
  EXPECT_EQ(ChooseProgressMode(true, false, true), ProgressMode::Quiet);
}

TEST(ProgressLine, SaysWhatIsDoneTheTimeSpentAndTheTimeLeft) {
  double now = 100;
  Printed out;
  const ProgressLine line("overheat simulate", 40, ProgressMode::Steps, [&now] { return now; }, out.file());
  EXPECT_EQ(line.Text(0, 3), "overheat simulate: 0 of 40 players (0 %), 0:03 elapsed");
  EXPECT_EQ(line.Text(10, 30), "overheat simulate: 10 of 40 players (25 %), 0:30 elapsed, about 1:30 left");
  EXPECT_EQ(line.Text(40, 3725), "overheat simulate: 40 of 40 players (100 %), 1:02:05 elapsed");
  EXPECT_EQ(DurationText(59.6), "1:00");
  EXPECT_EQ(DurationText(-1), "0:00");
}

TEST(ProgressLine, StepsPrintALineEachTimeAnotherTenthHasFinished) {
  double now = 0;
  Printed out;
  ProgressLine line("overheat report", 20, ProgressMode::Steps, [&now] { return now; }, out.file());
  for (int done = 0; done <= 20; ++done) {
    now += 1;
    line.Update(done);
    line.Update(done);  // the pool's ticks between players print nothing more
  }
  line.Finish();
  const std::string text = out.text();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10) << text;
  EXPECT_EQ(text.rfind("overheat report: 2 of 20 players (10 %), 0:03 elapsed, about 0:27 left\n", 0), 0u) << text;
  EXPECT_NE(text.find("overheat report: 20 of 20 players (100 %), 0:21 elapsed\n"), std::string::npos) << text;
  // Past the last player nothing more is said; several tenths at once are one line.
  Printed jump;
  ProgressLine big("overheat simulate", 10, ProgressMode::Steps, [&now] { return now; }, jump.file());
  big.Update(5);
  big.Update(10);
  big.Update(10);
  const std::string jumped = jump.text();
  EXPECT_EQ(std::count(jumped.begin(), jumped.end(), '\n'), 2) << jumped;
}

TEST(ProgressLine, TheLiveLineRedrawsAtMostFiveTimesASecondAndEndsOnALineOfItsOwn) {
  double now = 0;
  Printed out;
  ProgressLine line("overheat simulate", 100, ProgressMode::Live, [&now] { return now; }, out.file());
  line.Update(0);
  for (int done = 1; done < 100; ++done) {
    now += 0.01;  // a hundred players a second: most redraws are skipped
    line.Update(done);
  }
  now += 0.01;
  line.Update(100);  // the last state is always drawn
  line.Finish();
  const std::string text = out.text();
  const long redraws = std::count(text.begin(), text.end(), '\r');
  EXPECT_GE(redraws, 3);
  EXPECT_LE(redraws, 8) << text;
  EXPECT_EQ(text.rfind("\roverheat simulate: 0 of 100 players (0 %), 0:00 elapsed\x1b[K", 0), 0u) << text;
  const std::string end = "\roverheat simulate: 100 of 100 players (100 %), 0:01 elapsed\x1b[K\n";
  ASSERT_GE(text.size(), end.size());
  EXPECT_EQ(text.substr(text.size() - end.size()), end);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

TEST(ProgressLine, QuietPrintsNothing) {
  double now = 0;
  Printed out;
  ProgressLine line("overheat simulate", 3, ProgressMode::Quiet, [&now] { return now; }, out.file());
  for (int done = 0; done <= 3; ++done) line.Update(done);
  line.Finish();
  EXPECT_EQ(out.text(), "");
}
