// `overheat save` run as its own process: a save exported from one folder and imported
// into another is the same save; a damaged code changes nothing; an import or a restore
// backs up the save it replaces; and the backups list their time, level and money.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/RunOverheat.h"
#include "support/ScratchDir.h"

namespace {

// Runs the program as separate processes against save folders inside one scratch folder, and
// judges it by exit code, output and stored keys. Save and Prefs put their command and folder in
// front of the arguments and go through Overheat; Play creates or advances a save at a given time,
// and List turns a folder's keys into text that can be compared. The usual path is to play in
// home, export a code, import it into other and compare the two listings. The processes share
// state only through the disk, so the order of the calls decides what each one finds.
class SaveCommand : public testing::Test {
 protected:
  RunResult Overheat(std::vector<std::string> args) { return RunOverheat(scratch, args); }
  RunResult Save(const std::string& dir, std::vector<std::string> args) {
    // The folder goes in front of the action, so Save(dir, {"export"}) runs `save --data-dir dir
    // export`.
    args.insert(args.begin(), {"save", "--data-dir", dir});
    return Overheat(args);
  }
  RunResult Prefs(const std::string& dir, std::vector<std::string> args) {
    args.insert(args.begin(), {"prefs", "--data-dir", dir});
    return Overheat(args);
  }
  // Returns void because ASSERT_EQ needs it. A failed run is recorded as a failure, but the
  // assertion leaves only this helper, not the test that called it.
  void Play(const std::string& dir, const std::string& now, const std::string& seconds = "60") {
    const RunResult r = Overheat({"play", "--headless", "--data-dir", dir, "--seconds", seconds, "--now", now});
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }
  // Gives standard output alone; the exit code and any error text are dropped.
  std::string List(const std::string& dir) { return Prefs(dir, {"list"}).out; }

  // Must stay declared before the two paths: members are initialized in declaration order, and
  // both initializers call scratch.File.
  ScratchDir scratch;
  std::string home = scratch.File("home-data");
  std::string other = scratch.File("other-data");
};

TEST_F(SaveCommand, AnExportedSaveImportedElsewhereIsTheSameSave) {
  Play(home, "2026-12-23T12:00:00");
  // A key outside ASCII has to survive the round trip through the one-line code as well.
  ASSERT_EQ(Prefs(home, {"set", "Урон", "3", "--int"}).exitCode, 0);
  const RunResult code = Save(home, {"export"});
  ASSERT_EQ(code.exitCode, 0) << code.err;
  ASSERT_TRUE(IsOneLine(code.out)) << code.out;

  WriteBytes(scratch.File("code.txt"), code.out);
  const RunResult imported = Save(other, {"import", scratch.File("code.txt")});
  EXPECT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_NE(imported.out.find("level "), std::string::npos) << imported.out;
  // Comparing whole listings catches a key that was lost, added or changed, not just the ones this
  // test set.
  EXPECT_EQ(List(other), List(home));

  // --out writes the line to a file (only its export time differs), and standard input takes it back.
  const RunResult toFile = Save(home, {"export", "--out", scratch.File("out.txt")});
  ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  EXPECT_TRUE(IsOneLine(ReadBytes(scratch.File("out.txt"))));
  const std::string third = scratch.File("third-data");
  // A lone "-" as the file name makes import read the code from standard input.
  const RunResult piped = RunOverheatWithInput(scratch, {"save", "--data-dir", third, "import", "-"},
                                               ReadBytes(scratch.File("out.txt")));
  EXPECT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(List(third), List(home));
}

TEST_F(SaveCommand, ADamagedTruncatedOrForeignCodeIsRefusedAndChangesNothing) {
  Play(home, "2026-12-23T12:00:00");
  // The target gets a save of its own, from another day and a shorter run, so a partly applied
  // import would show in its listing.
  Play(other, "2026-12-24T12:00:00", "5");
  const std::string code = Save(home, {"export"}).out;
  const std::string before = List(other);
  // Playing may already have made backups, so the list is compared with this earlier copy rather
  // than with an empty one.
  const auto backupsBefore = Save(other, {"backups"}).out;
  std::string flipped = code;
  // Picks a replacement that differs whatever stood there: 'x' becomes 'y', anything else becomes
  // 'x'. The code must be longer than 200 characters for this index to be valid.
  flipped[200] = flipped[200] == 'x' ? 'y' : 'x';
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"truncated", code.substr(0, code.size() / 3)},
      {"one character changed", flipped},
      {"not a code", "Money=1000000\n"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(scratch.File("bad.txt"), c.text);
    const RunResult r = Save(other, {"import", scratch.File("bad.txt")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(IsOneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find("nothing was changed"), std::string::npos) << r.err;
    EXPECT_EQ(List(other), before);
  }
  EXPECT_EQ(Save(other, {"backups"}).out, backupsBefore) << "a refused import makes no backup";
  EXPECT_EQ(Save(other, {"import", scratch.File("missing.txt")}).exitCode, 2);
}

TEST_F(SaveCommand, ACodeWhoseValuesNoGameWroteIsRefused) {
  Play(home, "2026-12-23T12:00:00", "5");
  // The first three fields are handed to `prefs set`; reason is a fragment that the import's error
  // must contain, so it can stop short of the full message.
  const struct {
    const char* key;
    const char* value;
    const char* type;
    const char* reason;
  } cases[] = {
      {"Money", "-5", "--float", "key \"Money\" holds -5, which play cannot reach; read as 0"},
      {"Money", "inf", "--float", "key \"Money\" holds Infinity, which play cannot reach; read as 3.4028235e+38"},
      {"Lvl", "-1", "--int", "key \"Lvl\" holds -1, which play cannot reach; read as 0"},
      {"Lvl", "2147483647", "--int", "key \"Lvl\" holds 2147483647, which play cannot reach; read as 172"},
      {"Урон", "2147483647", "--int", "key \"Урон\" holds 2147483647, which play cannot reach"},
      {"Lvl", "seven", "--string", "key \"Lvl\" holds a string, not a int; read as missing"},
      {"LastUpdate", "yesterday", "--string", "key \"LastUpdate\" holds \"yesterday\", which is not a number"},
      {"bShowTutorialUpgrade", "-1", "--int", "key \"bShowTutorialUpgrade\" holds -1, which play cannot reach"},
      {"SaveFormat", "9", "--int", "newer version of the game"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Each case has a folder of its own, such as odd-Money-5 and odd-Moneyinf, so a bad value from
    // one case cannot cause the refusal in the next.
    const std::string dir = scratch.File(std::string("odd-") + c.key + c.value);
    Play(dir, "2026-12-23T12:00:00", "1");
    // The value is set after the play and exported with no play in between, so the code carries it
    // exactly as written here.
    ASSERT_EQ(Prefs(dir, {"set", c.key, c.value, c.type}).exitCode, 0);
    WriteBytes(scratch.File("odd.txt"), Save(dir, {"export"}).out);
    const RunResult r = Save(home, {"import", scratch.File("odd.txt")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
  }
}

TEST_F(SaveCommand, ImportAndRestoreBackUpTheSaveTheyReplaceAndRestoreBringsABackupBack) {
  // Level 5 is stored before the first play, which gives that play's start something to back up.
  ASSERT_EQ(Prefs(home, {"set", "Lvl", "5", "--int"}).exitCode, 0);
  Play(home, "2026-12-23T12:00:00", "1");
  ASSERT_EQ(Prefs(home, {"set", "Lvl", "8", "--int"}).exitCode, 0);
  ASSERT_EQ(Prefs(home, {"set", "Money", "250", "--float"}).exitCode, 0);
  Play(home, "2026-12-23T13:00:00", "1");
  const RunResult listed = Save(home, {"backups"});
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  // Newest first. Each start backup holds the save as it was before that play: 5 and 0 at 12:00,
  // then the 8 and 250 set just before 13:00. The name is the play's --now time, and the last
  // column says what caused the backup.
  EXPECT_EQ(listed.out,
            "20261223-130000\t2026-12-23 13:00:00\t8\t250\tstart\n"
            "20261223-120000\t2026-12-23 12:00:00\t5\t0\tstart\n");

  const RunResult restored = Save(home, {"restore", "20261223-120000"});
  EXPECT_EQ(restored.exitCode, 0) << restored.err;
  EXPECT_EQ(Prefs(home, {"get", "Lvl"}).out, "5\n");
  const RunResult after = Save(home, {"backups"});
  EXPECT_NE(after.out.find("\t8\t"), std::string::npos) << "the replaced save is a backup too: " << after.out;
  EXPECT_NE(after.out.find("\trestore\n"), std::string::npos) << after.out;

  // A well-formed name that matches no backup exits 1, unlike a refused import, which exits 2.
  const RunResult unknown = Save(home, {"restore", "20200101-000000"});
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_TRUE(IsOneLine(unknown.err)) << unknown.err;
}

TEST_F(SaveCommand, ImportAndRestoreRefuseWhileAGameRunsAndExportStillWorks) {
  Play(home, "2026-12-23T12:00:00", "5");
  const std::string code = Save(home, {"export"}).out;
  WriteBytes(scratch.File("code.txt"), code);
  // Started without waiting, with a length meant to outlast the four commands below; the test ends
  // it by a signal.
  OverheatProcess game = StartOverheat(
      scratch, {"play", "--headless", "--data-dir", home, "--seconds", "1000000", "--now", "2026-12-23T13:00:00"}, {},
      "game");
  // The comma closes the number, so pid 123 is not found in a lock that names pid 1234.
  const std::string mark = "overheat play, pid " + std::to_string(game.pid) + ",";
  // Waits until the lock names this very process, since the earlier play used the same folder. It
  // tries 500 times, 20 ms apart, so it gives up after about 10 seconds and lets the checks below
  // fail instead of hanging.
  for (int i = 0; i < 500 && ReadBytes(home + "/lock").find(mark) == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // All four results are gathered before anything is checked, so the game is still running for
  // each command and is stopped whatever the checks find.
  const RunResult import = Save(home, {"import", scratch.File("code.txt")});
  const RunResult restore = Save(home, {"restore", "20261223-130000"});
  const RunResult exported = Save(home, {"export"});
  const RunResult backups = Save(home, {"backups"});
  // SIGKILL cannot be caught, so the game ends at once; FinishOverheat then collects the process,
  // and its result is ignored because the exit was forced.
  kill(game.pid, SIGKILL);
  FinishOverheat(game);
  EXPECT_EQ(import.exitCode, 2);
  EXPECT_NE(import.err.find("in use"), std::string::npos) << import.err;
  EXPECT_EQ(restore.exitCode, 2);
  EXPECT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_EQ(backups.exitCode, 0) << backups.err;
}

// Nothing has been played in home, so there is no save. Standard output must stay empty, or a
// script could store the message as if it were a code.
TEST_F(SaveCommand, NothingToExportIsSaid) {
  const RunResult r = Save(home, {"export"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(IsOneLine(r.err)) << r.err;
  EXPECT_EQ(r.out, "");
}

}  // namespace

// An import reads its file or its input only up to its limit and takes only a regular
// file: a folder, a pipe, a device or an endless input is refused at once in one line,
// and nothing changes.
TEST_F(SaveCommand, AnImportTakesOnlyARegularFileOrInputWithinItsLimit) {
  Play(home, "2026-12-23T12:00:00", "1");
  const std::string before = List(home);
  std::filesystem::create_directory(scratch.File("folder"));
  // Opening a pipe for reading normally blocks until a writer appears, and none ever does here, so
  // import has to notice the file's kind without waiting on it.
  ASSERT_EQ(::mkfifo(scratch.File("fifo").c_str(), 0666), 0);
  // 2 << 20 is 2097152 bytes, twice the 1024 KiB limit.
  WriteBytes(scratch.File("large.txt"), std::string(2 << 20, 'A'));
  // Creating a device node usually needs privileges. Where it fails, the two device cases are left
  // out and the rest still run.
  const bool devices = ::mknod(scratch.File("zero").c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
  // file is the argument given to import, stdinFile is what the process gets as standard input,
  // and said is a fragment its error must contain.
  struct Case {
    std::string file, stdinFile, said;
  };
  std::vector<Case> cases = {
      {scratch.File("folder"), "/dev/null", "it is a folder"},
      {scratch.File("fifo"), "/dev/null", "it is not a regular file"},
      {scratch.File("large.txt"), "/dev/null", "is far too large to be a save code (more than 1024 KiB)"},
      {"-", scratch.File("large.txt"), "the input is far too large to be a save code"},
  };
  if (devices) {
    cases.push_back({scratch.File("zero"), "/dev/null", "it is not a regular file"});
    // This input has no end, so import must stop at its limit; reading to the end before measuring
    // would never finish.
    cases.push_back({"-", scratch.File("zero"), "the input is far too large to be a save code"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " < " + c.stdinFile);
    // Started directly rather than through Save, because standard input has to be a named file
    // here; an endless one could not be passed as a string.
    OverheatProcess p = StartOverheat(scratch, {"save", "--data-dir", home, "import", c.file}, {}, "import", c.stdinFile);
    const RunResult r = FinishOverheat(p);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(IsOneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing was changed"), std::string::npos) << r.err;
  }
  EXPECT_EQ(List(home), before);
}

// A code exported from a save the game has played is always taken, however extreme the
// save it began from; the extreme save's own code is refused naming the key.
TEST_F(SaveCommand, ACodeOfAPlayedSaveIsAlwaysTakenThoughTheExtremeItBeganFromIsNot) {
  Play(home, "2026-12-23T12:00:00", "1");
  for (const auto& [key, value, type] : std::vector<std::array<const char*, 3>>{
           {"Lvl", "2147483647", "--int"},
           {"Урон", "2147483647", "--int"},
           {"Money", "inf", "--float"},
           {"BankMoney", "nan", "--float"},
           {"bShowTutorialUpgrade", "-1", "--int"},
           {"CurrentTemperature", "70", "--float"},
           {"Inv.FastCold", "-5", "--int"}})
    ASSERT_EQ(Prefs(home, {"set", key, value, type}).exitCode, 0);
  WriteBytes(scratch.File("extreme.txt"), Save(home, {"export"}).out);
  const RunResult refused = Save(other, {"import", scratch.File("extreme.txt")});
  EXPECT_EQ(refused.exitCode, 2);
  // Several keys are out of range at once, so the check asks only that some key is named, not
  // which one.
  EXPECT_NE(refused.err.find("key \""), std::string::npos) << refused.err;

  // One more second of play loads the extreme values and saves the game again; the code exported
  // from that save is the one import must accept.
  Play(home, "2026-12-23T12:00:30", "1");
  WriteBytes(scratch.File("played.txt"), Save(home, {"export"}).out);
  const RunResult taken = Save(other, {"import", scratch.File("played.txt")});
  EXPECT_EQ(taken.exitCode, 0) << taken.err;
  // The refused import came first, so matching listings also show that other holds just what the
  // played code brought.
  EXPECT_EQ(List(other), List(home));
}
