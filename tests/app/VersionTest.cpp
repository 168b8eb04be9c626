// `overheat --version` run as a process: the release number of the CMake project, and the
// commit when the binary was built from a git checkout; listed in --help.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/RunOverheat.h"

namespace {

TEST(Version, PrintsTheProjectsReleaseAndTheCheckoutsCommit) {
  ScratchDir scratch;
  const RunResult r = RunOverheat(scratch, {"--version"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(r.out, m, std::regex("overheat ([0-9]+\\.[0-9]+\\.[0-9]+)(\\+[0-9a-f]{7,}(\\.dirty)?)?\n")))
      << r.out;
  EXPECT_EQ(m[1].str(), OVERHEAT_PROJECT_VERSION);
  // These tests build from a checkout (a .git folder, or a file in a worktree).
  if (std::filesystem::exists(OVERHEAT_SOURCE_DIR "/.git")) {
    EXPECT_TRUE(m[2].matched) << r.out;
  }
}

TEST(Version, IsListedInTheHelpAndWinsOverAMissingSubcommand) {
  ScratchDir scratch;
  const RunResult help = RunOverheat(scratch, {"--help"});
  ASSERT_EQ(help.exitCode, 0) << help.err;
  EXPECT_TRUE(std::regex_search(help.out, std::regex("\n *--version +Print the version and exit\n"))) << help.out;
  // Only the version: no subcommand is needed, and one after it is never run.
  const RunResult before = RunOverheat(scratch, {"--version", "play", "--headless", "--seconds", "1"});
  EXPECT_EQ(before.exitCode, 0) << before.err;
  EXPECT_TRUE(before.out.starts_with("overheat ")) << before.out;
  EXPECT_FALSE(std::filesystem::exists(scratch.File("xdg/overheat"))) << "the game ran";
}

}  // namespace
