// `overheat play --headless --script FILE` run as a process: commands run in order, a
// failed expectation exits 1, and a script that cannot run exits 2 naming its line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/RunOverheat.h"

namespace {

class ScriptDriver : public testing::Test {
 protected:
  RunResult Play(const std::string& script) {
    {
      std::ofstream out(scratch.File("play.script"));
      out << script;
    }
    return RunOverheat(scratch, {"play", "--headless", "--data-dir", scratch.File("data"), "--lang", "en",
                                 "--script", scratch.File("play.script")});
  }
  ScratchDir scratch;
};

}  // namespace

TEST_F(ScriptDriver, RunsCommandsAndSkipsBlankLinesAndComments) {
  const RunResult r = Play("# a player taps the cannon\n\ntap Cannon\nwait 0.5\nset-money 250\ntap-at 10 10\n"
                           "expect InterstitialTimerText 89\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

TEST_F(ScriptDriver, FailedExpectationExitsOneWithWhatWasShown) {
  const RunResult r = Play("wait 0.1\nexpect DebugText something else\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("something else"), std::string::npos) << r.err;
}

TEST_F(ScriptDriver, ScriptsThatCannotRunExitTwoNamingTheLine) {
  const struct {
    const char* script;
    const char* line;
  } cases[] = {
      {"tap NoSuchThing\n", "line 1"},
      {"wait 1\njump Cannon\n", "line 2"},
      {"\n# nothing\nwait soon\n", "line 3"},
      {"tap-at 10\n", "line 1"},
      {"set-money lots\n", "line 1"},
      {"expect\n", "line 1"},
  };
  for (const auto& c : cases) {
    const RunResult r = Play(c.script);
    EXPECT_EQ(r.exitCode, 2) << c.script;
    EXPECT_TRUE(IsOneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find(c.line), std::string::npos) << r.err;
  }
}

TEST_F(ScriptDriver, MissingScriptFileExitsTwo) {
  const RunResult r = RunOverheat(scratch, {"play", "--headless", "--data-dir", scratch.File("data"), "--script",
                                            scratch.File("absent.script")});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(IsOneLine(r.err)) << r.err;
}
