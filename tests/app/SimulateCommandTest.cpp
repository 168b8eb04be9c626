// `overheat simulate` run as a process: the same rows whatever the number of jobs, a row
// replayed alone from its seed, cohorts apart in the direction the balance scale points,
// a hoarder that keeps its money, where players waited longest, progress on stderr only,
// the player's own save untouched, and bad input exiting 2.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "support/RunOverheat.h"

namespace {

using Row = std::map<std::string, std::string>;

// Parses CSV text into one map for each data line, keyed by the header's column names, so tests
// look cells up by name and not by position. Quotes get no special handling: a comma inside a cell
// would split it and trip the cell count check below. Empty text gives no rows.
std::vector<Row> Rows(const std::string& csv) {
  std::istringstream in(csv);
  std::string line;
  std::vector<std::string> header;
  std::vector<Row> rows;
  auto split = [](const std::string& l) {
    std::vector<std::string> cells;
    std::stringstream s(l);
    for (std::string cell; std::getline(s, cell, ',');) cells.push_back(cell);
    // std::getline yields nothing after a final comma, so an empty last cell has to be added by
    // hand: "a,b," would otherwise split into two cells and not three.
    if (!l.empty() && l.back() == ',') cells.push_back("");
    return cells;
  };
  if (std::getline(in, line)) header = split(line);
  while (std::getline(in, line)) {
    const std::vector<std::string> cells = split(line);
    EXPECT_EQ(cells.size(), header.size()) << line;
    Row row;
    // The count check above does not stop the test, so a line of the wrong length still gets here;
    // stopping at the shorter of the two keeps both indexes in range.
    for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
    rows.push_back(row);
  }
  return rows;
}

// Reads a cell as a number. A missing column fails the test and counts as 0, but an empty cell
// makes std::stod throw, so call this only for columns that must hold a value in that row.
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
  // For runs that must succeed without a word on stderr. Both checks let the test go on, so after
  // a failed run the caller may get no rows: check the size, or use at(0), which throws, before
  // indexing.
  std::vector<Row> Players(std::vector<std::string> args) {
    const RunResult r = Simulate(std::move(args));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return Rows(r.out);
  }
  // gtest builds a new fixture for each test, so the runs within one test share this folder and
  // can read each other's files.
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
  EXPECT_EQ(one.out, three.out);
  EXPECT_EQ(ReadBytes(scratch.File("one.csv")), ReadBytes(scratch.File("three.csv")));

  const std::vector<Row> rows = Rows(one.out);
  ASSERT_EQ(rows.size(), 3u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].at("player"), std::to_string(i));
    // Each player's seed is the run's seed plus its index: 40, 41 and 42 here. The replay below
    // relies on this when it asks for seed 42 to get player 2.
    EXPECT_EQ(rows[i].at("seed"), std::to_string(40 + i));
    EXPECT_EQ(rows[i].at("minutes"), "1");
    EXPECT_GE(Number(rows[i], "level"), 2) << "the bot fights and levels up";
    EXPECT_GT(Number(rows[i], "upgrades"), 0) << "the bot buys through the upgrade table";
  }
  // Player 2 alone, from its own seed, plays exactly the same game.
  std::vector<Row> alone = Players({"--players", "1", "--minutes", "1", "--seed", "42"});
  ASSERT_EQ(alone.size(), 1u);
  // A player on its own is numbered 0, so the index is set to 2 before the comparison; every other
  // column must match as it stands.
  alone[0]["player"] = "2";
  EXPECT_EQ(alone[0], rows[2]);

  // A row per player and minute, the last one the player's final state.
  const std::vector<Row> timeline = Rows(ReadBytes(scratch.File("one.csv")));
  // Three players for one minute each make three rows, so timeline[1] is player 1's only row and
  // also its last. With more minutes the index would no longer equal the player's number.
  ASSERT_EQ(timeline.size(), 3u);
  for (const char* column : {"level", "money", "income", "bank", "upgrades", "interstitials", "rewarded"})
    EXPECT_EQ(timeline[1].at(column), rows[1].at(column)) << column;
  EXPECT_EQ(timeline[1].at("minute"), "1");
}

// Where a player waited longest agrees with the minute it reached each level: the stay
// between two levels, or from the last level to the end of play.
TEST_F(SimulateCommand, TheLongestWaitIsTheLongestStayBetweenLevels) {
  const std::vector<Row> rows = Players({"--players", "2", "--minutes", "3", "--seed", "7", "--jobs", "2"});
  const Row hoarder = Players({"--players", "1", "--minutes", "1", "--strategy", "hoarder"}).at(0);
  ASSERT_EQ(rows.size(), 2u);
  for (const Row& row : rows) {
    std::vector<double> reached;
    std::istringstream in(row.at("level_minutes"));
    // The cell holds the minutes separated by spaces; reached[0] belongs to level 1, so level n is
    // found at index n - 1.
    for (double m; in >> m;) reached.push_back(m);
    ASSERT_EQ(reached.size(), static_cast<std::size_t>(Number(row, "level"))) << "one minute per level reached";
    // A player that ended below level 5 has no reached[4] to compare with, so the column is read
    // only when there are five entries.
    if (reached.size() >= 5) {
      EXPECT_DOUBLE_EQ(Number(row, "level5_minute"), reached[4]);
    }
    std::vector<double> stays;
    // stays[l] is the time spent on level l + 1, the last one closed by the end of play. Levels
    // reached at 0, 0.5 and 2 in a 3 minute game give stays of 0.5, 1.5 and 1, so the longest wait
    // is 1.5 minutes, on level 2.
    for (std::size_t l = 0; l < reached.size(); ++l)
      stays.push_back((l + 1 < reached.size() ? reached[l + 1] : Number(row, "minutes")) - reached[l]);
    const double longest = *std::max_element(stays.begin(), stays.end());
    const int level = static_cast<int>(Number(row, "longest_wait_level"));
    // The two bounds are fatal checks because the level is used as an index into stays just below.
    ASSERT_GE(level, 1);
    ASSERT_LE(level, static_cast<int>(stays.size()));
    // To the hundredth of a minute the tables keep.
    EXPECT_NEAR(stays[static_cast<std::size_t>(level) - 1], longest, 0.02) << row.at("level_minutes");
    EXPECT_NEAR(Number(row, "longest_wait_minutes"), longest, 0.02) << row.at("level_minutes");
    // The cheapest strategy always wants the cheapest stat it may upgrade, at its price.
    EXPECT_NE(row.at("longest_wait_for"), "");
    EXPECT_GT(Number(row, "longest_wait_price"), 0);
  }
  EXPECT_EQ(hoarder.at("longest_wait_for"), "") << "a hoarder saves for nothing";
  EXPECT_EQ(hoarder.at("longest_wait_price"), "");
}

TEST_F(SimulateCommand, JsonHoldsTheSameNumbers) {
  const RunResult csv = Simulate({"--players", "1", "--minutes", "0.5"});
  const RunResult json = Simulate({"--players", "1", "--minutes", "0.5", "--format", "json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const auto parsed = json::Parse(json.out);
  ASSERT_TRUE(parsed && parsed->IsArray()) << json.out;
  ASSERT_EQ(parsed->Items().size(), 1u);
  const json::Value& p = parsed->Items()[0];
  const Row row = Rows(csv.out).at(0);
  EXPECT_EQ(p.Find("strategy")->AsString(), "cheapest");
  // level5_minute is in this list, so the run has to reach level 5 within its half minute; an
  // empty CSV cell would make Number throw.
  for (const char* column : {"level", "money", "income", "bank", "upgrades", "level5_minute"})
    EXPECT_DOUBLE_EQ(p.Find(column)->AsNumber(), Number(row, column)) << column;
  // A level never reached is null in JSON and an empty cell in CSV. The cell is compared as text
  // because Number cannot read an empty one.
  EXPECT_TRUE(p.Find("level50_minute")->IsNull());
  EXPECT_EQ(row.at("level50_minute"), "");
}

TEST_F(SimulateCommand, CohortsDifferInTheDirectionOfTheBalanceScale) {
  std::vector<std::vector<Row>> cohorts;
  for (const char* cohort : {"0", "1", "2"})
    cohorts.push_back(Players({"--players", "2", "--minutes", "2", "--cohort", cohort, "--jobs", "2"}));
  for (std::size_t i = 0; i < 2; ++i) {
    // The three runs differ only in the cohort and take the same default seed, so index i is the
    // same player under three balance scales and the rows can be compared one to one.
    const Row &control = cohorts[0][i], &half = cohorts[1][i], &twice = cohorts[2][i];
    EXPECT_EQ(control.at("seed"), half.at("seed"));
    // Worth and income scale by 0.5 and 2, and income carries the scale twice.
    EXPECT_LT(Number(half, "income"), Number(control, "income"));
    EXPECT_LT(Number(control, "income"), Number(twice, "income"));
    EXPECT_LT(Number(half, "upgrades"), Number(twice, "upgrades"));
    // A smaller minute means the level came sooner, so the order runs opposite to income. Equal
    // times are allowed here, unlike in the income checks.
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
  // Both bots play from the same default seed for the same time. The hoarder must end with more
  // money although it stays on a lower level, since the other bot has spent its own on upgrades.
  EXPECT_GT(Number(hoarder, "money"), Number(cheapest, "money"));
  EXPECT_GT(Number(cheapest, "upgrades"), 0);
  EXPECT_GT(Number(cheapest, "level"), Number(hoarder, "level"));
}

TEST_F(SimulateCommand, NeverTouchesThePlayersOwnSave) {
  // The player's save, where the game keeps it for this home folder.
  const RunResult played = RunOverheat(scratch, {"play", "--headless", "--seconds", "1"});
  ASSERT_EQ(played.exitCode, 0) << played.err;
  // No --data-dir was given, so this is the folder the game chose from the environment RunOverheat
  // set up, which lies inside the scratch folder.
  const std::filesystem::path data = scratch.path() / "xdg" / "overheat";
  ASSERT_TRUE(std::filesystem::exists(data / "prefs.sqlite"));
  // Maps each file's path to its whole content, so comparing two listings shows a file added,
  // removed or changed by even one byte.
  auto listing = [&data] {
    std::map<std::string, std::string> files;
    for (const auto& f : std::filesystem::recursive_directory_iterator(data))
      if (f.is_regular_file()) files[f.path().string()] = ReadBytes(f.path());
    return files;
  };
  const auto before = listing();
  // The folder is made before the run and handed over as TMPDIR, so whatever simulate leaves
  // behind shows up here, where nothing else writes.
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
  const struct {
    std::vector<std::string> args;
    // Text the error line must contain: the option's name in some cases, the rejected value itself
    // in others.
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
      {{"--players", "2", "--minutes", "1", "--shard", "2/2"}, "--shard"},
      {{"--players", "2", "--minutes", "1", "--shard", "0/0"}, "--shard"},
      {{"--players", "2", "--minutes", "1", "--shard", "1"}, "--shard"},
      {{"--players", "2", "--minutes", "1", "--shard", "0/3"}, "--shard"},
      {{"--players", "2", "--minutes", "0.5", "--shard", "0/2", "--timeline", "t.csv"}, "--timeline"},
      {{"--players", "2", "--minutes", "1", "--progress", "--quiet"}, "--quiet"},
  };
  for (const auto& c : cases) {
    const RunResult r = Simulate(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.named;
    EXPECT_TRUE(IsOneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    // Nothing may reach stdout on bad input, so whoever reads the tables from a pipe never gets
    // part of one.
    EXPECT_EQ(r.out, "") << c.named;
  }
}

TEST_F(SimulateCommand, ProgressGoesToStderrOnlyAndLeavesTheTablesAlone) {
  const std::vector<std::string> run = {"--players", "4", "--minutes", "0.25", "--jobs", "2"};
  std::map<std::string, RunResult> runs;
  for (const char* flag : {"", "--progress", "--quiet"}) {
    std::vector<std::string> args = run;
    // The empty string stands for a run with neither flag. It must not be passed on, as it would
    // reach the program as an empty argument; it still serves as the key in runs and gives the
    // file name t.csv.
    if (*flag) args.push_back(flag);
    args.insert(args.end(), {"--timeline", scratch.File(std::string("t") + flag + ".csv")});
    runs[flag] = Simulate(args);
    ASSERT_EQ(runs[flag].exitCode, 0) << runs[flag].err;
  }
  for (const char* flag : {"--progress", "--quiet"}) {
    EXPECT_EQ(runs[flag].out, runs[""].out) << flag;
    EXPECT_EQ(ReadBytes(scratch.File(std::string("t") + flag + ".csv")), ReadBytes(scratch.File("t.csv"))) << flag;
  }
  // Not a terminal: nothing unless asked, then a line at each tenth the players pass.
  EXPECT_EQ(runs[""].err, "");
  EXPECT_EQ(runs["--quiet"].err, "");
  std::istringstream err(runs["--progress"].err);
  std::vector<std::string> lines;
  for (std::string line; std::getline(err, line);) lines.push_back(line);
  // With four players each finish moves the share by 25 %, which passes two or three tenths at
  // once but prints one line: 25, 50, 75 and 100 %.
  ASSERT_EQ(lines.size(), 4u) << runs["--progress"].err;
  for (const std::string& line : lines) EXPECT_EQ(line.rfind("overheat simulate: ", 0), 0u) << line;
  EXPECT_NE(lines[0].find("1 of 4 players (25 %)"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("elapsed, about "), std::string::npos) << lines[0];
  EXPECT_NE(lines[3].find("4 of 4 players (100 %)"), std::string::npos) << lines[3];
  // The last line has no time remaining to estimate, so the word is absent.
  EXPECT_EQ(lines[3].find("left"), std::string::npos) << lines[3];
}

// On a terminal the line rewrites itself in place and ends on a line of its own.
TEST_F(SimulateCommand, ATerminalGetsOneSelfUpdatingLine) {
  // A pseudo-terminal stands in for the player's screen: the child writes to its terminal end and
  // the test reads from this one. O_NOCTTY keeps it from becoming the test's controlling terminal.
  // grantpt and unlockpt must both come before the other end is opened.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string terminal = ptsname(master);

  std::vector<std::string> argv = {OVERHEAT_BINARY, "simulate", "--players", "3", "--minutes", "0.25", "--jobs", "1",
                                   "--out", scratch.File("players.csv")};
  std::vector<std::string> vars = OverheatEnvironment(scratch, {});
  // posix_spawn takes arrays of char* closed by a null pointer. They point into the strings of
  // argv and vars, so neither vector may change until the spawn is done.
  std::vector<char*> argvPtrs, envPtrs;
  for (std::string& a : argv) argvPtrs.push_back(a.data());
  argvPtrs.push_back(nullptr);
  for (std::string& v : vars) envPtrs.push_back(v.data());
  envPtrs.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only stderr is put on the terminal, and it is opened in the child alone. The test holds no
  // copy of that end, so reading stops once the child is gone.
  posix_spawn_file_actions_addopen(&actions, 2, terminal.c_str(), O_WRONLY | O_NOCTTY, 0);
  pid_t pid = -1;
  // posix_spawn returns the error number itself, 0 for success, and does not set errno.
  ASSERT_EQ(posix_spawn(&pid, argvPtrs[0], &actions, nullptr, argvPtrs.data(), envPtrs.data()), 0);
  posix_spawn_file_actions_destroy(&actions);

  std::string screen;
  int status = 0;
  for (bool running = true; running;) {
    // waitpid gives 0 while the child runs. Once it has exited, the loop body still finishes this
    // pass, so output written just before the exit is drained too. Reading during the run also
    // keeps the child from blocking on a full terminal buffer.
    running = waitpid(pid, &status, WNOHANG) == 0;
    pollfd p{master, POLLIN, 0};
    while (poll(&p, 1, running ? 100 : 0) > 0) {
      char buffer[4096];
      const ssize_t n = read(master, buffer, sizeof buffer);
      // poll also wakes for a hangup, when there may be nothing to read; without this break the
      // inner loop would spin on it.
      if (n <= 0) break;
      screen.append(buffer, static_cast<std::size_t>(n));
    }
  }
  close(master);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << screen;
  EXPECT_EQ(Rows(ReadBytes(scratch.File("players.csv"))).size(), 3u);
  // Every state starts at the line's beginning and clears what a longer one left.
  EXPECT_EQ(screen.rfind("\roverheat simulate: 0 of 3 players (0 %), 0:00 elapsed\x1b[K", 0), 0u) << screen;
  // The line is redrawn at most five times a second, so a quick run may skip the states
  // between its first and its last; whatever it draws counts up, each state in its place.
  int done = 0;
  // Each carriage return begins a redraw, so stepping from one to the next visits the states in
  // the order they were drawn.
  for (std::size_t at = screen.find('\r'); at != std::string::npos; at = screen.find('\r', at + 1)) {
    if (screen.compare(at, 2, "\r\n") == 0) continue;  // the terminal's own line end
    int shown = -1;
    ASSERT_EQ(std::sscanf(screen.c_str() + at, "\roverheat simulate: %d of 3 players", &shown), 1)
        << screen.substr(at, 60);
    EXPECT_GE(shown, done) << screen;
    done = shown;
  }
  EXPECT_EQ(done, 3) << screen;
  // The output ends in CR LF, with that CR at size - 2. Searching back from size - 3 skips it and
  // finds the CR that began the last state: in "\rA\r\n", of size 4, the search starts at 1 and
  // finds 0.
  const std::size_t last = screen.rfind('\r', screen.size() - 3);
  ASSERT_NE(last, std::string::npos);
  const std::string end = screen.substr(last);
  EXPECT_EQ(end.rfind("\roverheat simulate: 3 of 3 players (100 %), "), 0u) << end;
  // The terminal turns the line end into CR LF: one line end, at the very end.
  EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), 1) << screen;
  // Together with the count of one above, this places the only line end at the very end of the
  // output.
  EXPECT_EQ(screen.back(), '\n');
}
