// The command line as a whole: every usage error, whichever subcommand it concerns, is
// one line on stderr ended by a newline (so the shell prompt starts on a line of its
// own), with exit code 2 and nothing on stdout.
#include "app/OverheatMain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunOverheat.h"

TEST(OverheatMain, UsageErrorsAreOneLineEndedByANewline) {
  ScratchDir scratch;
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"--bogus"},
      {"play", "--bogus"},
      {"play", "--seconds", "soon"},
      {"prefs"},
      {"prefs", "get"},
      {"prefs", "list", "--data-dir"},
      {"estimate", "--level"},
      {"balance", "--from", "x"},
      {"console"},
      {"format", "--", "--"},
      {"simulate"},
      {"simulate", "--players", "2", "--minutes", "-1"},
      {"report", "--jobs", "0"},
      {"balance", "--plot", "curves.gif"},
  };
  for (const auto& args : cases) {
    std::string shown;
    for (const std::string& a : args) shown += "[" + a + "]";
    SCOPED_TRACE(shown);
    const RunResult r = RunOverheat(scratch, args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(IsOneLine(r.err)) << r.err;
  }
}
