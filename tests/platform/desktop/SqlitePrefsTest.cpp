// The SQLite preference store: what survives a reopen bit for bit, that a save reaches the
// file whole or not at all, and that a file which is not a store of ours is kept aside.
#include "platform/desktop/SqlitePrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/FloatBits.h"
#include "support/PrefsValue.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// An empty message is part of the check: the store reports set-aside files and unreadable rows
// through it, so each reopen by this helper also shows that nothing was reported. EXPECT does not
// stop the test, so a failed open comes back as null.
std::unique_ptr<SqlitePrefs> OpenQuietly(const std::string& file) {
  std::string message;
  auto prefs = SqlitePrefs::Open(file, &message);
  EXPECT_TRUE(prefs) << message;
  EXPECT_EQ(message, "");
  return prefs;
}

// A second connection to the file, standing in for another process.
class RawDb {
 public:
  // SQLite normally gives back a handle even when the open fails, and that handle has to be closed
  // as well, so the destructor closes it whatever the result was.
  explicit RawDb(const std::string& file) { sqlite3_open(file.c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  // The object owns its connection; a copy would close the same handle a second time.
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // One call may hold several statements separated by semicolons; they run in order and stop at
  // the first that fails. lastError is set on a failure and not cleared on a success, so it means
  // something only right after a false.
  bool Exec(const std::string& sql) {
    char* error = nullptr;
    const bool ok = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    if (error) lastError = error;
    // The message is allocated by SQLite and must be freed by it; on success the pointer is null
    // and the free does nothing.
    sqlite3_free(error);
    return ok;
  }
  // The first column of the first row as text: "NULL" for a null, "<none>" for no row.
  std::string Query(const std::string& sql) {
    // Stays null when the prepare fails, and finalizing a null statement does nothing, so a single
    // exit serves every outcome.
    sqlite3_stmt* s = nullptr;
    // Stands when the SQL does not compile or the step ends in neither a row nor done, for
    // instance on a lock.
    std::string out = "<error>";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
      const int rc = sqlite3_step(s);
      if (rc == SQLITE_ROW) {
        // The text belongs to the statement and dies with it, so it is copied into the result
        // before the finalize below.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        out = text ? text : "NULL";
      } else if (rc == SQLITE_DONE) {
        out = "<none>";
      }
    }
    sqlite3_finalize(s);
    return out;
  }
  // The key goes into the SQL as it is, so it must hold no single quote.
  std::string IntOf(const std::string& key) { return Query("SELECT int_value FROM prefs WHERE key = '" + key + "'"); }

  std::string lastError;

 private:
  sqlite3* db_ = nullptr;
};

// A store set aside together with its log counts once: "prefs.sqlite.broken-N" is listed,
// "prefs.sqlite.broken-N-wal" is not. The order is whatever the directory gives, so a caller
// expecting several files has to sort.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const bool companion = name.size() > 4 && (name.ends_with("-wal") || name.ends_with("-shm"));
    if (name.starts_with("prefs.sqlite.broken-") && !companion) out.push_back(entry.path());
  }
  return out;
}

}  // namespace

TEST(SqlitePrefs, EveryTypeRoundTripsUnderAwkwardKeys) {
  ScratchDir dir;
  const std::string file = dir.File("prefs.sqlite");
  struct Case {
    std::string key;
    Prefs::Value value;
  };
  // The keys and texts hold what careless SQL or text handling would spoil: quotes, LIKE
  // wildcards, format braces, control characters, Cyrillic, an empty key and an empty text. The
  // strings with a NUL inside are built with their lengths, 10 and 16; without them they would end
  // at "nul" and "value".
  const Case cases[] = {
      {"Минипушка (+10% к урону)", std::int32_t{7}},
      {"Inv.FastCold", std::int32_t{3}},
      {"100% done", 0.5f},
      {"Точность", std::numeric_limits<std::int32_t>::min()},
      {"Level{0}Started", std::numeric_limits<std::int32_t>::max()},
      {"Inv.BoosterMoney", std::string("63791234567890,5")},
      {"it's \"quoted\"; DROP TABLE prefs; --", std::string("Robert'); DROP TABLE prefs;--")},
      {"_%", std::string()},
      {"", std::string("under the empty key")},
      {"tab\tand\nnewline", std::string("multi\nline\ttext")},
      {std::string("nul\0inside", 10), std::string("value\0with a nul", 16)},
      {"Timer.Json", std::string(R"({"name":"Таймер","seconds":3600})")},
      {"GameplayTime", 1234.5f},
  };
  {
    auto prefs = OpenQuietly(file);
    ASSERT_TRUE(prefs);
    for (const Case& c : cases) Store(*prefs, c.key, c.value);
    ASSERT_TRUE(prefs->Save()) << prefs->LastError();
    EXPECT_FALSE(prefs->HasPendingChanges());
  }
  auto reopened = OpenQuietly(file);
  ASSERT_TRUE(reopened);
  // The count shows that no two keys were merged and that no extra row came from the quoted SQL.
  EXPECT_EQ(reopened->List().size(), std::size(cases));
  for (const Case& c : cases) {
    const auto value = reopened->Get(c.key);
    ASSERT_TRUE(value) << c.key;
    EXPECT_EQ(*value, c.value) << c.key;
  }
}

// Each key holds its own index, so a collation that ignored case or trailing spaces would show at
// once: if "Money" and "money" shared a row, the list would be shorter than seven and the first
// would read back 1 instead of 0.
TEST(SqlitePrefs, KeysDifferingOnlyInCaseOrSpacesStayApart) {
  ScratchDir dir;
  const std::string file = dir.File("prefs.sqlite");
  const std::string keys[] = {"Money", "money", "MONEY", "Money ", "Урон", "урон", "УРОН"};
  {
    auto prefs = OpenQuietly(file);
    ASSERT_TRUE(prefs);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(std::size(keys)); ++i) prefs->SetInt(keys[i], i);
    ASSERT_TRUE(prefs->Save());
  }
  auto reopened = OpenQuietly(file);
  ASSERT_TRUE(reopened);
  ASSERT_EQ(reopened->List().size(), std::size(keys));
  // The fallback -1 lies outside the stored range of 0 to 6, so a missing key cannot pass for a
  // stored index.
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(std::size(keys)); ++i)
    EXPECT_EQ(reopened->GetInt(keys[i], -1), i) << keys[i];
}

// The comparison is made on bits because float equality cannot do it: +0 equals -0, and a NaN does
// not equal itself.
TEST(SqlitePrefs, FloatsRoundTripBitForBit) {
  ScratchDir dir;
  const std::string file = dir.File("prefs.sqlite");
  // NaNs need their own path: SQLite turns a NaN bound as a double into NULL. The unreadable rows
  // tested further down show the integer column of a float row being read as NaN bits.
  const std::uint32_t patterns[] = {
      0x00000000, 0x80000000,              // +0 and -0
      0x00000001, 0x80000001, 0x007FFFFF,  // denormals: smallest, negative, largest
      0x00800000, 0x7F7FFFFF, 0xFF7FFFFF,  // smallest normal, largest finite, most negative
      0x7F800000, 0xFF800000,              // infinities
      0x7FC00000, 0xFFC00001, 0x7FA00005,  // NaNs: quiet, negative with payload, signalling
      BitsOf(0.1f), BitsOf(1.0f / 3.0f), BitsOf(63791234567890.1f), BitsOf(-2.5e-30f),
  };
  {
    auto prefs = OpenQuietly(file);
    ASSERT_TRUE(prefs);
    for (std::size_t i = 0; i < std::size(patterns); ++i)
      prefs->SetFloat("f" + std::to_string(i), FloatOfBits(patterns[i]));
    ASSERT_TRUE(prefs->Save()) << prefs->LastError();
  }
  auto reopened = OpenQuietly(file);
  ASSERT_TRUE(reopened);
  for (std::size_t i = 0; i < std::size(patterns); ++i) {
    const std::string key = "f" + std::to_string(i);
    // The type is checked first, so a value stored as something other than a float is reported as
    // that and not as a puzzling difference in bits.
    ASSERT_EQ(reopened->TypeOf(key), Prefs::Type::Float) << key;
    EXPECT_EQ(BitsOf(reopened->GetFloat(key)), patterns[i]) << std::hex << patterns[i];
  }
}

TEST(SqlitePrefs, WritingAnotherTypeReplacesTheStoredValue) {
  ScratchDir dir;
  const std::string file = dir.File("prefs.sqlite");
  // The order moves the value from one type to another at every step: int, string, float, int,
  // string. The last is empty and must come back as an empty string, not as a missing value.
  const Prefs::Value steps[] = {std::int32_t{5}, std::string("five"), 5.5f, std::int32_t{-5}, std::string()};
  for (const Prefs::Value& value : steps) {
    {
      // Every step opens the file anew, so the row being replaced is one read from disk and not a
      // change still waiting in memory.
      auto prefs = OpenQuietly(file);
      ASSERT_TRUE(prefs);
      Store(*prefs, "Lvl", value);
      ASSERT_TRUE(prefs->Save()) << prefs->LastError();
    }
    // A reopen rejects rows whose other value columns were left filled, so this also
    // shows the old value is gone, not just shadowed.
    auto reopened = OpenQuietly(file);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->Get("Lvl"), value);
    EXPECT_EQ(reopened->List().size(), 1u);
  }
}

TEST(SqlitePrefs, DeletesReachTheFile) {
  ScratchDir dir;
  const std::string file = dir.File("prefs.sqlite");
  {
    auto prefs = OpenQuietly(file);
    ASSERT_TRUE(prefs);
    prefs->SetInt("a", 1);
    prefs->SetInt("b", 2);
    prefs->SetString("c", "3");
    ASSERT_TRUE(prefs->Save());
    // The key has already been saved, so the second save must remove a row from the file; deleting
    // it before the first save would test only the pending changes.
    prefs->DeleteKey("b");
    ASSERT_TRUE(prefs->Save());
  }
  {
    auto prefs = OpenQuietly(file);
    ASSERT_TRUE(prefs);
    EXPECT_TRUE(prefs->HasKey("a"));
    EXPECT_FALSE(prefs->HasKey("b"));
    EXPECT_TRUE(prefs->HasKey("c"));
    // Everything before DeleteAll goes, everything after it stays.
    prefs->SetInt("early", 1);
    prefs->DeleteAll();
    prefs->SetInt("d", 4);
    ASSERT_TRUE(prefs->Save());
  }
  auto prefs = OpenQuietly(file);
  ASSERT_TRUE(prefs);
  // Gone are "a" and "c", which came from the file, and "early", which was never saved; only "d",
  // set after DeleteAll, is left.
  ASSERT_EQ(prefs->List().size(), 1u);
  EXPECT_EQ(prefs->GetInt("d"), 4);
}

TEST(SqlitePrefs, AFailureMidSaveLeavesTheFileAsItWasAndKeepsTheChangesPending) {
  ScratchDir dir;
  const std::string file = dir.File("prefs.sqlite");
  auto prefs = OpenQuietly(file);
  ASSERT_TRUE(prefs);
  prefs->SetInt("a", 1);
  prefs->SetInt("b", 1);
  ASSERT_TRUE(prefs->Save());

  RawDb other(file);
  // RAISE(ABORT) undoes just the statement that fired the trigger and leaves the transaction open
  // with its earlier rows. That "a" and "b" are back at 1 afterwards is therefore the work of the
  // save's own rollback.
  ASSERT_TRUE(other.Exec("CREATE TRIGGER poison BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
                         "BEGIN SELECT RAISE(ABORT, 'poisoned row'); END"))
      << other.lastError;
  // The poisoned row comes third: two rows are already written when the save fails.
  prefs->SetInt("a", 2);
  prefs->SetInt("b", 2);
  prefs->SetInt("poison", 1);
  prefs->SetInt("c", 3);
  EXPECT_FALSE(prefs->Save());
  EXPECT_NE(prefs->LastError().find("poisoned row"), std::string::npos) << prefs->LastError();
  EXPECT_TRUE(prefs->HasPendingChanges());
  // Memory keeps the new value while the file holds the old one; the second connection sees only
  // what was committed.
  EXPECT_EQ(prefs->GetInt("a"), 2);
  EXPECT_EQ(other.IntOf("a"), "1");
  EXPECT_EQ(other.IntOf("b"), "1");
  EXPECT_EQ(other.IntOf("c"), "<none>");

  // Nothing is set again before the next save, so all four values can only come from the changes
  // kept pending by the failed one.
  ASSERT_TRUE(other.Exec("DROP TRIGGER poison"));
  ASSERT_TRUE(prefs->Save()) << prefs->LastError();
  EXPECT_EQ(prefs->LastError(), "");
  EXPECT_EQ(other.IntOf("a"), "2");
  EXPECT_EQ(other.IntOf("b"), "2");
  EXPECT_EQ(other.IntOf("poison"), "1");
  EXPECT_EQ(other.IntOf("c"), "3");
}

TEST(SqlitePrefs, AFailedSaveAfterDeleteAllKeepsTheOldRows) {
  ScratchDir dir;
  const std::string file = dir.File("prefs.sqlite");
  auto prefs = OpenQuietly(file);
  ASSERT_TRUE(prefs);
  prefs->SetInt("a", 1);
  prefs->SetInt("b", 2);
  ASSERT_TRUE(prefs->Save());

  RawDb other(file);
  // The trigger fires on inserts alone, so clearing the table goes through and the failure comes
  // with "x". The old rows survive only if the clearing and the insert share one transaction.
  ASSERT_TRUE(other.Exec("CREATE TRIGGER poison BEFORE INSERT ON prefs WHEN NEW.key = 'x' "
                         "BEGIN SELECT RAISE(ABORT, 'poisoned row'); END"));
  prefs->DeleteAll();
  prefs->SetInt("x", 9);
  EXPECT_FALSE(prefs->Save());
  EXPECT_EQ(other.Query("SELECT count(*) FROM prefs"), "2");

  ASSERT_TRUE(other.Exec("DROP TRIGGER poison"));
  ASSERT_TRUE(prefs->Save());
  EXPECT_EQ(other.Query("SELECT group_concat(key) FROM prefs"), "x");
}

TEST(SqlitePrefs, SaveFailsWhileAnotherProcessHoldsTheWriteLockAndSucceedsAfter) {
  ScratchDir dir;
  const std::string file = dir.File("prefs.sqlite");
  auto prefs = OpenQuietly(file);
  ASSERT_TRUE(prefs);
  // The lock is held by this same thread, so waiting could never help; a timeout of zero makes the
  // save fail at once.
  prefs->SetBusyTimeout(0);

  RawDb other(file);
  // IMMEDIATE takes the write lock straight away, although this connection writes nothing; a plain
  // BEGIN would take none until its first write.
  ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
  prefs->SetInt("Lvl", 12);
  EXPECT_FALSE(prefs->Save());
  EXPECT_FALSE(prefs->LastError().empty());
  EXPECT_TRUE(prefs->HasPendingChanges());
  ASSERT_TRUE(other.Exec("COMMIT"));

  ASSERT_TRUE(prefs->Save()) << prefs->LastError();
  EXPECT_EQ(other.IntOf("Lvl"), "12");
}

TEST(SqlitePrefs, AReaderSeesEitherTheWholeOldSaveOrTheWholeNewOne) {
  ScratchDir dir;
  const std::string file = dir.File("prefs.sqlite");
  auto prefs = OpenQuietly(file);
  ASSERT_TRUE(prefs);
  prefs->SetInt("a", 1);
  prefs->SetInt("b", 1);
  ASSERT_TRUE(prefs->Save());

  RawDb reader(file);
  // A plain BEGIN takes no snapshot; the first SELECT does. The query below must therefore come
  // before the save, or the reader would start from the new values.
  ASSERT_TRUE(reader.Exec("BEGIN"));
  EXPECT_EQ(reader.Query("SELECT sum(int_value) FROM prefs"), "2");
  prefs->SetInt("a", 2);
  prefs->SetInt("b", 2);
  ASSERT_TRUE(prefs->Save());
  // The old save sums to 1 + 1 = 2 and the new one to 2 + 2 = 4, so a 3 would mean a half-seen
  // save. Until its COMMIT the reader stays on the old snapshot.
  EXPECT_EQ(reader.Query("SELECT sum(int_value) FROM prefs"), "2");
  ASSERT_TRUE(reader.Exec("COMMIT"));
  EXPECT_EQ(reader.Query("SELECT sum(int_value) FROM prefs"), "4");
}

TEST(SqlitePrefs, FilesLeftByACrashedProcessStillHoldTheLastSave) {
  ScratchDir dir;
  const std::string file = dir.File("prefs.sqlite");
  auto prefs = OpenQuietly(file);
  ASSERT_TRUE(prefs);
  prefs->SetInt("Lvl", 42);
  prefs->SetString("LastUpdate", "63791234567890.1");
  ASSERT_TRUE(prefs->Save());
  // While the store is open its saves live in the write-ahead log; copying the pair now
  // is what a process killed mid-session leaves behind.
  ASSERT_TRUE(fs::exists(file + "-wal"));
  fs::create_directory(dir.path() / "copy");
  const std::string copy = dir.File("copy/prefs.sqlite");
  // The store must still be open here: closing the last connection folds the log into the main
  // file and removes it. The shared-memory file is not copied, since SQLite rebuilds it from the
  // log.
  fs::copy_file(file, copy);
  fs::copy_file(file + "-wal", copy + "-wal");

  auto recovered = OpenQuietly(copy);
  ASSERT_TRUE(recovered);
  EXPECT_EQ(recovered->GetInt("Lvl"), 42);
  EXPECT_EQ(recovered->GetString("LastUpdate"), "63791234567890.1");
}

// The write-ahead log of a store of a few pages stays a few pages long, however many saves
// it takes (a nearly full disk must not fill up with the game's own journal), also while
// a reader beside the game looks in now and then, and it is gone once the store closes.
TEST(SqlitePrefs, TheWriteAheadLogStaysSmallAndGoesAtClose) {
  // With pages of 4096 bytes each save adds at least one log frame of 4120, so 400 saves without
  // the log being reused would pass 1.6 MB, far over the 256 KiB allowed below.
  ScratchDir dir;
  const std::string file = dir.File("prefs.sqlite");
  auto prefs = OpenQuietly(file);
  ASSERT_TRUE(prefs);
  std::uintmax_t peak = 0;
  for (int save = 0; save < 400; ++save) {
    // The value is save + key, so every key changes with every save and each save has real rows to
    // write.
    for (int key = 0; key < 80; ++key) prefs->SetFloat("key " + std::to_string(key), static_cast<float>(save + key));
    prefs->SetString("LastUpdate", std::to_string(save));
    ASSERT_TRUE(prefs->Save()) << prefs->LastError();
    if (save % 50 == 0) {
      std::string message;
      ASSERT_TRUE(SqlitePrefs::OpenReadOnly(file, &message)) << message;
    }
    std::error_code ec;
    // On an error file_size returns the largest value of its type, so a log that is missing here
    // breaks the upper bound instead of passing as zero.
    peak = std::max(peak, fs::file_size(file + "-wal", ec));
  }
  EXPECT_GT(peak, 0u);
  EXPECT_LE(peak, 256u * 1024) << "the log's longest";
  prefs.reset();
  std::error_code ec;
  // Either outcome will do after the close: no log at all, or one of zero bytes.
  EXPECT_EQ(fs::exists(file + "-wal") ? fs::file_size(file + "-wal", ec) : 0u, 0u);
  auto reopened = OpenQuietly(file);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetString("LastUpdate"), "399");
}

TEST(SqlitePrefs, CreatesItsFoldersAndMarksTheFileAsOurs) {
  ScratchDir dir;
  const std::string file = dir.File("deep/er/prefs.sqlite");
  {
    // Nothing is set or saved, so the folders, the file and the marks checked below all have to
    // come from opening alone.
    auto prefs = OpenQuietly(file);
    ASSERT_TRUE(prefs);
  }
  ASSERT_TRUE(fs::is_regular_file(file));
  RawDb raw(file);
  EXPECT_EQ(raw.Query("PRAGMA application_id"), std::to_string(SqlitePrefs::ApplicationId));
  EXPECT_EQ(raw.Query("PRAGMA user_version"), std::to_string(SqlitePrefs::SchemaVersion));
  // Write-ahead mode is recorded in the file itself, so a connection that never asked for it
  // reports it too.
  EXPECT_EQ(raw.Query("PRAGMA journal_mode"), "wal");
}

TEST(SqlitePrefs, FilesThatAreNotOurStoreAreKeptAsideUntouchedAndAFreshStoreStarts) {
  // Writes a valid store of ours, then lets `sql` spoil it behind the store's back.
  auto spoiledStore = [](const std::string& sql) {
    // The SQL is captured by value, because the returned function runs long after the argument it
    // was built from is gone.
    return [sql](const std::string& file) {
      { auto prefs = SqlitePrefs::Open(file, nullptr); prefs->SetInt("Lvl", 3); prefs->Save(); }
      RawDb raw(file);
      EXPECT_TRUE(raw.Exec("PRAGMA ignore_check_constraints = ON; " + sql)) << raw.lastError;
    };
  };
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  const Case cases[] = {
      {"plain text", [](const std::string& f) { WriteBytes(f, "Money=100\nLvl=3\n"); }},
      // The game never leaves its store empty: an empty one is a save that was lost.
      {"an empty file", [](const std::string& f) { WriteBytes(f, ""); }},
      {"a store whose table was dropped", spoiledStore("DROP TABLE prefs")},
      {"an empty database", [](const std::string& f) { RawDb raw(f); EXPECT_TRUE(raw.Exec("PRAGMA user_version = 1; VACUUM")); }},
      {"an SQLite header over garbage",
       [](const std::string& f) {
         // The length is given because the header's 16 bytes include the closing NUL, which a
         // plain literal would drop.
         std::string bytes("SQLite format 3\0", 16);
         for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 37) % 251);
         WriteBytes(f, bytes);
       }},
      {"another program's database",
       [](const std::string& f) {
         RawDb raw(f);
         EXPECT_TRUE(raw.Exec("CREATE TABLE users(name TEXT); INSERT INTO users VALUES('ann')"));
       }},
      {"a look-alike prefs table without our id",
       [](const std::string& f) {
         RawDb raw(f);
         EXPECT_TRUE(raw.Exec("CREATE TABLE prefs(key TEXT, value TEXT); INSERT INTO prefs VALUES('Lvl', '3')"));
       }},
      {"an older layout version", spoiledStore("PRAGMA user_version = 0")},
      {"a changed table layout", spoiledStore("ALTER TABLE prefs ADD COLUMN extra TEXT")},
      {"damaged pages",
       [](const std::string& f) {
         {
           auto prefs = SqlitePrefs::Open(f, nullptr);
           // 300 rows with 40 characters of text each, plus their keys, are enough to pass the
           // three pages of 4096 bytes that the damage needs; the ASSERT below guards that.
           for (int i = 0; i < 300; ++i) prefs->SetString("key " + std::to_string(i), std::string(40, 'v'));
           prefs->Save();
         }
         std::string bytes = ReadBytes(f);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // The first 4096 bytes stay whole, so the header still carries our marks and the fault
         // shows only when the pages behind it are read. Bytes 4096 to 12287 are overwritten,
         // starting with 0xA5, 0xA4, 0xA7.
         for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0xFF));
         WriteBytes(f, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string file = dir.File("prefs.sqlite");
    c.make(file);
    // Each maker must have closed its connections, so that the main file alone is the whole
    // content and the bytes read next are all there is to compare.
    ASSERT_FALSE(fs::exists(file + "-wal"));
    const std::string original = ReadBytes(file);

    std::string message;
    auto prefs = SqlitePrefs::Open(file, &message);
    ASSERT_TRUE(prefs) << message;
    const auto aside = AsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), original);
    EXPECT_NE(message.find(aside[0].string()), std::string::npos) << message;
    EXPECT_TRUE(prefs->List().empty());

    prefs->SetInt("Lvl", 1);
    ASSERT_TRUE(prefs->Save()) << prefs->LastError();
    prefs.reset();
    auto reopened = OpenQuietly(file);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("Lvl"), 1);
    // The reopen must accept the fresh store as ours; setting it aside as well would make this
    // two.
    EXPECT_EQ(AsideFiles(dir.path()).size(), 1u);
  }
}

TEST(SqlitePrefs, AnUnreadableRowCostsOnlyItselfAndIsNamedAndStaysUntilDropped) {
  const struct {
    const char* what;
    const char* sql;
    const char* why;
  } cases[] = {
      {"an int beyond 32 bits", "UPDATE prefs SET int_value = 5000000000 WHERE key = 'Money'", "an int beyond 32 bits"},
      {"a NULL int", "UPDATE prefs SET int_value = NULL WHERE key = 'Money'", "an int without its integer"},
      {"an int row holding text", "UPDATE prefs SET text_value = 'x' WHERE key = 'Money'",
       "an int with other values beside it"},
      {"a float beyond the float range", "UPDATE prefs SET type = 1, int_value = NULL, float_value = 1e300 WHERE key = 'Money'",
       "a float beyond the float range"},
      {"float bits that are no NaN", "UPDATE prefs SET type = 1, int_value = 5 WHERE key = 'Money'",
       "float bits that are no NaN"},
      {"a NULL string", "UPDATE prefs SET type = 2, int_value = NULL WHERE key = 'Money'", "a string without its text"},
      {"an unknown type", "UPDATE prefs SET type = 7 WHERE key = 'Money'", "an unknown type"},
  };
  // Each statement spoils the "Money" row alone. A row's type says which value column counts, 1
  // for a float and 2 for a string, and the reason in the third field must appear in the message
  // word for word.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string file = dir.File("prefs.sqlite");
    {
      auto prefs = OpenQuietly(file);
      prefs->SetInt("Lvl", 31);
      prefs->SetInt("Money", 5);
      prefs->SetString("LastUpdate", "63791234567890.1");
      ASSERT_TRUE(prefs->Save());
    }
    {
      RawDb raw(file);
      ASSERT_TRUE(raw.Exec(std::string("PRAGMA ignore_check_constraints = ON; ") + c.sql)) << raw.lastError;
    }
    std::string message;
    // Opened directly and not through OpenQuietly, because here a message is expected.
    auto prefs = SqlitePrefs::Open(file, &message);
    ASSERT_TRUE(prefs) << message;
    EXPECT_TRUE(AsideFiles(dir.path()).empty()) << "the file stays where it is";
    EXPECT_NE(message.find("under \"Money\" (" + std::string(c.why) + ")"), std::string::npos) << message;
    EXPECT_EQ(prefs->GetInt("Lvl"), 31);
    EXPECT_EQ(prefs->GetString("LastUpdate"), "63791234567890.1");
    // To the game the row is simply absent; it is listed apart in what the open reports.
    EXPECT_FALSE(prefs->HasKey("Money"));
    ASSERT_EQ(prefs->Opened().unreadable.size(), 1u);

    // A save of other keys leaves the row for whoever keeps a copy first.
    prefs->SetInt("Lvl", 32);
    // The row survives only because a save writes the changed keys and does not rebuild the table
    // from memory.
    ASSERT_TRUE(prefs->Save());
    EXPECT_NE(RawDb(file).Query("SELECT count(*) FROM prefs WHERE key = 'Money'"), "0");
    prefs->DropUnreadableRows();
    ASSERT_TRUE(prefs->Save()) << prefs->LastError();
    prefs.reset();
    // The quiet reopen shows that the spoiled row has left the file, while the 32 saved before the
    // drop is still there.
    auto reopened = OpenQuietly(file);
    EXPECT_EQ(reopened->GetInt("Lvl"), 32);
    EXPECT_TRUE(reopened->Opened().unreadable.empty());
  }
}

TEST(SqlitePrefs, ASealedStoreKeepsWhatItHoldsAndWritesNothingMore) {
  ScratchDir dir;
  const std::string file = dir.File("prefs.sqlite");
  auto prefs = OpenQuietly(file);
  prefs->ReplaceAll({{"Lvl", Prefs::Value{std::int32_t{12}}}, {"Money", Prefs::Value{512.0f}}});
  ASSERT_TRUE(prefs->Save());
  prefs->Seal();
  // What a game still running does after another save took its place.
  prefs->SetInt("Lvl", 1);
  prefs->SetFloat("Money", 0);
  prefs->DeleteKey("Lvl");
  prefs->DeleteAll();
  // Save answers true although nothing is written, so a game still running sees no failure to
  // report or retry.
  EXPECT_TRUE(prefs->Save());
  // The seal holds in memory as well: the read gives the 12 from before it, not the later 1 or a
  // deleted key.
  EXPECT_EQ(prefs->GetInt("Lvl"), 12);
  prefs.reset();
  auto reopened = OpenQuietly(file);
  EXPECT_EQ(reopened->GetInt("Lvl"), 12);
  EXPECT_EQ(reopened->GetFloat("Money"), 512);
}

TEST(SqlitePrefs, AStoreOfANewerGameIsRefusedAndLeftAsItIs) {
  ScratchDir dir;
  const std::string file = dir.File("prefs.sqlite");
  {
    auto prefs = OpenQuietly(file);
    prefs->SetInt("Lvl", 3);
    ASSERT_TRUE(prefs->Save());
  }
  // The temporary connection closes at the end of this statement, so the change is in the main
  // file before its bytes are read. The 2 has to stay above SchemaVersion: an older number, like
  // the 0 tested earlier, gets the file set aside instead.
  ASSERT_TRUE(RawDb(file).Exec("PRAGMA user_version = 2"));
  const std::string before = ReadBytes(file);
  // Both ways of opening must refuse, and the one that may write must neither set the file aside
  // nor change a byte of it.
  for (bool readOnly : {false, true}) {
    std::string message;
    auto prefs = readOnly ? SqlitePrefs::OpenReadOnly(file, &message) : SqlitePrefs::Open(file, &message);
    EXPECT_FALSE(prefs);
    EXPECT_NE(message.find("newer version of the game"), std::string::npos) << message;
  }
  EXPECT_TRUE(AsideFiles(dir.path()).empty());
  EXPECT_EQ(ReadBytes(file), before);
}

TEST(SqlitePrefs, SettingAsideNeverReplacesAnEarlierBrokenFile) {
  ScratchDir dir;
  const std::string file = dir.File("prefs.sqlite");
  const std::string contents[] = {"first broken file", "second broken file", "third broken file"};
  // Each round overwrites the fresh store left by the round before. The rounds follow one another
  // at once, so aside names resting on the time alone could collide and lose a file.
  for (const std::string& text : contents) {
    WriteBytes(file, text);
    std::string message;
    ASSERT_TRUE(SqlitePrefs::Open(file, &message));
    EXPECT_FALSE(message.empty());
  }
  std::vector<std::string> kept;
  for (const fs::path& p : AsideFiles(dir.path())) kept.push_back(ReadBytes(p));
  // The directory gives no fixed order; sorted, the three texts fall into the order in which they
  // are listed above.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, std::vector<std::string>(std::begin(contents), std::end(contents)));
}

TEST(SqlitePrefs, AStaleWriteAheadLogTravelsWithTheFileSetAside) {
  // A live store's log that holds a later save but not the file header, next to a main
  // file that has since been overwritten or emptied. The log may be the only copy of that
  // save, so it must end up beside the file it belongs to, not be dropped by the fresh store.
  const std::string mains[] = {std::string(8192, 'j'), "junk", ""};
  for (const std::string& main : mains) {
    SCOPED_TRACE(main.size());
    ScratchDir dir;
    const std::string live = dir.File("live/prefs.sqlite");
    auto source = OpenQuietly(live);
    ASSERT_TRUE(source);
    // The checkpoint moves everything into the main file and cuts the log to nothing, so the log
    // copied below holds only the pages of the later save.
    RawDb(live).Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    source->SetInt("Lvl", 77);
    ASSERT_TRUE(source->Save());
    const std::string file = dir.File("prefs.sqlite");
    // The source store is still open, which is why its log still exists to be copied.
    fs::copy_file(live + "-wal", file + "-wal");
    const std::string log = ReadBytes(file + "-wal");
    WriteBytes(file, main);

    std::string message;
    auto prefs = SqlitePrefs::Open(file, &message);
    ASSERT_TRUE(prefs) << message;
    // The value 77 lives in the log alone; finding it here would mean that the fresh store had
    // taken over a log belonging to another file.
    EXPECT_FALSE(prefs->HasKey("Lvl"));
    const auto aside = AsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), main);
    // The log carries the name of the file set aside plus "-wal", which is where SQLite looks for
    // it when that file is opened.
    EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), log);
  }
}

TEST(SqlitePrefs, AFileThatCannotBeReachedIsReportedAndLeftAlone) {
  ScratchDir dir;
  const std::string file = dir.File("prefs.sqlite");
  // A folder in the file's place cannot be opened as a database, yet it could be renamed; the
  // checks below make sure it is not set aside like a broken store.
  fs::create_directory(file);
  std::string message;
  EXPECT_FALSE(SqlitePrefs::Open(file, &message));
  EXPECT_NE(message.find(file), std::string::npos) << message;
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_TRUE(AsideFiles(dir.path()).empty());
}

// Opening to read leaves the folder exactly as it was (no journal, no lock file, nothing
// set aside) and refuses to save; a broken file is reported and stays where it is.
TEST(SqlitePrefs, OpenedToReadItWritesNothingAnywhere) {
  ScratchDir dir;
  const std::string file = dir.File("prefs.sqlite");
  {
    auto prefs = OpenQuietly(file);
    prefs->SetInt("Lvl", 7);
    prefs->SetString("Inv.BoosterMoney", "63791234567890,5");
    ASSERT_TRUE(prefs->Save());
  }
  const auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  // Taken once the writing store has closed, so its log and shared-memory file are gone and any
  // such name seen later comes from the reader.
  const std::vector<std::string> before = listing();
  const std::string bytes = ReadBytes(file);
  std::string message;
  {
    auto read = SqlitePrefs::OpenReadOnly(file, &message);
    ASSERT_TRUE(read) << message;
    EXPECT_EQ(read->GetInt("Lvl"), 7);
    EXPECT_EQ(read->GetString("Inv.BoosterMoney"), "63791234567890,5");
    // The change itself is accepted in memory; it is the save that refuses.
    read->SetInt("Lvl", 8);
    EXPECT_FALSE(read->Save());
    EXPECT_NE(read->LastError().find("only to be read"), std::string::npos);
    // Listed while the reader is still open, because a log or shared-memory file made by it could
    // vanish again at its close.
    EXPECT_EQ(listing(), before);
  }
  EXPECT_EQ(ReadBytes(file), bytes);

  EXPECT_FALSE(SqlitePrefs::OpenReadOnly(dir.File("missing.sqlite"), &message));
  EXPECT_NE(message.find("no preference store"), std::string::npos);
  WriteBytes(dir.File("broken.sqlite"), std::string(600, 'x'));
  EXPECT_FALSE(SqlitePrefs::OpenReadOnly(dir.File("broken.sqlite"), &message));
  EXPECT_NE(message.find("is not a usable preference store"), std::string::npos) << message;
  EXPECT_EQ(ReadBytes(dir.File("broken.sqlite")), std::string(600, 'x'));
}
