// `overheat simulate` run as a process: the same rows whatever the number of jobs, a row
// replayed alone from its seed, cohorts apart in the direction the balance scale points,
// a hoarder that keeps its money, the player's own save untouched, and bad input exiting 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "support/RunOverheat.h"

namespace {

using Row = std::map<std::string, std::string>;

// Runs simulate in a process of its own and compares the rows it prints. Rows turns the CSV text
// into one map per line, keyed by the column names of the header, and Number reads a cell of such
// a map as a double. Players joins the run and the parsing for runs that must succeed with nothing
// on standard error. The tests rely on a run being repeatable: the same seed and options give the
// same rows, so two runs can be set side by side and a difference put down to the one option that
// changed.
std::vector<Row> Rows(const std::string& csv) {
  std::istringstream in(csv);
  std::string line;
  std::vector<std::string> header;
  std::vector<Row> rows;
  auto split = [](const std::string& l) {
    std::vector<std::string> cells;
    std::stringstream s(l);
    for (std::string cell; std::getline(s, cell, ',');) cells.push_back(cell);
    // getline yields no cell after a final comma: "7,," gives "7" and one empty cell, and this
    // adds the third. Without it a row whose last column is empty would look one cell short.
    // Quotes are not understood, so a cell cannot hold a comma.
    if (!l.empty() && l.back() == ',') cells.push_back("");
    return cells;
  };
  if (std::getline(in, line)) header = split(line);
  while (std::getline(in, line)) {
    const std::vector<std::string> cells = split(line);
    EXPECT_EQ(cells.size(), header.size()) << line;
    Row row;
    // Stops at the shorter of the two, so a row of the wrong length fails the check above without
    // reading past either list. Columns it lacks stay out of the map, and at() throws for them.
    for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
    rows.push_back(row);
  }
  return rows;
}

// A missing column fails the test and counts as 0. An empty cell makes std::stod throw, so ask
// only for columns that are filled in.
double Number(const Row& row, const std::string& column) {
  const auto it = row.find(column);
  EXPECT_TRUE(it != row.end()) << column;
  return it == row.end() ? 0 : std::stod(it->second);
}

class SimulateCommand : public testing::Test {
 protected:
  RunResult Simulate(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
    args.insert(args.begin(), "simulate");
    return RunOverheat(scratch, args, env);
  }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
  // run it still returns whatever rows were printed, perhaps none.
  std::vector<Row> Players(std::vector<std::string> args) {
    const RunResult r = Simulate(std::move(args));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return Rows(r.out);
  }
  ScratchDir scratch;
};

}  // namespace

TEST_F(SimulateCommand, TheSameRowsWhateverTheNumberOfJobsAndEachRowReplaysAlone) {
  const RunResult one = Simulate({"--players", "3", "--minutes", "1", "--jobs", "1", "--seed", "40", "--timeline",
                                  scratch.File("one.csv")});
  const RunResult three = Simulate({"--players", "3", "--minutes", "1", "--jobs", "3", "--seed", "40", "--timeline",
                                    scratch.File("three.csv")});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  ASSERT_EQ(three.exitCode, 0) << three.err;
  EXPECT_EQ(one.err, "");
  // Compared as text, so the order of the rows may not depend on which job finishes first.
  EXPECT_EQ(one.out, three.out);
  EXPECT_EQ(ReadBytes(scratch.File("one.csv")), ReadBytes(scratch.File("three.csv")));

  const std::vector<Row> rows = Rows(one.out);
  ASSERT_EQ(rows.size(), 3u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].at("player"), std::to_string(i));
    // Player i plays from the base seed plus i: 40, 41 and 42 here. That is what lets one row be
    // replayed alone.
    EXPECT_EQ(rows[i].at("seed"), std::to_string(40 + i));
    EXPECT_EQ(rows[i].at("minutes"), "1");
    EXPECT_GE(Number(rows[i], "level"), 2) << "the bot fights and levels up";
    EXPECT_GT(Number(rows[i], "upgrades"), 0) << "the bot buys through the upgrade table";
  }
  // Player 2 alone, from its own seed, plays exactly the same game.
  std::vector<Row> alone = Players({"--players", "1", "--minutes", "1", "--seed", "42"});
  ASSERT_EQ(alone.size(), 1u);
  // A run of one player numbers it 0. With that cell set to 2, the whole rows can be compared,
  // seed 42 included.
  alone[0]["player"] = "2";
  EXPECT_EQ(alone[0], rows[2]);

  // A row per player and minute, the last one the player's final state.
  const std::vector<Row> timeline = Rows(ReadBytes(scratch.File("one.csv")));
  // Three players times one minute make three rows, so row 1 is both the first and the last minute
  // of player 1.
  ASSERT_EQ(timeline.size(), 3u);
  for (const char* column : {"level", "money", "income", "bank", "upgrades", "interstitials", "rewarded"})
    EXPECT_EQ(timeline[1].at(column), rows[1].at(column)) << column;
  EXPECT_EQ(timeline[1].at("minute"), "1");
}

TEST_F(SimulateCommand, JsonHoldsTheSameNumbers) {
  // Neither run names a seed or a strategy, so both take the defaults and must play the same game.
  const RunResult csv = Simulate({"--players", "1", "--minutes", "0.5"});
  const RunResult json = Simulate({"--players", "1", "--minutes", "0.5", "--format", "json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const auto parsed = json::Parse(json.out);
  ASSERT_TRUE(parsed && parsed->IsArray()) << json.out;
  ASSERT_EQ(parsed->Items().size(), 1u);
  const json::Value& p = parsed->Items()[0];
  const Row row = Rows(csv.out).at(0);
  EXPECT_EQ(p.Find("strategy")->AsString(), "cheapest");
  // level5_minute is in this list, so the half minute has to be long enough to reach level 5;
  // otherwise its cell would be empty and Number would throw.
  for (const char* column : {"level", "money", "income", "bank", "upgrades", "level5_minute"})
    EXPECT_DOUBLE_EQ(p.Find(column)->AsNumber(), Number(row, column)) << column;
  // A level not reached is null in JSON and an empty cell in CSV, never a 0 that could be read as
  // a time.
  EXPECT_TRUE(p.Find("level50_minute")->IsNull());
  EXPECT_EQ(row.at("level50_minute"), "");
}

TEST_F(SimulateCommand, CohortsDifferInTheDirectionOfTheBalanceScale) {
  std::vector<std::vector<Row>> cohorts;
  for (const char* cohort : {"0", "1", "2"})
    cohorts.push_back(Players({"--players", "2", "--minutes", "2", "--cohort", cohort, "--jobs", "2"}));
  for (std::size_t i = 0; i < 2; ++i) {
    // The same index in each cohort is the same player with the same seed, so the cohort is all
    // that differs between the compared rows.
    const Row &control = cohorts[0][i], &half = cohorts[1][i], &twice = cohorts[2][i];
    EXPECT_EQ(control.at("seed"), half.at("seed"));
    // Worth and income scale by 0.5 and 2, and income carries the scale twice.
    EXPECT_LT(Number(half, "income"), Number(control, "income"));
    EXPECT_LT(Number(control, "income"), Number(twice, "income"));
    EXPECT_LT(Number(half, "upgrades"), Number(twice, "upgrades"));
    // Here less is better, so the order turns round: the richest cohort comes first. Times may
    // tie, so equality is allowed, unlike in the income checks above.
    EXPECT_LE(Number(twice, "level5_minute"), Number(control, "level5_minute"));
    EXPECT_LE(Number(control, "level5_minute"), Number(half, "level5_minute"));
    // Cohort 1 is also the short gift cooldown: more gifts in the same time.
    EXPECT_GT(Number(half, "rewarded"), Number(control, "rewarded"));
  }
}

TEST_F(SimulateCommand, AHoarderNeverBuysAndKeepsItsMoney) {
  const Row hoarder = Players({"--players", "1", "--minutes", "1", "--strategy", "hoarder"}).at(0);
  const Row cheapest = Players({"--players", "1", "--minutes", "1", "--strategy", "cheapest"}).at(0);
  EXPECT_EQ(hoarder.at("strategy"), "hoarder");
  for (const char* column : {"upgrades", "items", "perks"}) EXPECT_EQ(hoarder.at(column), "0") << column;
  // Both runs share the default seed, so the gap comes from the strategy: buying costs the
  // cheapest player money and, in the last check, brings it further in levels.
  EXPECT_GT(Number(hoarder, "money"), Number(cheapest, "money"));
  EXPECT_GT(Number(cheapest, "upgrades"), 0);
  EXPECT_GT(Number(cheapest, "level"), Number(hoarder, "level"));
}

TEST_F(SimulateCommand, NeverTouchesThePlayersOwnSave) {
  // The player's save, where the game keeps it for this home folder.
  const RunResult played = RunOverheat(scratch, {"play", "--headless", "--seconds", "1"});
  ASSERT_EQ(played.exitCode, 0) << played.err;
  const std::filesystem::path data = scratch.path() / "xdg" / "overheat";
  // Makes sure there is a save to protect; with none in this folder, an unchanged listing would
  // prove nothing.
  ASSERT_TRUE(std::filesystem::exists(data / "prefs.sqlite"));
  // Maps each file's path to its full content, so a file added, removed or altered makes two
  // listings differ, while a mere change of its time does not.
  auto listing = [&data] {
    std::map<std::string, std::string> files;
    for (const auto& f : std::filesystem::recursive_directory_iterator(data))
      if (f.is_regular_file()) files[f.path().string()] = ReadBytes(f.path());
    return files;
  };
  const auto before = listing();
  // Made before the run and handed over as TMPDIR, so anything left behind shows up here, apart
  // from other programs' temporary files.
  std::filesystem::create_directories(scratch.path() / "tmp");

  const RunResult r = Simulate({"--players", "2", "--minutes", "0.5", "--out", scratch.File("players.csv")},
                               {"TMPDIR=" + scratch.File("tmp")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(Rows(ReadBytes(scratch.File("players.csv"))).size(), 2u);
  EXPECT_EQ(listing(), before);
  // Its scratch folder is gone too.
  EXPECT_TRUE(std::filesystem::is_empty(scratch.path() / "tmp"));
}

TEST_F(SimulateCommand, BadInputExitsTwoWithOneLineNamingIt) {
  // Each row has one thing wrong and is otherwise complete, so the message can only be about that;
  // the last one leaves out --players. "1e3" and "0x10" are there because common C number parsing
  // can accept such forms, and the options must not.
  const struct {
    std::vector<std::string> args;
    const char* named;
  } cases[] = {
      {{"--players", "0", "--minutes", "1"}, "--players"},
      {{"--players", "many", "--minutes", "1"}, "many"},
      {{"--players", "2", "--minutes", "0"}, "--minutes"},
      {{"--players", "2", "--minutes", "1e3"}, "1e3"},
      {{"--players", "2", "--minutes", "1", "--cohort", "3"}, "--cohort"},
      {{"--players", "2", "--minutes", "1", "--strategy", "greedy"}, "greedy"},
      {{"--players", "2", "--minutes", "1", "--taps-per-second", "fast"}, "--taps-per-second"},
      {{"--players", "2", "--minutes", "1", "--seed", "0x10"}, "--seed"},
      {{"--players", "2", "--minutes", "1", "--jobs", "0"}, "--jobs"},
      {{"--players", "2", "--minutes", "1", "--format", "xml"}, "xml"},
      {{"--players", "2", "--minutes", "1", "--out", "/nonexistent-folder/x.csv"}, "/nonexistent-folder/x.csv"},
      {{"--minutes", "1"}, "--players"},
  };
  for (const auto& c : cases) {
    const RunResult r = Simulate(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.named;
    EXPECT_TRUE(IsOneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    // Nothing on standard output, so a caller reading the rows from a pipe never gets part of a
    // table from a refused run.
    EXPECT_EQ(r.out, "") << c.named;
  }
}
