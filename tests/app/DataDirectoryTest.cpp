// One writer per data folder, tried with real processes: a game holds the folder while it
// runs, a second game and every command that would change the save are turned away with
// the running game named, reads still work, and a killed game leaves nothing stale.
#include "app/DataDirectory.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "platform/desktop/SqlitePrefs.h"
#include "support/RunOverheat.h"
#include "support/ScratchDir.h"

namespace {

// Fixture for tests with a live game in the background. The game runs as a separate process, so
// whatever a test starts must also be ended and collected here, or it would outlive the test.
class OneWriter : public testing::Test {
 protected:
  // GoogleTest runs this after a failed ASSERT too, so a test that stops early still ends its
  // game. The check for a positive pid matters: kill with 0 signals the caller's own process
  // group, and with -1 every process it may signal.
  void TearDown() override {
    if (game.pid > 0) {
      kill(game.pid, SIGKILL);
      FinishOverheat(game);
    }
  }

  // A headless game that runs far longer than any test, holding the folder.
  void StartGame() {
    // Puts a known level in the store before the folder is held; the refusal test later reads this
    // 4 back.
    ASSERT_EQ(RunOverheat(scratch, {"prefs", "--data-dir", dataDir, "set", "Lvl", "4", "--int"}).exitCode, 0);
    game = StartOverheat(scratch, {"play", "--headless", "--data-dir", dataDir, "--seconds", "1000000", "--now",
                                   "2026-12-23T12:00:00"},
                         {}, "game");
    // The closing comma makes the match exact: without it, pid 12 would also be found in a line
    // naming pid 123.
    const std::string mark = "overheat play, pid " + std::to_string(game.pid) + ",";
    // StartOverheat returns while the game is still starting, so its own pid in the lock file is
    // the sign that it holds the folder. Going on sooner would let the test's next command take
    // the folder first. The wait is at most 500 rounds of 20 ms, about 10 seconds.
    for (int i = 0; i < 500 && ReadBytes(dataDir + "/lock").find(mark) == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Reads the lock once more to tell success from a timeout; on a timeout the game's own error
    // output is the failure message.
    ASSERT_NE(ReadBytes(dataDir + "/lock").find(mark), std::string::npos) << ReadBytes(game.errFile);
  }

  RunResult Overheat(std::vector<std::string> args) { return RunOverheat(scratch, args); }

  // Must stay declared before dataDir, whose initializer calls scratch.File: members are
  // initialised in order of declaration.
  ScratchDir scratch;
  std::string dataDir = scratch.File("data");
  // Filled by StartGame; tests take the pid they expect in messages from here, and TearDown
  // decides by it whether there is a process to end.
  OverheatProcess game;
};

TEST_F(OneWriter, ASecondGameOnTheSameFolderExitsTwoNamingTheRunningOne) {
  StartGame();
  // One second of play is asked for, so that if the folder were wrongly granted this run would end
  // by itself and fail the checks instead of hanging.
  const RunResult second =
      Overheat({"play", "--headless", "--data-dir", dataDir, "--seconds", "1", "--now", "2026-12-23T12:00:00"});
  EXPECT_EQ(second.exitCode, 2);
  EXPECT_TRUE(IsOneLine(second.err)) << second.err;
  EXPECT_NE(second.err.find("in use by another game (overheat play, pid " + std::to_string(game.pid)),
            std::string::npos)
      << second.err;
  // Empty output shows the second game was turned away before it reported any play.
  EXPECT_EQ(second.out, "");
}

TEST_F(OneWriter, CommandsThatChangeTheSaveRefuseWhileAGameRunsAndReadsStillWork) {
  StartGame();
  // One change adds a key and the other removes an existing one, so both kinds of write are tried
  // against the held folder.
  for (const std::vector<std::string>& change :
       {std::vector<std::string>{"set", "Money", "5", "--float"}, std::vector<std::string>{"delete", "Lvl"}}) {
    std::vector<std::string> args = {"prefs", "--data-dir", dataDir};
    args.insert(args.end(), change.begin(), change.end());
    const RunResult r = Overheat(args);
    EXPECT_EQ(r.exitCode, 2) << change[0];
    EXPECT_TRUE(IsOneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find("pid " + std::to_string(game.pid)), std::string::npos) << r.err;
  }
  // Reading 4 does two jobs: it shows that reads pass while the game runs, and that the refused
  // delete of the same key took nothing away.
  const RunResult get = Overheat({"prefs", "--data-dir", dataDir, "get", "Lvl"});
  EXPECT_EQ(get.exitCode, 0) << get.err;
  EXPECT_EQ(get.out, "4\n");
  EXPECT_EQ(Overheat({"prefs", "--data-dir", dataDir, "list"}).exitCode, 0);
  EXPECT_EQ(Overheat({"estimate", "--data-dir", dataDir, "--level", "3"}).exitCode, 0);
}

TEST_F(OneWriter, AGameKilledWithSigkillLeavesTheFolderFreeForTheNext) {
  StartGame();
  // SIGKILL cannot be caught, so the game gets no chance to tidy up or release anything itself.
  kill(game.pid, SIGKILL);
  // The helper reports -1 for a process ended by a signal. Collecting it here also means the next
  // game cannot race with one that is still dying.
  EXPECT_EQ(FinishOverheat(game).exitCode, -1);
  const RunResult next =
      Overheat({"play", "--headless", "--data-dir", dataDir, "--seconds", "1", "--now", "2026-12-23T12:00:00"});
  EXPECT_EQ(next.exitCode, 0) << next.err;
  // The folder must be free for a writing command as well, not just for another game.
  EXPECT_EQ(Overheat({"prefs", "--data-dir", dataDir, "set", "Money", "5", "--float"}).exitCode, 0);
}

// A lock file the game cannot use is said in one line and no game plays unguarded: a link
// in its place is not followed (its target stays as it was), for the game and for a
// command that changes the save alike.
TEST_F(OneWriter, ALockFileThatIsALinkStopsTheGameWithOneLineAndItsTargetStays) {
  // Creates the data folder and a store with level 4 before the link is put in place; the last
  // check relies on that value.
  ASSERT_EQ(Overheat({"prefs", "--data-dir", dataDir, "set", "Lvl", "4", "--int"}).exitCode, 0);
  const std::string target = scratch.File("precious.txt");
  WriteBytes(target, "keep me");
  // Clears the name first, because create_symlink throws when something already exists there;
  // remove simply returns false when there is nothing to delete.
  std::filesystem::remove(dataDir + "/lock");
  std::filesystem::create_symlink(target, dataDir + "/lock");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"play", "--headless", "--data-dir", dataDir, "--seconds", "1"},
        std::vector<std::string>{"prefs", "--data-dir", dataDir, "set", "Lvl", "5", "--int"}}) {
    SCOPED_TRACE(args[0]);
    const RunResult r = Overheat(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(IsOneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find("the lock file " + dataDir + "/lock is a symbolic link; remove it"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");
  }
  // The running game's name and pid go into the lock file, so opening it through the link would
  // have overwritten this text.
  EXPECT_EQ(ReadBytes(target), "keep me");
  // Still 4 and not 5: the refused set never reached the store, and a read works even with the
  // link in place.
  EXPECT_EQ(Overheat({"prefs", "--data-dir", dataDir, "get", "Lvl"}).out, "4\n");
}

// A backup cut short by a kill leaves its half-made copy; the next game removes it, and
// leaves the finished backups and files of other names alone.
TEST_F(OneWriter, HalfMadeBackupsLeftByAKillAreRemovedAtStart) {
  ASSERT_EQ(Overheat({"prefs", "--data-dir", dataDir, "set", "Lvl", "4", "--int"}).exitCode, 0);
  // This run creates the backups folder and its first finished backup, stamped from --now:
  // 12:00:00 on 2026-12-23 gives prefs-20261223-120000.start.sqlite.
  ASSERT_EQ(Overheat({"play", "--headless", "--data-dir", dataDir, "--seconds", "1", "--now", "2026-12-23T12:00:00"})
                .exitCode,
            0);
  const std::string backups = dataDir + "/backups/";
  // The leftovers are a partial copy and the journal beside it. Both names extend that of a proper
  // backup, so the cleaning has to go by the ending.
  WriteBytes(backups + "prefs-20261223-121000.play.sqlite.partial", std::string(4096, 'x'));
  WriteBytes(backups + "prefs-20261223-121000.play.sqlite.partial-journal", "x");
  WriteBytes(backups + "notes.txt", "mine");
  ASSERT_EQ(Overheat({"play", "--headless", "--data-dir", dataDir, "--seconds", "1", "--now", "2026-12-23T13:00:00"})
                .exitCode,
            0);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(backups)) names.push_back(e.path().filename().string());
  // directory_iterator gives entries in no set order, so they are sorted before being compared
  // with the fixed list.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"notes.txt", "prefs-20261223-120000.start.sqlite",
                                             "prefs-20261223-130000.start.sqlite"}));
}

// Fixture for saves spoiled between runs. Each command here runs to its end before the test
// touches the files, so no process holds the folder while the store is being overwritten.
class DamagedSave : public testing::Test {
 protected:
  RunResult Overheat(std::vector<std::string> args) { return RunOverheat(scratch, args); }
  // Plays a script, replacing the one from the call before. A scripted run counts as a game with a
  // player: it shows the notice of a restored save and uses it up, which a plain headless run does
  // not.
  RunResult Script(const std::string& script, const std::string& now, const std::string& lang = "en") {
    WriteBytes(scratch.File("play.script"), script);
    return Overheat({"play", "--headless", "--data-dir", dataDir, "--lang", lang, "--now", now, "--script",
                     scratch.File("play.script")});
  }
  // Matches by the start of the name, so side files such as -wal and -shm that were set aside with
  // the store are listed too; a caller counting stores must leave them out.
  std::vector<std::filesystem::path> Aside() const {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dataDir))
      if (e.path().filename().string().starts_with("prefs.sqlite.broken-")) out.push_back(e.path());
    return out;
  }

  ScratchDir scratch;
  std::string dataDir = scratch.File("data");
};

TEST_F(DamagedSave, IsRestoredFromTheNewestGoodBackupKeptAsideAndToldOnceInThePlayersLanguage) {
  ASSERT_EQ(Overheat({"prefs", "--data-dir", dataDir, "set", "Lvl", "9", "--int"}).exitCode, 0);
  // The game's start backs the save up.
  const RunResult first =
      Overheat({"play", "--headless", "--data-dir", dataDir, "--seconds", "1", "--now", "2026-12-23T12:00:00"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const std::string garbage = "this is no database " + std::string(1000, '#');
  // Only the store itself is overwritten; the backup made by the first game is untouched and is
  // what the next start restores from.
  WriteBytes(dataDir + "/prefs.sqlite", garbage);

  // The time in the expected text is that of the backup, 12:00, not that of this run, 13:00.
  const RunResult restored = Script(
      "wait 0.2\nexpect MessageText Your save was damaged and has been restored from 2026-12-23 12:00\n",
      "2026-12-23T13:00:00");
  EXPECT_EQ(restored.exitCode, 0) << restored.out << restored.err;
  EXPECT_NE(restored.err.find("restored from the backup 20261223-120000"), std::string::npos) << restored.err;
  const auto aside = Aside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), garbage) << "the damaged file is kept as it was";
  const RunResult level = Overheat({"prefs", "--data-dir", dataDir, "get", "Lvl"});
  EXPECT_EQ(level.out, "9\n") << level.err;

  // The dump prints what is on screen, so the word would turn up here if the notice were shown a
  // second time.
  const RunResult again = Script("wait 0.2\ndump\n", "2026-12-23T13:05:00");
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.out.find("damaged"), std::string::npos) << "told once";
}

// A store emptied behind the game's back (no bytes at all, or its table gone) is a save
// lost, not a new game: it is set aside and the backup takes its place, as for any damage.
TEST_F(DamagedSave, AnEmptyOrTablelessStoreIsSetAsideAndRestoredFromTheNewestBackup) {
  const struct {
    const char* what;
    std::function<void(const std::string&)> spoil;
  } cases[] = {
      {"no bytes", [](const std::string& f) { WriteBytes(f, ""); }},
      {"its table dropped",
       [](const std::string& f) {
         // Dropping the table leaves a file that SQLite still opens without complaint, so the
         // damage shows only when the contents are looked at. The lambda must return void, because
         // a failing ASSERT returns without a value.
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(db, "DROP TABLE prefs", nullptr, nullptr, nullptr), SQLITE_OK);
         sqlite3_close(db);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty folder; otherwise the set-aside file and backup of the case
    // before would be counted in this one.
    std::filesystem::remove_all(dataDir);
    ASSERT_EQ(Overheat({"prefs", "--data-dir", dataDir, "set", "Lvl", "9", "--int"}).exitCode, 0);
    ASSERT_EQ(Overheat({"play", "--headless", "--data-dir", dataDir, "--seconds", "1", "--now", "2026-12-23T12:00:00"})
                  .exitCode,
              0);
    c.spoil(dataDir + "/prefs.sqlite");
    const RunResult play =
        Overheat({"play", "--headless", "--data-dir", dataDir, "--seconds", "1", "--now", "2026-12-23T13:00:00"});
    EXPECT_EQ(play.exitCode, 0) << play.err;
    EXPECT_NE(play.err.find("is not a usable preference store"), std::string::npos) << play.err;
    EXPECT_NE(play.err.find("restored from the backup 20261223-120000"), std::string::npos) << play.err;
    // The space after the 9 ends the number, so a level such as 90 would not pass.
    EXPECT_NE(play.out.find("level=9 "), std::string::npos) << play.out;
    const auto aside = Aside();
    // Counts the set-aside stores alone, leaving out the -wal and -shm files that may go with
    // them.
    EXPECT_EQ(std::count_if(aside.begin(), aside.end(),
                            [](const auto& p) { return !p.string().ends_with("-wal") && !p.string().ends_with("-shm"); }),
              1);
    EXPECT_TRUE(std::filesystem::exists(dataDir + "/restored-from")) << "the next game with a player tells of it";
  }
}

// The store gone, the player starts again and again: each start backs the new game up, yet
// the last backup of the real progress stays, and so does the most advanced one.
TEST_F(DamagedSave, ElevenStartsOfABlankGameCannotPushTheRealProgressOut) {
  ASSERT_EQ(Overheat({"prefs", "--data-dir", dataDir, "set", "Lvl", "9", "--int"}).exitCode, 0);
  ASSERT_EQ(Overheat({"prefs", "--data-dir", dataDir, "set", "Money", "5000", "--float"}).exitCode, 0);
  ASSERT_EQ(Overheat({"play", "--headless", "--data-dir", dataDir, "--seconds", "1", "--now", "2026-12-23T12:00:00"})
                .exitCode,
            0);
  // Removes the store but not the backups folder, so the next start finds no save and begins a
  // blank game beside the old backup.
  std::filesystem::remove(dataDir + "/prefs.sqlite");
  for (int start = 1; start <= 12; ++start) {
    char now[32];
    // Three minutes apart, from 12:03 for the first start to 12:36 for the twelfth, so every start
    // has its own stamp and none equals the 12:00 of the real progress.
    std::snprintf(now, sizeof now, "2026-12-23T12:%02d:00", start * 3);
    const RunResult play = Overheat({"play", "--headless", "--data-dir", dataDir, "--seconds", "1", "--now", now});
    ASSERT_EQ(play.exitCode, 0) << play.err;
  }
  const RunResult backups = Overheat({"save", "--data-dir", dataDir, "backups"});
  ASSERT_EQ(backups.exitCode, 0) << backups.err;
  // Each backup is one line of the listing, so newlines are counted. The runs make 13 start
  // backups in all, and at least nine must remain.
  EXPECT_GE(std::count(backups.out.begin(), backups.out.end(), '\n'), 9) << "eight recent ones and the old one";
  // The columns are parted by tabs: stamp, readable time, then level. The tab after the 9 makes
  // the level match exactly.
  EXPECT_NE(backups.out.find("20261223-120000\t2026-12-23 12:00:00\t9\t"), std::string::npos) << backups.out;
  const RunResult restore = Overheat({"save", "--data-dir", dataDir, "restore", "20261223-120000"});
  ASSERT_EQ(restore.exitCode, 0) << restore.err;
  EXPECT_EQ(Overheat({"prefs", "--data-dir", dataDir, "get", "Lvl"}).out, "9\n");
}

TEST_F(DamagedSave, RestoredByACommandIsToldByTheNextGameInRussian) {
  ASSERT_EQ(Overheat({"prefs", "--data-dir", dataDir, "set", "Lvl", "3", "--int"}).exitCode, 0);
  ASSERT_EQ(Overheat({"play", "--headless", "--data-dir", dataDir, "--seconds", "1", "--now", "2026-12-20T08:30:00"})
                .exitCode,
            0);
  WriteBytes(dataDir + "/prefs.sqlite", "garbage " + std::string(1000, '#'));
  // A command that writes restores it (one that only reads leaves the damaged file to the
  // game); a plain headless run has no one to tell: the notice waits for a game with a player.
  ASSERT_EQ(Overheat({"prefs", "--data-dir", dataDir, "set", "Money", "1", "--float"}).exitCode, 0);
  // Level 3 can only have come from the backup, which shows the set command restored the store
  // before writing its own key.
  const RunResult level = Overheat({"prefs", "--data-dir", dataDir, "get", "Lvl"});
  EXPECT_EQ(level.out, "3\n") << level.err;
  ASSERT_EQ(Overheat({"play", "--headless", "--data-dir", dataDir, "--seconds", "1"}).exitCode, 0);
  const RunResult told = Script(
      "wait 0.2\nexpect MessageText Ваше сохранение было повреждено и восстановлено из копии от 2026-12-20 08:30\n",
      "2026-12-23T13:00:00", "ru");
  EXPECT_EQ(told.exitCode, 0) << told.out << told.err;
}

TEST_F(DamagedSave, AnUnreadableRowCostsThatRowOnlyAndTheFileAsFoundIsKeptAmongTheBackups) {
  ASSERT_EQ(Overheat({"prefs", "--data-dir", dataDir, "set", "Lvl", "17", "--int"}).exitCode, 0);
  ASSERT_EQ(Overheat({"prefs", "--data-dir", dataDir, "set", "Money", "2.5", "--float"}).exitCode, 0);
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir + "/prefs.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA ignore_check_constraints = ON; "
                           "UPDATE prefs SET float_value = 1e300 WHERE key = 'Money'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  const RunResult play =
      Overheat({"play", "--headless", "--data-dir", dataDir, "--seconds", "1", "--now", "2026-12-23T12:00:00"});
  EXPECT_EQ(play.exitCode, 0) << play.err;
  EXPECT_NE(play.err.find("under \"Money\" (a float beyond the float range)"), std::string::npos) << play.err;
  EXPECT_NE(play.out.find("level=17 "), std::string::npos) << "the rest loads: " << play.out;

  std::vector<std::string> damaged;
  for (const auto& e : std::filesystem::directory_iterator(dataDir + "/backups"))
    if (e.path().string().ends_with(".damaged.sqlite")) damaged.push_back(e.path().string());
  ASSERT_EQ(damaged.size(), 1u);
  // Opened read-only so that the inspection cannot change the copy, nor create a file if the name
  // were wrong.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(damaged[0].c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT float_value FROM prefs WHERE key = 'Money'", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  // Exact comparison holds because SQLite stores a REAL as an 8-byte double, the type of the
  // literal.
  EXPECT_EQ(sqlite3_column_double(s, 0), 1e300) << "the copy keeps the row as it was found";
  // The statement must be finalized first: sqlite3_close refuses with SQLITE_BUSY while one is
  // still open.
  sqlite3_finalize(s);
  sqlite3_close(db);

  // The row has left the store; the next game neither names it nor copies the file again.
  const RunResult next =
      Overheat({"play", "--headless", "--data-dir", dataDir, "--seconds", "1", "--now", "2026-12-23T12:10:00"});
  EXPECT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(next.err, "");
}

TEST_F(DamagedSave, ASaveOfANewerGameIsRefusedWithAClearMessageAndLeftAsItIs) {
  ASSERT_EQ(Overheat({"prefs", "--data-dir", dataDir, "set", "SaveFormat", "99", "--int"}).exitCode, 0);
  const std::string before = ReadBytes(dataDir + "/prefs.sqlite");
  const RunResult play =
      Overheat({"play", "--headless", "--data-dir", dataDir, "--seconds", "1", "--now", "2026-12-23T12:00:00"});
  EXPECT_EQ(play.exitCode, 2);
  EXPECT_TRUE(IsOneLine(play.err)) << play.err;
  EXPECT_NE(play.err.find("newer version of the game (save format 99"), std::string::npos) << play.err;
  EXPECT_EQ(play.out, "");
  // Reading a newer save is still allowed, and the 99 shows the refused game did not replace the
  // format number with its own.
  EXPECT_EQ(Overheat({"prefs", "--data-dir", dataDir, "get", "SaveFormat"}).out, "99\n");
}

}  // namespace
