// `overheat simulate --shard` and `simulate merge` run as processes: four shards played by
// GNU parallel merge into the whole run's files byte for byte (players and timelines, CSV
// and JSON), and a merge that lacks a shard, repeats one, mixes in another run's or is no
// shard's at all is refused with exit 2 and one line naming the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunOverheat.h"

namespace {

const std::vector<std::string> kRun = {"simulate", "--players", "6", "--minutes", "1", "--seed", "9", "--jobs", "2"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

}  // namespace

TEST(SimulateShards, FourShardsByGnuParallelMergeIntoTheWholeRunByteForByte) {
  ScratchDir scratch;
  for (const char* format : {"csv", "json"}) {
    const std::string f = format;
    const RunResult whole = RunOverheat(
        scratch, With(kRun, {"--format", f, "--out", scratch.File("all." + f), "--timeline", scratch.File("all-t." + f)}));
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
  }

  // The shards as a batch runner plays them: each its own process, in any order.
  std::vector<std::string> parallel = {"/usr/bin/env", "parallel", "--will-cite", "-j", "4", "--halt", "now,fail=1",
                                       OVERHEAT_BINARY};
  parallel.insert(parallel.end(), kRun.begin(), kRun.end());
  for (const char* arg : {"--format", "{2}", "--shard", "{1}/4", "--out", "s{1}.{2}", "--timeline", "t{1}.{2}", ":::",
                          "0", "1", "2", "3", ":::", "csv", "json"})
    parallel.push_back(arg);
  OverheatProcess shards = StartProgram(scratch, parallel, {}, "parallel");
  const RunResult ran = FinishOverheat(shards);
  ASSERT_EQ(ran.exitCode, 0) << "GNU parallel (the Debian package parallel, installed by make deps): " << ran.err;

  for (const char* format : {"csv", "json"}) {
    const std::string f = format;
    for (const char* kind : {"s", "t"}) {
      const std::string k = kind;
      // In any order on the command line, to a file or to stdout.
      const RunResult merged = RunOverheat(scratch, {"simulate", "merge", k + "2." + f, k + "0." + f, k + "3." + f,
                                                     k + "1." + f, "--out", scratch.File("merged." + f)});
      ASSERT_EQ(merged.exitCode, 0) << merged.err;
      EXPECT_EQ(merged.err, "");
      const std::string whole = ReadBytes(scratch.File((k == "s" ? "all." : "all-t.") + f));
      EXPECT_EQ(ReadBytes(scratch.File("merged." + f)), whole) << k << " " << f;
      const RunResult toStdout =
          RunOverheat(scratch, {"simulate", "merge", k + "0." + f, k + "1." + f, k + "2." + f, k + "3." + f});
      EXPECT_EQ(toStdout.out, whole) << k << " " << f;
    }
  }
  // A shard's own file still reads as a players table: the run's columns come first.
  const std::string shard = ReadBytes(scratch.File("s1.csv"));
  const std::string header = ReadBytes(scratch.File("all.csv")).substr(0, ReadBytes(scratch.File("all.csv")).find('\n'));
  EXPECT_EQ(shard.rfind(header + ",run,shard\n", 0), 0u) << shard;
}

TEST(SimulateShards, AMergeOfTheWrongFilesIsRefusedWithOneLine) {
  ScratchDir scratch;
  auto play = [&](const std::vector<std::string>& more) {
    const RunResult r = RunOverheat(scratch, With({"simulate", "--players", "3", "--minutes", "1", "--jobs", "3"}, more));
    ASSERT_EQ(r.exitCode, 0) << r.err;
  };
  for (const char* k : {"0", "1", "2"})
    play({"--shard", std::string(k) + "/3", "--out", std::string("s") + k + ".csv", "--timeline",
          std::string("t") + k + ".csv"});
  play({"--shard", "1/3", "--seed", "2", "--out", "other-seed.csv"});
  play({"--shard", "1/3", "--strategy", "hoarder", "--out", "other-strategy.csv"});
  play({"--shard", "1/3", "--format", "json", "--out", "s1.json"});
  play({"--out", "whole.csv"});
  WriteBytes(scratch.File("broken.csv"), "player,minutes\n0\n");

  const struct {
    std::vector<std::string> files;
    const char* named;  // a part the one line must hold
  } cases[] = {
      {{"s0.csv", "s2.csv"}, "shard 1/3 is missing"},
      {{"s0.csv", "s1.csv", "s1.csv", "s2.csv"}, "given twice"},
      {{"s0.csv", "other-seed.csv", "s2.csv"}, "other-seed.csv"},
      {{"s0.csv", "other-strategy.csv", "s2.csv"}, "other-strategy.csv"},
      {{"s0.csv", "s1.json", "s2.csv"}, "s1.json"},
      {{"s0.csv", "t1.csv", "s2.csv"}, "t1.csv"},
      {{"s0.csv", "s1.csv", "s2.csv", "whole.csv"}, "whole.csv"},
      {{"s0.csv", "s1.csv", "missing.csv"}, "missing.csv"},
      {{"broken.csv"}, "broken.csv"},
  };
  for (const auto& c : cases) {
    const RunResult r = RunOverheat(scratch, With({"simulate", "merge"}, c.files));
    EXPECT_EQ(r.exitCode, 2) << c.named;
    EXPECT_TRUE(IsOneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << c.named;
  }
  const RunResult none = RunOverheat(scratch, {"simulate", "merge"});
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_TRUE(IsOneLine(none.err)) << none.err;
}
