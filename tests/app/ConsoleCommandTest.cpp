// `overheat console list` run as its own process: the kit's variables with the values
// its start-up wrote, and a store left as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunOverheat.h"
#include "support/ScratchDir.h"

TEST(ConsoleCommand, ListsTheAnalyticsVariablesAfterTheKitStarted) {
  ScratchDir scratch;
  const std::string dataDir = scratch.File("data");
  const RunResult r = RunOverheat(scratch, {"console", "--data-dir", dataDir, "list"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  for (const char* name : {"BackendAppID", "BackendAppKey", "MetricsAndroid", "MetricsiOS", "Attribution",
                           "InstallTrackerAppID", "InstallTrackerDevKey", "SocialAppId"}) {
    const std::string head = std::string("\n") + name + "\t";
    const auto at = ("\n" + r.out).find(head);
    ASSERT_NE(at, std::string::npos) << name << "\n" << r.out;
    const auto end = ("\n" + r.out).find('\n', at + head.size());
    EXPECT_GT(end, at + head.size()) << name << " has no value";  // start-up wrote one
  }
  // Reading the console saves nothing.
  const RunResult prefs = RunOverheat(scratch, {"prefs", "--data-dir", dataDir, "list"});
  EXPECT_EQ(prefs.out, "");
}

TEST(ConsoleCommand, WithoutAListingSubcommandIsBadUsage) {
  ScratchDir scratch;
  const RunResult r = RunOverheat(scratch, {"console", "--data-dir", scratch.File("data")});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(IsOneLine(r.err)) << r.err;
}
