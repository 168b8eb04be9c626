// `overheat monkey` run as a process: the same seed plays the same actions and finds the
// same; faults planted in a text table of our own (OVERHEAT_ASSETS) are found, naming the
// label, and shrunk to a script `overheat play` replays to the same failure; bad usage
// exits 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunOverheat.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The findings a run printed, without how long each took and where it wrote them.
std::string Findings(const std::string& out, const std::string& dir) {
  std::string kept;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("monkey: invariant", 0) == 0 || line.rfind("  ", 0) == 0)
      kept += std::regex_replace(line.substr(0, line.find(dir)), std::regex(R"([0-9.]+ s into the play)"), "") + "\n";
  return kept;
}

// A copy of the game's assets with one line of the text table replaced.
std::string PlantedAssets(const ScratchDir& scratch, const std::string& russian, const std::string& english) {
  const fs::path dir = scratch.File("assets");
  fs::copy(fs::path(OVERHEAT_SOURCE_DIR) / "assets", dir, fs::copy_options::recursive);
  const fs::path table = dir / "Tovam_translate.txt";
  std::istringstream lines(Read(table));
  std::string text;
  bool replaced = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(russian + "~", 0) == 0) {
      line = russian + "~" + english;
      replaced = true;
    }
    text += line + "\n";
  }
  EXPECT_TRUE(replaced) << russian;
  std::ofstream(table) << text;
  return dir.string();
}

}  // namespace

TEST(MonkeyCommand, TheSameSeedPlaysTheSameActionsAndFindsTheSame) {
  ScratchDir scratch;
  std::vector<std::string> actions, findings;
  for (const char* out : {"first", "second"}) {
    // Every invariant but the frame watch: a frame's processor time is the machine's, not the seed's.
    const RunResult r = RunOverheat(
        scratch, {"monkey", "--seconds", "120", "--actions", "60", "--seed", "2", "--seeds", "1", "--jobs", "1",
                  "--shrink-seconds", "0", "--invariants",
                  "nothing-over-panels,labels-readable,players-language,controls-honest,store-holds-game,"
                  "settings-honoured,panels-close",
                  "--out", scratch.File(out)});
    ASSERT_TRUE(r.exitCode == 0 || r.exitCode == 1) << r.err;
    actions.push_back(Read(fs::path(scratch.File(out)) / "seed-2" / "actions.txt"));
    findings.push_back(Findings(r.out, scratch.File(out)));
  }
  EXPECT_NE(actions[0].find("\nL "), std::string::npos);
  EXPECT_EQ(actions[0], actions[1]);
  EXPECT_EQ(findings[0], findings[1]);
}

TEST(MonkeyCommand, FaultsPlantedInTheTextTableAreFoundNamingTheLabel) {
  const struct {
    const char* russian;
    const char* planted;
    const char* invariant;
    const char* expected;
  } cases[] = {
      {"Бустеры", "Boosters, potions, pills and every other thing that helps the cannon", "labels-readable",
       "the label \"CanvasMain/SafeArea/BottomBar/ButtonLaboratory/Text\" (\"Boosters, potions"},
      {"Кристаллы", "Crystals кристаллы", "players-language",
       "the label \"CanvasMain/SafeArea/BottomBar/ButtonSpecial/Text\" (\"Crystals кристаллы\") shows Russian in English"},
  };
  for (const auto& c : cases) {
    ScratchDir scratch;
    const std::string assets = PlantedAssets(scratch, c.russian, c.planted);
    // Seed 8 starts a fresh game in English.
    const std::vector<std::string> args = {"monkey", "--seconds", "60", "--actions", "3", "--seed", "8", "--seeds", "1",
                                           "--jobs", "1", "--invariants", c.invariant, "--out", scratch.File("out")};
    const RunResult r = RunOverheat(scratch, args, {"OVERHEAT_ASSETS=" + assets});
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_NE(r.out.find(std::string("monkey: invariant ") + c.invariant + " broken: seed 8"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;

    // Its shrunk script fails the same way in `overheat play` on a copy of the seed's save.
    const fs::path seed = fs::path(scratch.File("out")) / "seed-8";
    std::string script;
    for (const auto& entry : fs::directory_iterator(seed))
      if (entry.path().extension() == ".script" && Read(entry.path()).find(c.invariant) != std::string::npos)
        script = entry.path().string();
    ASSERT_FALSE(script.empty());
    fs::copy(seed / "start", scratch.File("replay"), fs::copy_options::recursive);
    const RunResult replay = RunOverheat(scratch,
                                         {"play", "--headless", "--data-dir", scratch.File("replay"), "--seed", "8", "--lang",
                                          "en", "--now", "2026-01-05T10:00:00", "--script", script},
                                         {"OVERHEAT_ASSETS=" + assets});
    EXPECT_EQ(replay.exitCode, 1) << replay.err;
    EXPECT_NE(replay.err.find(std::string("invariant ") + c.invariant + ": " + c.expected), std::string::npos) << replay.err;

    // The game's own table: the same run names no such label.
    const RunResult plain = RunOverheat(scratch, {"monkey", "--seconds", "60", "--actions", "3", "--seed", "8", "--seeds",
                                                  "1", "--jobs", "1", "--invariants", c.invariant, "--out",
                                                  scratch.File("plain")});
    EXPECT_EQ(plain.out.find(c.expected), std::string::npos) << plain.out;
  }
}

TEST(MonkeyCommand, BadUsageExitsTwoWithOneLine) {
  ScratchDir scratch;
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"monkey", "--jobs", "0"},
           {"monkey", "--invariants", "no-such-invariant"},
           {"monkey", "--now", "yesterday"},
           {"monkey", "--data-dir", scratch.File("missing")},
       }) {
    const RunResult r = RunOverheat(scratch, args);
    EXPECT_EQ(r.exitCode, 2) << args[1];
    EXPECT_TRUE(IsOneLine(r.err)) << r.err;
  }
}
