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

// A new player's first upgrade, played through the UI in both languages: the first kill
// unlocks the damage stat, its cell opens the stat panel, and the cell then shows the
// next price.
TEST_F(ScriptDriver, FirstUpgradeThroughTheUiShowsTheNewPriceInBothLanguages) {
  std::string script = "# kill the first enemy so the damage stat unlocks\n";
  for (int i = 0; i < 16; ++i) script += "tap Cannon\nwait 0.25\n";
  script +=
      "set-money 1000\ntap ButtonUpgrade\nwait 0.5\nexpect Cost 10.00\ntap CellStat\nwait 0.5\n"
      "tap ButtonUpgradeStat\nwait 0.2\nexpect Cost 20.00\nexpect TextPrice 20.00\ntap ButtonCancelStat\n";
  for (const char* lang : {"en", "ru"}) {
    std::ofstream(scratch.File("upgrade.script")) << script;
    const std::string data = scratch.File(std::string("data-") + lang);
    const RunResult r = RunOverheat(
        scratch, {"play", "--headless", "--data-dir", data, "--lang", lang, "--script", scratch.File("upgrade.script")});
    EXPECT_EQ(r.exitCode, 0) << lang << ": " << r.err;
    const RunResult level = RunOverheat(scratch, {"prefs", "--data-dir", data, "get", "Урон"});
    EXPECT_EQ(level.out, "1\n") << lang;
  }
}

TEST_F(ScriptDriver, DumpPrintsTheActiveUiTreeOneObjectALine) {
  const RunResult r = Play("wait 0.2\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = r.out.find('\n', at)) != std::string::npos; ++at) ++lines;
  EXPECT_GT(lines, 20u);
  EXPECT_NE(r.out.find(R"({"name":"ButtonUpgrade","path":"CanvasMain/SafeArea/ButtonUpgrade","rect":[)"),
            std::string::npos);
  EXPECT_NE(r.out.find(R"("texts":["Upgrades"])"), std::string::npos);
  EXPECT_EQ(r.out.find("e+0"), std::string::npos) << "numbers written plainly";
  // The world's cannon and enemy come last, where the camera shows them.
  const std::size_t cannon = r.out.find(R"({"name":"Cannon","path":"Cannon","rect":[)");
  ASSERT_NE(cannon, std::string::npos);
  EXPECT_NE(r.out.find(R"("interactable":true,"world":true})", cannon), std::string::npos);
  EXPECT_NE(r.out.find(R"({"name":"Enemy","path":"Enemy","rect":[)"), std::string::npos);
  EXPECT_GT(cannon, r.out.find("ButtonUpgrade"));
}
