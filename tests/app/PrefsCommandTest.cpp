// `overheat prefs` run as its own process: what it prints, how it exits, and where the
// store lives when no --data-dir is given.

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/desktop/SqlitePrefs.h"
#include "support/RunOverheat.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// Runs the command as a separate process for each step and checks its exit code, stdout and
// stderr. Prefs() puts the subcommand and the data folder in front of its arguments and hands them
// to Overheat(), which starts the process with this fixture's scratch directory. Processes share
// state only through files on disk, so a value set by one run is checked by a later one. The
// expected exit codes are 0 for success, 1 for a missing key, 2 for bad usage or an unusable
// store, and 3 for a game that played but could not be saved. GoogleTest builds a new fixture for
// each test, so no store carries over between tests.
class PrefsCommand : public testing::Test {
 protected:
  RunResult Overheat(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    return RunOverheat(scratch, args, env);
  }

  // `overheat prefs --data-dir <scratch>/data ARGS...`
  RunResult Prefs(const std::vector<std::string>& args) {
    // --data-dir goes before the caller's arguments because some of them contain "--", after which
    // it would be taken as a plain value. With empty args the command line ends after the folder,
    // which is how the missing-subcommand case is made.
    std::vector<std::string> full = {"prefs", "--data-dir", dataDir};
    full.insert(full.end(), args.begin(), args.end());
    return Overheat(full);
  }

  ScratchDir scratch;
  // Must stay declared after scratch: members are initialised in declaration order, and this one
  // calls scratch.File(). Prefs() reads it on each call, so a test can point it elsewhere midway.
  std::string dataDir = scratch.File("data");
};

TEST_F(PrefsCommand, SetThenGetPrintsTheValueAlone) {
  struct Case {
    const char* key;
    const char* typeFlag;
    const char* value;
    const char* printed;
    const char* warned = "";  // what stderr says of a value the game would not keep
  };
  // Floats print with up to nine significant digits, enough to tell any two floats apart: 0.1
  // becomes 0.100000001, and 1e-45 rounds to the smallest subnormal, 1.40129846e-45. The other
  // rows cover the lowest int, the largest float, the sign of zero and the empty string.
  const Case cases[] = {
      {"Минипушка (+10% к урону)", "--int", "7", "7",
       "overheat prefs set: warning: the game will not keep this: key \"Минипушка (+10% к урону)\" holds 7, which "
       "play cannot reach; read as 1\n"},
      {"Inv.FastCold", "--int", "-2147483648", "-2147483648",
       "overheat prefs set: warning: the game will not keep this: key \"Inv.FastCold\" holds -2147483648, which play "
       "cannot reach; read as 0\n"},
      {"100% done", "--float", "0.1", "0.100000001"},
      {"Money", "--float", "1e-45", "1.40129846e-45"},
      {"BankMoney", "--float", "-0", "-0"},
      {"Income", "--float", "3.40282347e38", "3.40282347e+38"},
      {"LastUpdate", "--string", "63791234567890,5", "63791234567890,5"},
      {"Empty", "--string", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const RunResult set = Prefs({"set", c.key, c.value, c.typeFlag});
    EXPECT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(set.out, "");
    // The warning does not stop the write: the exit code is still 0, and the get below returns the
    // stored 7, not the 1 the game would read.
    EXPECT_EQ(set.err, c.warned);
    const RunResult get = Prefs({"get", c.key});
    EXPECT_EQ(get.exitCode, 0) << get.err;
    EXPECT_EQ(get.out, std::string(c.printed) + "\n");
  }
}

TEST_F(PrefsCommand, PrintedFloatsReadBackAsTheSameFloat) {
  // The values include the smallest normal float, a negative subnormal, and 63791234567890.1f,
  // where neighbouring floats are 4194304 apart.
  for (const float f : {0.1f, 1.0f / 3.0f, 63791234567890.1f, 1.17549435e-38f, -7.0e-42f, 2.0e30f}) {
    char text[32];
    // Twelve digits are more than the nine a float needs, so nothing is lost on the way in and a
    // mismatch must come from the command.
    std::snprintf(text, sizeof text, "%.12g", static_cast<double>(f));
    ASSERT_EQ(Prefs({"set", "x", text, "--float"}).exitCode, 0);
    const RunResult get = Prefs({"get", "x"});
    ASSERT_EQ(get.exitCode, 0);
    const float back = std::strtof(get.out.c_str(), nullptr);
    // Compares bits rather than using ==, so the result must be the identical float, not merely an
    // equal one. strtof stops at the newline that ends the output.
    EXPECT_EQ(std::memcmp(&back, &f, sizeof f), 0) << text << " printed as " << get.out;
  }
}

TEST_F(PrefsCommand, ListPrintsKeyTypeAndValuePerLineInKeyOrder) {
  ASSERT_EQ(Prefs({"set", "Урон", "12", "--int"}).exitCode, 0);
  ASSERT_EQ(Prefs({"set", "Money", "2.5", "--float"}).exitCode, 0);
  ASSERT_EQ(Prefs({"set", "Inv.BoosterMoney", "63791234567890.1", "--string"}).exitCode, 0);
  // Tabs and line breaks inside keys and strings are escaped so that each entry stays one line.
  ASSERT_EQ(Prefs({"set", "odd\tkey", "two\nlines \\ here", "--string"}).exitCode, 0);
  const RunResult list = Prefs({"list"});
  EXPECT_EQ(list.exitCode, 0) << list.err;
  // The keys were set in another order, so this shows sorting and not insertion order. Cyrillic
  // comes last because its UTF-8 bytes are above ASCII. The backslash itself is doubled, which
  // keeps an escaped line break distinct from a literal backslash followed by n.
  EXPECT_EQ(list.out,
            "Inv.BoosterMoney\tstring\t63791234567890.1\n"
            "Money\tfloat\t2.5\n"
            "odd\\tkey\tstring\ttwo\\nlines \\\\ here\n"
            "Урон\tint\t12\n");
  EXPECT_EQ(list.err, "");
}

TEST_F(PrefsCommand, SetReplacesTheTypeAndDeleteRemovesTheKey) {
  ASSERT_EQ(Prefs({"set", "Lvl", "5", "--int"}).exitCode, 0);
  ASSERT_EQ(Prefs({"set", "Lvl", "five", "--string"}).exitCode, 0);
  // A single row shows that a key holds one value whatever its type: the string took the place of
  // the int instead of joining it.
  EXPECT_EQ(Prefs({"list"}).out, "Lvl\tstring\tfive\n");
  EXPECT_EQ(Prefs({"delete", "Lvl"}).exitCode, 0);
  EXPECT_EQ(Prefs({"list"}).out, "");
  EXPECT_EQ(Prefs({"get", "Lvl"}).exitCode, 1);
}

TEST_F(PrefsCommand, MissingKeysExit1AndBadUsageExits2WithOneLineOnStderr) {
  // This entry serves twice: "kept" below must not match it, which shows that keys are
  // case-sensitive, and the final list must contain it and nothing else.
  ASSERT_EQ(Prefs({"set", "Kept", "1", "--int"}).exitCode, 0);
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  };
  // A set needs exactly one type flag, and the whole text must parse: "12x" and " 5" are refused.
  // The numeric limits are tested one step outside, 2147483648 and -2147483649 for int, while 1e39
  // exceeds the largest float, about 3.4e38.
  const Case cases[] = {
      {{"get", "Nope"}, 1},
      {{"get", "kept"}, 1},
      {{"delete", "Nope"}, 1},
      {{"set", "k", "1"}, 2},
      {{"set", "k", "1", "--int", "--float"}, 2},
      {{"set", "k", "1", "--int", "--string"}, 2},
      {{"set", "k", "12x", "--int"}, 2},
      {{"set", "k", "2147483648", "--int"}, 2},
      {{"set", "k", "-2147483649", "--int"}, 2},
      {{"set", "k", " 5", "--int"}, 2},
      {{"set", "k", "1.5", "--int"}, 2},
      {{"set", "k", "1.5abc", "--float"}, 2},
      {{"set", "k", "1e39", "--float"}, 2},
      {{"set", "k", "", "--float"}, 2},
      {{"set", "k", "", "--int"}, 2},
      {{"get"}, 2},
      {{"set", "k"}, 2},
      {{}, 2},
      {{"frobnicate"}, 2},
  };
  for (const Case& c : cases) {
    std::string joined;
    // Brackets keep empty arguments and leading spaces visible in a failure, as in [set][k][
    // 5][--int].
    for (const std::string& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    const RunResult run = Prefs(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(IsOneLine(run.err)) << run.err;
  }
  // None of the refused commands wrote anything.
  EXPECT_EQ(Prefs({"list"}).out, "Kept\tint\t1\n");
}

TEST_F(PrefsCommand, NegativeNumbersAreValuesNotOptions) {
  EXPECT_EQ(Prefs({"set", "Lvl", "-3", "--int"}).exitCode, 0);
  EXPECT_EQ(Prefs({"set", "Money", "-1.5e-3", "--float"}).exitCode, 0);
  EXPECT_EQ(Prefs({"list"}).out, "Lvl\tint\t-3\nMoney\tfloat\t-0.00150000001\n");
}

TEST_F(PrefsCommand, SharesItsFileWithTheGamesStore) {
  ASSERT_EQ(Prefs({"set", "Точность", "7", "--int"}).exitCode, 0);
  {
    // The inner block ends this handle's lifetime before the next command opens the same file.
    auto prefs = SqlitePrefs::Open(dataDir + "/prefs.sqlite", nullptr);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->GetInt("Точность"), 7);
    prefs->SetFloat("CurrentTemperature", -0.0f);
    // The save has to succeed first, since the next process sees only what reached the file.
    ASSERT_TRUE(prefs->Save());
  }
  EXPECT_EQ(Prefs({"get", "CurrentTemperature"}).out, "-0\n");
}

TEST_F(PrefsCommand, FindsTheDataDirectoryByTheXdgRules) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string expectedFile;
  };
  // Rows with an empty env expect the store under xdg, so the runner's default environment has to
  // point there. In env, a bare name removes the variable and NAME=value replaces it.
  const std::string home = scratch.File("home"), xdg = scratch.File("xdg");
  const Case cases[] = {
      {"XDG_DATA_HOME", {"prefs", "set", "Lvl", "1", "--int"}, {}, xdg + "/overheat/prefs.sqlite"},
      {"HOME without XDG_DATA_HOME",
       {"prefs", "set", "Lvl", "1", "--int"},
       {"XDG_DATA_HOME"},
       home + "/.local/share/overheat/prefs.sqlite"},
      {"a relative XDG_DATA_HOME is ignored",
       {"prefs", "set", "Lvl", "1", "--int"},
       {"XDG_DATA_HOME=relative"},
       home + "/.local/share/overheat/prefs.sqlite"},
      {"--data-dir wins", {"prefs", "--data-dir", dataDir, "set", "Lvl", "1", "--int"}, {}, dataDir + "/prefs.sqlite"},
      {"--data-dir after the subcommand",
       {"prefs", "set", "Lvl", "1", "--int", "--data-dir", dataDir},
       {},
       dataDir + "/prefs.sqlite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous row left, since a leftover store would satisfy the file check or
    // spoil the count below. Removing a path that does not exist is not an error.
    for (const std::string& d : {home, xdg, dataDir, scratch.File("relative")}) fs::remove_all(d);
    const RunResult run = Overheat(c.args, c.env);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(c.expectedFile));
    std::size_t stores = 0;
    for (const auto& entry : fs::recursive_directory_iterator(scratch.path()))
      stores += entry.path().filename() == "prefs.sqlite";
    // Exactly one store in the whole scratch tree means that no second one was created in a folder
    // that should have lost.
    EXPECT_EQ(stores, 1u);
  }
}

// Reading never writes: a broken store is reported and left as it is; the next command
// that writes (or the game) sets it aside.
TEST_F(PrefsCommand, ABrokenStoreIsReportedByReadsAndSetAsideByTheNextWrite) {
  fs::create_directories(dataDir);
  WriteBytes(dataDir + "/prefs.sqlite", "not a database");
  for (const std::vector<std::string>& read : {std::vector<std::string>{"list"}, {"get", "Lvl"}}) {
    const RunResult run = Prefs(read);
    // Even get exits with 2 here, which keeps an unreadable store apart from a key that is simply
    // absent.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(IsOneLine(run.err)) << run.err;
    EXPECT_NE(run.err.find("is not a usable preference store"), std::string::npos) << run.err;
  }
  // Compares the content after both reads, so a read that repaired or replaced the file would be
  // caught.
  EXPECT_EQ(ReadBytes(dataDir + "/prefs.sqlite"), "not a database");
  const RunResult set = Prefs({"set", "Lvl", "2", "--int"});
  EXPECT_EQ(set.exitCode, 0);
  // The write succeeds, yet stderr still names the file the broken store was moved to. The list
  // that follows shows that the new store starts with only this key.
  EXPECT_NE(set.err.find("prefs.sqlite.broken-"), std::string::npos) << set.err;
  EXPECT_EQ(Prefs({"list"}).out, "Lvl\tint\t2\n");
}

// Looking at a save that is not there creates nothing: no folder, no store.
TEST_F(PrefsCommand, ReadingAFolderThatDoesNotExistCreatesNothing) {
  const std::string missing = scratch.File("no-such-folder");
  // A missing folder behaves like an empty store: list succeeds, while get reports a missing key
  // with 1.
  const struct {
    std::vector<std::string> args;
    int exitCode;
  } cases[] = {
      {{"prefs", "--data-dir", missing, "list"}, 0},
      {{"prefs", "--data-dir", missing, "get", "Lvl"}, 1},
      {{"estimate", "--data-dir", missing, "--level", "3"}, 0},
      {{"console", "--data-dir", missing, "list"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    const RunResult run = Overheat(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_FALSE(fs::exists(missing));
  }
}

TEST_F(PrefsCommand, AnEmptyDataFolderNameIsRefused) {
  // Naming the vector type on the first element lets the compiler deduce the list type, so the
  // other elements can be plain braces.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"prefs", "--data-dir", "", "list"}, {"prefs", "set", "k", "1", "--int", "--data-dir", ""},
        {"play", "--headless", "--seconds", "1", "--data-dir", ""}, {"estimate", "--data-dir", ""},
        {"console", "--data-dir", "", "list"}}) {
    SCOPED_TRACE(args.front());
    const RunResult run = Overheat(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(IsOneLine(run.err)) << run.err;
    EXPECT_NE(run.err.find("--data-dir"), std::string::npos) << run.err;
    // Treating the empty name as if no option were given would create the store here, under the
    // default location.
    EXPECT_FALSE(fs::exists(scratch.File("xdg"))) << "the default folder is left alone";
  }
}

// Values that look like options are values: negative numbers, -inf and -nan, and
// anything after "--".
TEST_F(PrefsCommand, ValuesThatLookLikeOptionsAreStoredAsValues) {
  // Type flags stand before "--" because everything after it is positional. In the last row "-k"
  // comes before "--" and is still accepted as the key.
  const struct {
    std::vector<std::string> args;
    const char* key;
    const char* printed;
  } cases[] = {
      {{"set", "Money", "-nan", "--float"}, "Money", "-nan"},
      {{"set", "Money", "-inf", "--float"}, "Money", "-inf"},
      {{"set", "--float", "--", "Income", "-5"}, "Income", "-5"},
      {{"set", "Lvl", "--int", "--", "-2147483648"}, "Lvl", "-2147483648"},
      {{"set", "-k", "--string", "--", "--v"}, "-k", "--v"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const RunResult set = Prefs(c.args);
    EXPECT_EQ(set.exitCode, 0) << set.err;
    // The "--" is needed for the key "-k", which could otherwise be read as an option.
    std::vector<std::string> get = {"get", "--", c.key};
    const RunResult got = Prefs(get);
    EXPECT_EQ(got.out, std::string(c.printed) + "\n") << got.err;
  }
}

TEST_F(PrefsCommand, AnUnusableDataDirectoryFailsWithOneLine) {
  // A regular file as the parent means the folder can never be created. Unlike a folder that is
  // merely absent, this makes list fail.
  WriteBytes(scratch.File("plain-file"), "x");
  const RunResult run = Overheat({"prefs", "--data-dir", scratch.File("plain-file/sub"), "list"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(IsOneLine(run.err)) << run.err;
}

// A save on a disk that became read-only, and a disk that is full when the game starts,
// done for real on a small disk of its own: the message says what failed and what to
// do, and reading the read-only save still works.
TEST_F(PrefsCommand, AReadOnlyOrFullDiskIsNamedAndAReadOnlySaveStillReads) {
  const std::string disk = scratch.File("disk");
  fs::create_directories(disk);
  // Mounting normally needs elevated privileges, so the test is skipped where it is not allowed.
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "cannot mount a small disk here";
  struct Unmount {
    std::string at;
    // Runs on every exit from the test, including a failed ASSERT, and before the fixture's
    // scratch member is destroyed. MNT_DETACH detaches the mount even if something still has it in
    // use.
    ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk};
  dataDir = disk + "/data";
  ASSERT_EQ(Prefs({"set", "Lvl", "3", "--int"}).exitCode, 0);

  // MS_REMOUNT changes the flags of the existing mount and keeps its files, so the save written
  // above is still there to read.
  ASSERT_EQ(mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m"), 0);
  const RunResult play = Overheat({"play", "--headless", "--seconds", "1", "--data-dir", dataDir});
  EXPECT_EQ(play.exitCode, 2);
  EXPECT_TRUE(IsOneLine(play.err)) << play.err;
  EXPECT_NE(play.err.find("cannot write the preference store " + dataDir + "/prefs.sqlite: it is on a read-only disk; "
                          "make the disk writable or choose another data folder"),
            std::string::npos)
      << play.err;
  const RunResult get = Prefs({"get", "Lvl"});
  EXPECT_EQ(get.exitCode, 0) << get.err;
  EXPECT_EQ(get.out, "3\n");
  EXPECT_EQ(Prefs({"set", "Lvl", "4", "--int"}).exitCode, 2);

  // Remounting without MS_RDONLY makes the disk writable again.
  ASSERT_EQ(mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT, "size=1m"), 0);
  fs::remove_all(dataDir);
  // The folder is made before the disk fills up, so that the failure comes from writing the store
  // and not from creating its directory.
  fs::create_directories(dataDir);
  {
    std::ofstream fill(disk + "/fill", std::ios::binary);
    const std::string block(4096, 'x');
    // The stream turns false once a write fails. One mebibyte holds at most 256 of these blocks,
    // so the loop is short.
    while (fill.write(block.data(), block.size())) {
    }
  }
  // A new game on a full disk plays, and says it could not be saved.
  const RunResult full = Overheat({"play", "--headless", "--seconds", "5", "--data-dir", dataDir});
  // Exit code 3 tells a game that ran but was not saved from the read-only case above, which ends
  // with 2.
  EXPECT_EQ(full.exitCode, 3);
  EXPECT_EQ(full.out, "not saved: database or disk is full\n");
  EXPECT_NE(full.err.find("prefs.sqlite cannot be written: database or disk is full"), std::string::npos) << full.err;
  // A store that does not exist yet and cannot be written must not be reported as one that cannot
  // be read.
  EXPECT_EQ(full.err.find("cannot read"), std::string::npos) << full.err;
  EXPECT_FALSE(fs::exists(dataDir + "/prefs.sqlite")) << "no empty store is left behind";
}

}  // namespace
