// `overheat play --headless --script FILE` run as a process: commands run in order, a
// failed expectation exits 1, and a script that cannot run exits 2 naming its line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunOverheat.h"

namespace {

constexpr std::size_t ScriptDriverLimit() { return 1024 * 1024; }

// A PNG's size from its header; {0, 0} for anything that is no PNG.
std::pair<int, int> PngSize(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<int>(v);
  };
  return {be(16), be(20)};
}

// The screen rectangle the dump gives the named object, from the first line naming it.
std::vector<float> RectOf(const std::string& dump, const std::string& name, std::size_t from = 0) {
  const std::size_t at = dump.find("{\"name\":\"" + name + "\"", from);
  if (at == std::string::npos) return {};
  std::smatch m;
  const std::string line = dump.substr(at, dump.find('\n', at) - at);
  if (!std::regex_search(line, m, std::regex(R"("rect":\[([-0-9.]+),([-0-9.]+),([-0-9.]+),([-0-9.]+)\])"))) return {};
  return {std::stof(m[1]), std::stof(m[2]), std::stof(m[3]), std::stof(m[4])};
}

class ScriptDriver : public testing::Test {
 protected:
  RunResult Play(const std::string& script, std::vector<std::string> extra = {}) {
    {
      std::ofstream out(scratch.File("play.script"));
      out << script;
    }
    std::vector<std::string> args = {"play", "--headless", "--data-dir", scratch.File("data"), "--lang", "en",
                                     "--script", scratch.File("play.script")};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunOverheat(scratch, args);
  }
  ScratchDir scratch;
};

}  // namespace

TEST_F(ScriptDriver, RunsCommandsAndSkipsBlankLinesAndComments) {
  const RunResult r = Play("# a player taps the cannon\n\ntap Cannon\nwait 0.5\nset-money 250\ntap-at 10 10\n"
                           "expect InterstitialTimerText 89\n",
                           {"--dev"});  // the countdown's label shows in developer mode only
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

TEST_F(ScriptDriver, FailedExpectationExitsOneWithWhatWasShown) {
  const RunResult r = Play("wait 0.1\nexpect DebugText something else\n", {"--dev"});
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
      {"release 1\n", "line 1"},
      {"press Cannon 2\n", "line 1"},
      {"press Cannon 0\npress Cannon 0\n", "line 2"},
      {"drag Cannon 0\n", "line 1"},
      {"clock-jump -5\n", "line 1"},
      {"set-setting volume 5\n", "line 1"},
      {"set-setting text-size 120\n", "line 1"},
      {"restart now\n", "line 1"},
      {"check no-such-invariant\n", "line 1"},
      {"wait 0.1\ncheck labels-readable about\n", "line 2"},
  };
  for (const auto& c : cases) {
    const RunResult r = Play(c.script);
    EXPECT_EQ(r.exitCode, 2) << c.script;
    EXPECT_TRUE(IsOneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find(c.line), std::string::npos) << r.err;
  }
}

// What shrinking a monkey's finding needs: a drag scrolls a list, a second finger taps
// while the first holds, the settings switch as the panel's switches do and are kept,
// a restart starts the game again on what it saved, and a check passes on a game that
// keeps them.
TEST_F(ScriptDriver, DragFingersSettingsRestartAndChecks) {
  const RunResult r = Play(
      "wait 0.3\ntap ButtonUpgrade\nwait 0.5\ndump\ndrag Scroll 0 -500\nwait 1\ndump\nkey back\n"
      "press Cannon 0\nwait 0.5\npress-at 20 20 1\nrelease 1\nrelease 0\n"
      "set-setting contrast on\nset-setting text-size 150\nset-setting language ru\nexpect ButtonShop Магазин\n"
      "set-money 1234\nresize 480x1200\nrestart\nexpect PlayerMoney 1.23K\nclock-jump 600\n"
      "check panels-close frames-quick\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::size_t second = r.out.find("{\"name\":\"CanvasBackground\"", 1);
  const std::vector<float> before = RectOf(r.out, "Content"), after = RectOf(r.out, "Content", second);
  ASSERT_EQ(before.size(), 4u);
  ASSERT_EQ(after.size(), 4u);
  EXPECT_LT(after[1], before[1] - 100) << "the list moved up under the finger";
  // The game started again on the phone as it was turned.
  const std::vector<float> screen = RectOf(r.out, "CanvasBackground", r.out.rfind("{\"name\":\"CanvasBackground\""));
  ASSERT_EQ(screen.size(), 4u);
  EXPECT_EQ(screen[2], 480);
  EXPECT_EQ(screen[3], 1200);
  const std::string data = scratch.File("data");
  EXPECT_EQ(RunOverheat(scratch, {"prefs", "--data-dir", data, "get", "bHighContrast"}).out, "1\n");
  EXPECT_EQ(RunOverheat(scratch, {"prefs", "--data-dir", data, "get", "TextSize"}).out, "150\n");
}

// The shop's list shows six items at this shape; the seventh lies below the list's clip,
// where a press would reach the panel's foot (or whatever lies there) instead of the item.
TEST_F(ScriptDriver, ATapOnAListItemScrolledOutOfViewIsRefused) {
  const RunResult shown = Play("wait 0.3\ntap ButtonShop\nwait 0.5\ntap ShopItem6\n");
  EXPECT_EQ(shown.exitCode, 0) << shown.err;
  const RunResult hidden = Play("wait 0.3\ntap ButtonShop\nwait 0.5\ntap ShopItem7\n");
  EXPECT_EQ(hidden.exitCode, 2);
  EXPECT_TRUE(IsOneLine(hidden.err)) << hidden.err;
  EXPECT_NE(hidden.err.find("line 4: \"ShopItem7\" is scrolled or clipped out of view"), std::string::npos)
      << hidden.err;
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
  EXPECT_NE(r.out.find(R"({"name":"ButtonUpgrade","path":"CanvasMain/SafeArea/BottomBar/ButtonUpgrade","rect":[)"),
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

// A folder, a file that cannot be read, an endless one and an oversized one are no
// scripts: each gets one line and exit 2, at once (an endless file is never read whole).
TEST_F(ScriptDriver, PathsThatAreNoScriptsExitTwoAtOnce) {
  std::filesystem::create_directories(scratch.File("a-folder"));
  WriteBytes(scratch.File("big.script"), std::string(ScriptDriverLimit() + 1, '#'));
  std::filesystem::create_symlink(scratch.File("nowhere"), scratch.File("dangling.script"));
  std::vector<std::string> paths = {scratch.File("a-folder"), "/dev/zero", scratch.File("big.script"),
                                    scratch.File("dangling.script")};
  if (::geteuid() != 0) {  // root reads whatever the mode says
    WriteBytes(scratch.File("locked.script"), "wait 1\n");
    std::filesystem::permissions(scratch.File("locked.script"), std::filesystem::perms::none);
    paths.push_back(scratch.File("locked.script"));
  }
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const auto start = std::chrono::steady_clock::now();
    const RunResult r =
        RunOverheat(scratch, {"play", "--headless", "--data-dir", scratch.File("data"), "--script", path});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(IsOneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
  }
}

// `screenshot` writes the frame as it stands mid-script; --screenshot the last one, at the
// game screen's size (a landscape window's phone column included).
TEST_F(ScriptDriver, ScreenshotsOfTheFrameMidScriptAndAtTheEnd) {
  const std::string mid = scratch.File("mid.png"), last = scratch.File("last.png");
  RunResult r = Play("wait 0.2\nscreenshot " + mid + "\ntap ButtonShop\n", {"--screenshot", last});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(PngSize(ReadBytes(mid)), std::make_pair(720, 1280));
  EXPECT_EQ(PngSize(ReadBytes(last)), std::make_pair(720, 1280));
  EXPECT_NE(ReadBytes(mid), ReadBytes(last)) << "the shop opened in between";

  r = Play("wait 0.2\n", {"--size", "1200x900", "--screenshot", last});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(PngSize(ReadBytes(last)), std::make_pair(675, 900));

  r = Play("screenshot\n");
  EXPECT_EQ(r.exitCode, 2);
  r = Play("screenshot " + scratch.File("no-such-folder/x.png") + "\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(IsOneLine(r.err)) << r.err;
}

// The screen changes mid-run as a phone's would: a safe area lifts the bottom buttons
// over the bar, a turn to landscape plays in a phone column, a turn back restores it.
TEST_F(ScriptDriver, ResizeAndSafeAreaChangeTheScreenMidRun) {
  const RunResult r =
      Play("wait 0.1\ndump\nsafe-area 0,100,0,0\ndump\nresize 1200x900\ndump\nresize 720x1280\nsafe-area 0,0,0,0\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::size_t> dumps;
  for (std::size_t at = 0; (at = r.out.find("{\"name\":\"CanvasBackground\"", at)) != std::string::npos; ++at)
    dumps.push_back(at);
  ASSERT_EQ(dumps.size(), 4u);
  const std::vector<float> before = RectOf(r.out, "ButtonUpgrade", dumps[0]);
  const std::vector<float> lifted = RectOf(r.out, "ButtonUpgrade", dumps[1]);
  const std::vector<float> turned = RectOf(r.out, "CanvasMain", dumps[2]);
  const std::vector<float> back = RectOf(r.out, "ButtonUpgrade", dumps[3]);
  ASSERT_EQ(before.size(), 4u);
  ASSERT_EQ(lifted.size(), 4u);
  EXPECT_NEAR(lifted[1] + lifted[3], before[1] + before[3] - 100, 1) << "the bottom bar cleared the 100 px inset";
  EXPECT_EQ(turned, (std::vector<float>{0, 0, 675, 900}));
  EXPECT_EQ(back, before);

  for (const char* bad : {"resize 10x10\n", "resize wide\n", "safe-area 1,2,3\n", "safe-area\n"}) {
    const RunResult b = Play(bad);
    EXPECT_EQ(b.exitCode, 2) << bad;
    EXPECT_TRUE(IsOneLine(b.err)) << b.err;
  }
}

// `hold` keeps the press down for game seconds: the nitro button, bought beforehand,
// empties part of the tank while held and no more once let go.
TEST_F(ScriptDriver, HoldKeepsTheNitroButtonPressed) {
  const std::string data = scratch.File("data");
  ASSERT_EQ(RunOverheat(scratch, {"prefs", "--data-dir", data, "set", "Жидкий азот", "1", "--int"}).exitCode, 0);
  const RunResult r = Play("wait 0.5\ndump\nhold Nitro 1\ndump\nwait 0.5\ndump\nhold Nitro nope\n");
  EXPECT_EQ(r.exitCode, 2) << "the last line is bad";
  std::vector<std::size_t> dumps;
  for (std::size_t at = 0; (at = r.out.find("{\"name\":\"CanvasBackground\"", at)) != std::string::npos; ++at)
    dumps.push_back(at);
  ASSERT_EQ(dumps.size(), 3u);
  // The stock bar under the button.
  auto fill = [&](std::size_t dump) {
    const std::size_t slider = r.out.find("{\"name\":\"NitroSlider\"", dump);
    std::smatch m;
    const std::string line = r.out.substr(slider, r.out.find('\n', slider) - slider);
    return std::regex_search(line, m, std::regex(R"("value":([0-9.]+))")) ? std::stof(m[1]) : -1.0f;
  };
  const float full = fill(dumps[0]), held = fill(dumps[1]), later = fill(dumps[2]);
  EXPECT_GT(full, 0);
  EXPECT_LT(held, full - 0.05f) << "held for a second, the tank drained";
  EXPECT_GE(later, held) << "let go, it only refills";
}

// Escape or a phone's back key closes what is on top: a stat panel first, then the table.
TEST_F(ScriptDriver, TheBackKeyClosesWhatIsOnTop) {
  const RunResult r = Play(
      "tap ButtonUpgrade\nwait 0.3\ntap CellStat\nwait 0.2\ndump\nkey back\ndump\nkey escape\ndump\nkey sideways\n");
  EXPECT_EQ(r.exitCode, 2) << "an unknown key is bad usage";
  std::vector<std::size_t> dumps;
  for (std::size_t at = 0; (at = r.out.find("{\"name\":\"CanvasBackground\"", at)) != std::string::npos; ++at)
    dumps.push_back(at);
  ASSERT_EQ(dumps.size(), 3u);
  const std::string first = r.out.substr(dumps[0], dumps[1] - dumps[0]);
  const std::string second = r.out.substr(dumps[1], dumps[2] - dumps[1]);
  const std::string third = r.out.substr(dumps[2]);
  EXPECT_NE(first.find("\"UIOneStat\""), std::string::npos);
  EXPECT_EQ(second.find("\"UIOneStat\""), std::string::npos);
  EXPECT_NE(second.find("\"UITableUpgrade\""), std::string::npos);
  EXPECT_EQ(third.find("\"UITableUpgrade\""), std::string::npos);
}

// The shown numbers take the player's locale's separator (LC_ALL before LC_NUMERIC
// before LANG); what the game stores, and the tools' output, keep the point.
TEST_F(ScriptDriver, ShownNumbersFollowTheLocaleAndNothingElseDoes) {
  std::ofstream(scratch.File("money.script")) << "set-money 1500\nwait 0.1\nexpect PlayerMoney 1,50K\n"
                                                  "expect CannonTemperature Heat: 0,0°C/ 60°C\n";
  const std::string data = scratch.File("data");
  const std::vector<std::string> play = {"play", "--headless", "--data-dir", data, "--lang", "en",
                                         "--script", scratch.File("money.script")};
  RunResult r = RunOverheat(scratch, play, {"LC_ALL", "LANG=ru_RU.UTF-8"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  r = RunOverheat(scratch, play, {"LC_ALL=de_DE.UTF-8", "LANG=en_US.UTF-8"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  r = RunOverheat(scratch, play, {"LC_ALL", "LC_NUMERIC=en_US.UTF-8", "LANG=ru_RU.UTF-8"});
  EXPECT_EQ(r.exitCode, 1) << "LC_NUMERIC says a point";

  const std::string last = RunOverheat(scratch, {"prefs", "--data-dir", data, "get", "LastUpdate"}).out;
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(last.find(','), std::string::npos) << last;
  EXPECT_EQ(ReadBytes(data + "/prefs.sqlite").find("1,50"), std::string::npos);
  const std::vector<std::vector<std::string>> tools = {
      {"format", "1500", "0.5"},
      {"balance", "--to", "3"},
      {"balance", "--to", "3", "--format", "json"},
      {"prefs", "--data-dir", data, "list"},
      {"estimate", "--data-dir", data, "--format", "json"},
  };
  for (const auto& tool : tools) {
    SCOPED_TRACE(tool[0]);
    const RunResult plain = RunOverheat(scratch, tool);
    const RunResult russian = RunOverheat(scratch, tool, {"LC_ALL", "LANG=ru_RU.UTF-8"});
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(russian.out, plain.out);
  }
  EXPECT_EQ(RunOverheat(scratch, {"format", "1500"}, {"LC_ALL=ru_RU.UTF-8"}).out, "1.50K\n");
}

// `make screenshots` plays tools/screens.txt through the driver: every screen it names is
// reached by presses the script can make and written as a picture of the screen's size.
TEST_F(ScriptDriver, TheScreensScriptOfMakeScreenshotsWritesEveryScreen) {
  std::istringstream in(ReadBytes(OVERHEAT_SOURCE_DIR "/tools/screens.txt"));
  std::string script;
  std::vector<std::string> shots;
  const std::regex shot(R"(^screenshot (.*)\.png$)");
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_match(line, m, shot)) {
      shots.push_back(scratch.File(m[1].str() + ".png"));
      line = "screenshot " + shots.back();
    }
    script += line + "\n";
  }
  ASSERT_GE(shots.size(), 6u) << "the HUD, the shops, the upgrades and the settings at least";
  const RunResult r = Play(script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const std::string& file : shots) EXPECT_EQ(PngSize(ReadBytes(file)), std::make_pair(720, 1280)) << file;
}

