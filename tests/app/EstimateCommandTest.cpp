// `overheat estimate` run as a process on a save made for the test: the figures it
// prints are the controller's own, every field is there, and bad usage exits 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "platform/Clock.h"
#include "platform/desktop/SqlitePrefs.h"
#include "support/GameFixture.h"
#include "core/PlayerController.h"
#include "support/RunOverheat.h"

namespace {

// Compares what the estimate command prints with what PlayerController computes in this process.
// WriteSave puts the same values into the SQLite store read by the command and into the
// MemoryPrefs behind a local GameSession, so both calculations start from equal saves. Field then
// picks single numbers out of the JSON for the comparison. The remaining tests cover the default
// list, the accepted range of levels and the save staying as it was. kFields holds the names that
// must appear in the JSON.
const char* const kFields[] = {"MoneyPerSec",          "MoneyPerSecFromEnemy", "IncomePerSec",
                               "MaxLvl",               "Lvl",                  "DegreesPerSecTotal",
                               "DegreesPerShootTotal", "ShootPerSec",          "TimePartUnArmor",
                               "TimePartUnGum",        "TimePartAced",         "EVTotalDamagePerSec",
                               "EVDamageFromMiniCannonPerSec", "ChangeHPPerSec", "CountShoots", "bCanKill"};

// Takes the Prefs interface so that one set of values serves both stores. A value set in one place
// alone would make the two estimates differ.
void WriteSave(Prefs& p) {
  p.SetInt("Урон", 12);
  p.SetInt("Скорость кулеров", 5);
  p.SetInt("Ядовитые пули", 3);
  p.SetInt("Минипушка", 1);
  p.SetFloat("Income", 4.5f);
}

// The number after "name": in a JSON object text.
float Field(const std::string& json, const std::string& name) {
  // The quotes and the colon belong to the search text, so MoneyPerSec does not match
  // MoneyPerSecFromEnemy.
  const std::size_t at = json.find("\"" + name + "\":");
  // A marker for a missing field, so that the comparison fails instead of reading some other
  // number.
  if (at == std::string::npos) return -12345;
  // The 3 skips the two quotes and the colon: for MoneyPerSec the number starts 11 + 3 = 14
  // characters after the match. strtof passes over leading spaces and stops at the comma or brace.
  return std::strtof(json.c_str() + at + name.size() + 3, nullptr);
}

class EstimateCommand : public testing::Test {
 protected:
  // The store is a local, so it is gone before the command opens the file; Save must succeed first
  // or the command would find no values.
  void SetUp() override {
    std::string message;
    auto store = SqlitePrefs::Open(dataDir + "/prefs.sqlite", &message);
    ASSERT_TRUE(store) << message;
    WriteSave(*store);
    ASSERT_TRUE(store->Save());
  }
  RunResult Estimate(std::vector<std::string> args) {
    // The subcommand and folder go in front, which leaves the test's own options at the end.
    args.insert(args.begin(), {"estimate", "--data-dir", dataDir});
    return RunOverheat(scratch, args);
  }
  ScratchDir scratch;
  std::string dataDir = scratch.File("data");
};

}  // namespace

TEST_F(EstimateCommand, OneLevelAsJsonMatchesTheControllersEstimate) {
  const RunResult r = Estimate({"--level", "3", "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* f : kFields) EXPECT_NE(r.out.find(std::string("\"") + f + "\":"), std::string::npos) << f;

  ManualClock clock(63900000000000.0);
  MemoryPrefs prefs;
  WriteSave(prefs);
  GameSession game(clock, prefs);
  game.engine().Frame(0);
  // Level 3 is asked for on both sides.
  const CalculatedStats expected = game.player().CalculationMoneyPerSec(3);
  EXPECT_EQ(Field(r.out, "MoneyPerSec"), expected.MoneyPerSec);  // reads back to the same float
  EXPECT_EQ(Field(r.out, "IncomePerSec"), expected.IncomePerSec);
  EXPECT_EQ(Field(r.out, "EVTotalDamagePerSec"), expected.EVTotalDamagePerSec);
  EXPECT_EQ(Field(r.out, "CountShoots"), expected.CountShoots);
}

TEST_F(EstimateCommand, DefaultListIsTheBestLevelThenLevelsOneToFortyFive) {
  const RunResult json = Estimate({"--format", "json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  // Matches objects without nested braces, which is enough to count a flat list.
  const std::regex object(R"(\{[^}]*\})");
  const auto count = std::distance(std::sregex_iterator(json.out.begin(), json.out.end(), object), std::sregex_iterator());
  // One entry for the best level and 45 for levels 1 to 45.
  EXPECT_EQ(count, 46);
  EXPECT_EQ(json.out.front(), '[');

  const RunResult text = Estimate({});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  // rfind with position 0 matches at the start of the text alone, so the best level has to come
  // first.
  EXPECT_EQ(text.out.rfind("Best level:\nMoneyPerSec = ", 0), 0u) << text.out.substr(0, 80);
  EXPECT_NE(text.out.find("\nLevel 45:\nMoneyPerSec = "), std::string::npos);
  EXPECT_NE(text.out.find("\n CountShoots = "), std::string::npos);
}

TEST_F(EstimateCommand, BadUsageExitsTwoWithOneLine) {
  // An unknown format, then a level that is zero, not a number, negative or far too high.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--format", "xml"}, {"--level", "0"}, {"--level", "abc"}, {"--level", "-4"}, {"--level", "1000000"}}) {
    const RunResult r = Estimate(args);
    EXPECT_EQ(r.exitCode, 2) << args[0] << " " << args[1];
    EXPECT_TRUE(IsOneLine(r.err)) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// Levels are accepted up to the last one whose enemy numbers are finite, and every one of
// them has a finite answer; the first level beyond is refused, naming the limit.
TEST_F(EstimateCommand, EveryAcceptedLevelHasAnAnswerWithoutNaN) {
  // Taken from the controller, so the test follows the limit if the enemy formulas change.
  const int highest = PlayerController::HighestReachableLvl();
  // The ends of the range and some levels between them; the highest ones come closest to
  // overflowing a float.
  for (int level : {1, 45, 100, highest / 2, highest - 1, highest}) {
    SCOPED_TRACE(level);
    const RunResult r = Estimate({"--level", std::to_string(level)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find("NaN"), std::string::npos) << r.out;
  }
  const RunResult beyond = Estimate({"--level", std::to_string(highest + 1)});
  EXPECT_EQ(beyond.exitCode, 2);
  EXPECT_NE(beyond.err.find("from 1 to " + std::to_string(highest)), std::string::npos) << beyond.err;
}

TEST_F(EstimateCommand, NeverWritesTheSave) {
  ASSERT_EQ(Estimate({"--level", "1"}).exitCode, 0);
  std::string message;
  auto store = SqlitePrefs::Open(dataDir + "/prefs.sqlite", &message);
  EXPECT_FALSE(store->HasKey("LastUpdate"));  // a save would have written it
  // The stored value is still there, so the missing LastUpdate above does not come from an empty
  // or replaced file.
  EXPECT_EQ(store->GetInt("Урон"), 12);
}

// The enemy's numbers are scaled by the save's A/B cohort, so the last level with finite
// numbers is the save's own: cohort 2 doubles the scale and runs out one level sooner.
TEST_F(EstimateCommand, TheLevelLimitIsTheSavesOwnCohorts) {
  std::string message;
  {
    auto store = SqlitePrefs::Open(dataDir + "/prefs.sqlite", &message);
    ASSERT_TRUE(store) << message;
    store->SetInt("ABTest_TMoneyScale_CurrentCohort", 2);
    ASSERT_TRUE(store->Save());
  }
  EXPECT_EQ(Estimate({"--level", "171"}).exitCode, 0);
  const RunResult beyond = Estimate({"--level", "172"});
  EXPECT_EQ(beyond.exitCode, 2);
  EXPECT_NE(beyond.err.find("from 1 to 171"), std::string::npos) << beyond.err;
}
