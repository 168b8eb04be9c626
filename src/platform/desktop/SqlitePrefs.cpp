// SqlitePrefs: opening, checking and setting aside the store file, loading it into memory,
// and writing each save as one transaction of statements prepared once at open.
#include "platform/desktop/SqlitePrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/FloatBits.h"

namespace {

namespace fs = std::filesystem;

// A second process (the `prefs` command next to a running game) may hold the write lock
// for a moment; longer than this and the save gives up and is retried by the next one.
constexpr int DefaultBusyTimeoutMs = 250;

// Compared verbatim with what the file says, so it must stay byte-identical from one
// version of the game to the next; a new layout needs a new SchemaVersion. The type test
// is a BETWEEN, not IN (0, 1, 2): SQLite builds a throwaway table for a three-value IN
// list on every row written, which made a save ten times slower.
constexpr const char* TableSql =
    "CREATE TABLE prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL CHECK(type BETWEEN 0 AND 2), "
    "int_value INTEGER, "
    "float_value ANY, "
    "text_value TEXT, "
    "CHECK(CASE type "
    "WHEN 0 THEN typeof(int_value) = 'integer' AND int_value BETWEEN -2147483648 AND 2147483647 "
    "AND float_value IS NULL AND text_value IS NULL "
    "WHEN 1 THEN text_value IS NULL AND ((typeof(float_value) = 'real' AND int_value IS NULL) "
    "OR (float_value IS NULL AND typeof(int_value) = 'integer' AND int_value BETWEEN 0 AND 4294967295)) "
    "WHEN 2 THEN typeof(text_value) = 'text' AND int_value IS NULL AND float_value IS NULL "
    "ELSE 0 END)"
    ") STRICT, WITHOUT ROWID";

enum StoredType { StoredInt = 0, StoredFloat = 1, StoredString = 2 };

// The write-ahead log is checkpointed once it holds 32 pages (4 KiB each, about 130 KiB)
// and cut back to 256 KiB whenever it restarts: a save is a few pages.
constexpr const char* kJournalPragmas =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=32; "
    "PRAGMA journal_size_limit=262144";

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

std::string ErrorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// The codes that say "these bytes are not a good store", as opposed to "the file cannot
// be reached right now" (locked, no permission, disk error), which must never cost the
// player the file.
bool MeansBroken(int code) {
  code &= 0xff;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT;
}

bool IsNan(float f) { return f != f; }

// SQLite's own words for it, which the save notices and `not saved:` pass on.
constexpr const char* kDiskFull = "database or disk is full";


struct Inspection {
  enum Verdict { Good, Fresh, Broken, Unavailable, TooNew } verdict = Fresh;
  std::string reason;
  bool noSpace = false;  // Unavailable because the disk is full
  std::vector<std::pair<std::string, Prefs::Value>> entries;
  std::vector<SqlitePrefs::UnreadableRow> unreadable;  // rows that cost only themselves
};

Inspection Verdict(Inspection::Verdict verdict, std::string reason) {
  Inspection out;
  out.verdict = verdict;
  out.reason = std::move(reason);
  return out;
}

// Why a failed call disqualifies the file, or why the file cannot be judged at all.
Inspection Failure(sqlite3* db, int code, const char* what) {
  if (MeansBroken(code)) return Verdict(Inspection::Broken, std::string(what) + ": " + ErrorOf(db));
  Inspection out = Verdict(Inspection::Unavailable, ErrorOf(db));
  out.noSpace = (code & 0xff) == SQLITE_FULL || (db && sqlite3_system_errno(db) == ENOSPC);
  return out;
}

// A disk with next to nothing free: SQLite reports the shared-memory file it cannot grow
// there as a plain I/O error.
bool DiskNearlyFull(const std::string& file) {
  const fs::path path(file);
  struct statvfs st {};
  if (::statvfs((path.has_parent_path() ? path.parent_path() : fs::path(".")).c_str(), &st) != 0) return false;
  return static_cast<unsigned long long>(st.f_bavail) * st.f_frsize < 64 * 1024;
}

// One integer from a statement that yields one row, e.g. a pragma.
bool QueryInt(sqlite3* db, const char* sql, std::int64_t* out, int* code) {
  sqlite3_stmt* raw = nullptr;
  *code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Statement s(raw);
  if (*code != SQLITE_OK) return false;
  *code = sqlite3_step(s.get());
  if (*code != SQLITE_ROW) return false;
  *out = sqlite3_column_int64(s.get(), 0);
  *code = SQLITE_OK;
  return true;
}

// Reads one row into a value; the reason when its columns do not hold a value of its
// type, null when they do.
const char* DecodeRow(sqlite3_stmt* s, Prefs::Value* value) {
  if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) return "a type that is not a number";
  const std::int64_t type = sqlite3_column_int64(s, 1);
  const int intType = sqlite3_column_type(s, 2);
  const int floatType = sqlite3_column_type(s, 3);
  const int textType = sqlite3_column_type(s, 4);
  const std::int64_t i = sqlite3_column_int64(s, 2);
  if (type == StoredInt) {
    if (intType != SQLITE_INTEGER) return "an int without its integer";
    if (floatType != SQLITE_NULL || textType != SQLITE_NULL) return "an int with other values beside it";
    if (i < INT32_MIN || i > INT32_MAX) return "an int beyond 32 bits";
    *value = static_cast<std::int32_t>(i);
    return nullptr;
  }
  if (type == StoredFloat) {
    if (textType != SQLITE_NULL) return "a float with a text beside it";
    if (floatType == SQLITE_FLOAT && intType == SQLITE_NULL) {
      const double d = sqlite3_column_double(s, 3);
      // A finite double beyond the float range was not written by us; rounding it to
      // infinity would invent a value.
      if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return "a float beyond the float range";
      *value = static_cast<float>(d);
      return nullptr;
    }
    if (floatType == SQLITE_NULL && intType == SQLITE_INTEGER && i >= 0 && i <= UINT32_MAX) {
      const float f = FloatOfBits(static_cast<std::uint32_t>(i));
      if (!IsNan(f)) return "float bits that are no NaN";  // only NaNs are kept as bits
      *value = f;
      return nullptr;
    }
    return floatType == SQLITE_NULL && intType == SQLITE_NULL ? "a float without its value" : "a malformed float";
  }
  if (type == StoredString) {
    if (textType != SQLITE_TEXT) return "a string without its text";
    if (intType != SQLITE_NULL || floatType != SQLITE_NULL) return "a string with other values beside it";
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 4));
    const int bytes = sqlite3_column_bytes(s, 4);
    *value = std::string(text ? text : "", static_cast<std::size_t>(bytes));
    return nullptr;
  }
  return "an unknown type";
}

// "file:<path>?immutable=1": SQLite reads the file without locking it and without the
// shared-memory file beside it, so nothing is written even next to it, and a store on a
// read-only disk can still be read. Only sound when no write-ahead log holds saves.
std::string ImmutableUri(const std::string& file) {
  std::string uri = "file:";
  for (const unsigned char c : file) {
    if (c == '%' || c == '?' || c == '#') {
      static const char hex[] = "0123456789ABCDEF";
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?immutable=1";
}

// Why the store cannot be written and what the player can do about it, in words; empty
// when nothing more specific than SQLite's own message is known.
std::string WhyNotWritable(const std::string& file, int code) {
  if ((code & 0xff) == SQLITE_FULL) return "the disk is full; free some space on it and start again";
  if ((code & 0xff) == SQLITE_BUSY) return "another program holds it; close that program and start again";
  const fs::path path(file);
  const std::string folder = path.has_parent_path() ? path.parent_path().string() : std::string(".");
  for (const std::string& target : {file, folder}) {
    if (::access(target.c_str(), F_OK) != 0 || ::access(target.c_str(), W_OK) == 0) continue;
    if (errno == EROFS)
      return "it is on a read-only disk; make the disk writable or choose another data folder";
    return (target == file ? std::string("the file is read-only") : "its folder " + folder + " is read-only") +
           "; make it writable or choose another data folder";
  }
  if ((code & 0xff) == SQLITE_READONLY) return "it is read-only; make it writable or choose another data folder";
  return "";
}

// Judges an existing file through a read-only connection, so that a file which turns
// out not to be ours is left exactly as it was found, and reads its entries if it is.
// How an inspection reads: as one reader among others, without any lock or file beside it
// (only sound without a write-ahead log), or holding the file alone with the log's index
// in memory, which needs no shared-memory file either (a full disk cannot hold one).
enum class ReadMode { Shared, Immutable, Exclusive };

Inspection Inspect(const std::string& file, ReadMode mode = ReadMode::Shared) {
  sqlite3* raw = nullptr;
  const bool immutable = mode == ReadMode::Immutable;
  const std::string name = immutable ? ImmutableUri(file) : file;
  // SQLite keeps the log's index in memory only for a connection that may write; this one
  // is kept from writing by query_only, and from folding the log in when it closes.
  const int flags = mode == ReadMode::Exclusive ? SQLITE_OPEN_READWRITE
                                                : SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
  int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  DbHandle db(raw);
  if (code != SQLITE_OK) return Failure(db.get(), code, "cannot be opened");
  sqlite3_busy_timeout(db.get(), DefaultBusyTimeoutMs);
  if (mode == ReadMode::Exclusive) {
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    code = sqlite3_exec(db.get(), "PRAGMA query_only=1; PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Failure(db.get(), code, "cannot be opened");
  }

  std::int64_t appId = 0, version = 0, objects = 0;
  if (!QueryInt(db.get(), "PRAGMA application_id", &appId, &code))
    return Failure(db.get(), code, "not an SQLite database");
  if (!QueryInt(db.get(), "PRAGMA user_version", &version, &code) ||
      !QueryInt(db.get(), "SELECT count(*) FROM sqlite_master", &objects, &code))
    return Failure(db.get(), code, "damaged");

  // This game writes its table in the same transaction that marks the file as ours, so a
  // store without it was emptied behind the game's back: a save lost, not a new game.
  if (objects == 0) return Verdict(Inspection::Broken, "an SQLite database that holds no table");
  if (appId != SqlitePrefs::ApplicationId)
    return Verdict(Inspection::Broken, "an SQLite database of another program");
  // A newer game's store is never set aside or written to: this game would misread it.
  if (version > SqlitePrefs::SchemaVersion)
    return Verdict(Inspection::TooNew, "it was written by a newer version of the game (store layout " +
                                           std::to_string(version) + "; this game reads layout " +
                                           std::to_string(SqlitePrefs::SchemaVersion) + ")");
  if (version != SqlitePrefs::SchemaVersion)
    return Verdict(Inspection::Broken, "layout version " + std::to_string(version) + ", this game reads version " +
                                           std::to_string(SqlitePrefs::SchemaVersion));

  {
    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check(1)", -1, &check, nullptr);
    Statement s(check);
    if (code == SQLITE_OK) code = sqlite3_step(s.get());
    if (code != SQLITE_ROW) return Failure(db.get(), code, "damaged");
    const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    if (!result || std::strcmp(result, "ok") != 0)
      return Verdict(Inspection::Broken, std::string("damaged: ") + (result ? result : "?"));
  }

  {
    sqlite3_stmt* table = nullptr;
    code = sqlite3_prepare_v2(db.get(), "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1,
                              &table, nullptr);
    Statement s(table);
    if (code == SQLITE_OK) code = sqlite3_step(s.get());
    if (code == SQLITE_DONE) return Verdict(Inspection::Broken, "no prefs table");
    if (code != SQLITE_ROW) return Failure(db.get(), code, "damaged");
    const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    if (!sql || std::strcmp(sql, TableSql) != 0) return Verdict(Inspection::Broken, "unexpected prefs table layout");
  }

  Inspection out;
  out.verdict = Inspection::Good;
  sqlite3_stmt* rows = nullptr;
  code = sqlite3_prepare_v2(db.get(), "SELECT key, type, int_value, float_value, text_value FROM prefs", -1, &rows,
                            nullptr);
  Statement s(rows);
  if (code != SQLITE_OK) return Failure(db.get(), code, "damaged");
  while ((code = sqlite3_step(s.get())) == SQLITE_ROW) {
    // The table is STRICT, so a key is always text; anything else is not a store of ours.
    if (sqlite3_column_type(s.get(), 0) != SQLITE_TEXT) return Verdict(Inspection::Broken, "a key that is not text");
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    std::string keyText(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 0)));
    Prefs::Value value;
    if (const char* why = DecodeRow(s.get(), &value)) {
      out.unreadable.push_back({std::move(keyText), why});
      continue;
    }
    out.entries.emplace_back(std::move(keyText), std::move(value));
  }
  if (code != SQLITE_DONE) return Failure(db.get(), code, "damaged");
  return out;
}

// `under "Money" (a float beyond the float range)`, the first few by name.
std::string DescribeUnreadable(const std::vector<SqlitePrefs::UnreadableRow>& rows) {
  constexpr std::size_t kNamed = 3;
  std::string out = rows.size() == 1 ? "the row " : std::to_string(rows.size()) + " rows ";
  for (std::size_t i = 0; i < rows.size() && i < kNamed; ++i)
    out += (i ? ", " : "") + std::string("under \"") + rows[i].key + "\" (" + rows[i].why + ")";
  if (rows.size() > kNamed) out += " and " + std::to_string(rows.size() - kNamed) + " more";
  return out;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Renames the file and its journal companions to a free "<file>.broken-<stamp>" name. The
// write-ahead log must travel with it: it may hold the only copy of the last saves, and
// left behind it would be dropped or replayed by the fresh store that takes the old name.
bool MoveAside(const std::string& file, std::string* aside, std::string* error) {
  char stamp[32] = "unknown";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = file + ".broken-" + stamp;
  static const char* const companions[] = {"-wal", "-shm", "-journal"};
  std::string target = base;
  for (int n = 2;; ++n) {
    bool taken = Exists(target);
    for (const char* suffix : companions) taken = taken || Exists(target + suffix);
    if (!taken) break;
    target = base + "-" + std::to_string(n);
  }
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    *error = "cannot rename it to " + target + ": " + ec.message();
    return false;
  }
  for (const char* suffix : companions) {
    if (!Exists(file + suffix)) continue;
    fs::rename(file + suffix, target + suffix, ec);
    if (ec) {
      *error = "cannot rename " + file + suffix + " to " + target + suffix + ": " + ec.message();
      return false;
    }
  }
  *aside = target;
  return true;
}

// The bytes of a finished file on disk before it takes a name that says it is whole.
bool SyncFile(const std::string& file, std::string* error) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fdatasync(fd) != 0) {
    *error = std::string("cannot sync the copy: ") + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}

bool Exec(sqlite3* db, const char* sql, std::string* error) {
  char* text = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &text) == SQLITE_OK) return true;
  *error = text && *text ? text : ErrorOf(db);
  sqlite3_free(text);
  if (error->empty()) *error = "unknown failure";
  return false;
}

}  // namespace

SqlitePrefs::SqlitePrefs(std::string file, sqlite3* db) : file_(std::move(file)), db_(db) {}

SqlitePrefs::~SqlitePrefs() {
  for (sqlite3_stmt* s : {begin_, commit_, rollback_, upsert_, delete_, deleteAll_}) sqlite3_finalize(s);
  // Everything into the file and the log cut to nothing, also when a reader beside the
  // game keeps SQLite from removing the log at close; a reader in the middle of a read
  // makes this a no-op, and the log is folded in by the next game.
  if (db_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  sqlite3_close_v2(db_);
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::string& file, std::string* message) {
  std::string scratch;
  std::string& msg = message ? *message : scratch;
  msg.clear();
  try {
    std::error_code ec;
    const fs::path path(file);
    if (path.has_parent_path()) {
      fs::create_directories(path.parent_path(), ec);
      if (ec) {
        msg = "cannot create the folder " + path.parent_path().string() + ": " + ec.message();
        return nullptr;
      }
    }

    Inspection found;
    OpenReport setAside;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() != fs::file_type::not_found) {
      if (ec) {
        msg = "cannot read " + file + ": " + ec.message();
        return nullptr;
      }
      if (status.type() != fs::file_type::regular) {
        msg = file + " is not a regular file";
        return nullptr;
      }
      // SQLite files are at least one 512-byte page long. An empty one is a save that was
      // lost (the game never leaves its store empty), and SQLite would take it as a new
      // database and delete the write-ahead log beside it, which may hold every save.
      const std::uintmax_t size = fs::file_size(path, ec);
      if (!ec && size < 512)
        found = Verdict(Inspection::Broken, size > 0                  ? "too short to be a database"
                                            : Exists(file + "-wal") ? "empty, beside a write-ahead log"
                                                                    : "empty (0 bytes)");
      else
        found = Inspect(file);
      // A full disk has no room for the shared-memory file a reader needs: the store is
      // read without one, and the game plays on it until the disk has room again.
      if (found.verdict == Inspection::Unavailable && (found.noSpace || DiskNearlyFull(file))) {
        const std::uintmax_t log = fs::file_size(file + "-wal", ec);
        const bool logHoldsSaves = !ec && log > 0;
        Inspection again = Inspect(file, logHoldsSaves ? ReadMode::Exclusive : ReadMode::Immutable);
        if (again.verdict != Inspection::Unavailable) found = std::move(again);
      }
      if (found.verdict == Inspection::TooNew) {
        msg = "cannot read the preference store " + file + ": " + found.reason;
        return nullptr;
      }
      if (found.verdict == Inspection::Unavailable) {
        // A store on a read-only disk cannot even be inspected in write-ahead mode; that
        // is a store the game cannot write, which is what the player needs to hear.
        const std::string why = WhyNotWritable(file, SQLITE_CANTOPEN);
        msg = why.empty() ? "cannot read the preference store " + file + ": " + found.reason
                          : "cannot write the preference store " + file + ": " + why;
        return nullptr;
      }
      if (found.verdict == Inspection::Broken) {
        std::string aside, error;
        if (!MoveAside(file, &aside, &error)) {
          msg = file + " is not a usable preference store (" + found.reason + ") and " + error;
          return nullptr;
        }
        msg = file + " is not a usable preference store (" + found.reason + "); it was kept as " + aside +
              " and a fresh store was started";
        setAside = {aside, found.reason, {}};
      }
    }

    std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(file, nullptr));
    const bool createTable = found.verdict != Inspection::Good;
    std::string error;
    int failure = SQLITE_OK;
    bool noSpace = false;
    if (!prefs->Connect(createTable, &error, &failure, &noSpace)) {
      if (!noSpace && !DiskNearlyFull(file)) {
        const std::string why = WhyNotWritable(file, failure);
        msg += (msg.empty() ? "" : "; ") +
               (why.empty() ? "cannot open the preference store " + file + ": " + error
                            : "cannot write the preference store " + file + ": " + why);
        return nullptr;
      }
      // What the store holds is known; only writing must wait for room on the disk. The
      // game plays on it, and every save tries again.
      prefs->reconnect_ = true;
      prefs->createTable_ = createTable;
      prefs->lastError_ = kDiskFull;
      msg += (msg.empty() ? "" : "; ") + file + " cannot be written: " + kDiskFull +
             "; the game plays on and saves as soon as there is room";
    }
    for (auto& [key, value] : found.entries) prefs->LoadEntry(std::move(key), std::move(value));
    prefs->opened_ = std::move(setAside);
    if (!found.unreadable.empty()) {
      msg += (msg.empty() ? "" : "; ") + file + ": " + DescribeUnreadable(found.unreadable) +
             " could not be read and take their defaults; the rest loaded";
      prefs->opened_.unreadable = std::move(found.unreadable);
    }
    return prefs;
  } catch (const std::exception& e) {
    msg += (msg.empty() ? "" : "; ") + std::string("cannot open the preference store ") + file + ": " + e.what();
    return nullptr;
  }
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::OpenReadOnly(const std::string& file, std::string* message) {
  std::string scratch;
  std::string& msg = message ? *message : scratch;
  msg.clear();
  try {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) {
      msg = "no preference store at " + file;
      return nullptr;
    }
    if (ec || status.type() != fs::file_type::regular) {
      msg = file + " is not a regular file";
      return nullptr;
    }
    // Without a write-ahead log every save is in the file itself, and the immutable mode
    // reads it without writing so much as a lock beside it.
    Inspection found = Inspect(file, Exists(file + "-wal") ? ReadMode::Shared : ReadMode::Immutable);
    if (found.verdict == Inspection::Unavailable || found.verdict == Inspection::TooNew) {
      msg = "cannot read the preference store " + file + ": " + found.reason;
      return nullptr;
    }
    if (found.verdict == Inspection::Broken) {
      msg = file + " is not a usable preference store (" + found.reason + "); the game sets it aside when it next starts";
      return nullptr;
    }
    std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(file, nullptr));
    for (auto& [key, value] : found.entries) prefs->LoadEntry(std::move(key), std::move(value));
    prefs->opened_.unreadable = std::move(found.unreadable);
    return prefs;
  } catch (const std::exception& e) {
    msg = "cannot read the preference store " + file + ": " + e.what();
    return nullptr;
  }
}

void SqlitePrefs::DropUnreadableRows() {
  for (const UnreadableRow& row : opened_.unreadable) ForgetStored(row.key);
  opened_.unreadable.clear();
}

bool SqlitePrefs::BackupTo(const std::string& target, std::string* error) {
  if (!db_) {
    *error = reconnect_ ? "cannot back up " + file_ + ": " + lastError_ : "the store is open for reading only";
    return false;
  }
  const std::string partial = target + ".partial";
  std::error_code ec;
  fs::remove(partial, ec);
  sqlite3* raw = nullptr;
  int code = sqlite3_open_v2(partial.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
  DbHandle copy(raw);
  std::string why;
  // The copy becomes a backup only by the rename at the end, so a journal of its own would
  // guard nothing; one sync before the rename makes it whole on disk.
  if (code == SQLITE_OK && !Exec(copy.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", &why))
    code = SQLITE_ERROR;
  if (code == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", db_, "main");
    if (backup) {
      code = sqlite3_backup_step(backup, -1);
      const int finished = sqlite3_backup_finish(backup);
      if (code == SQLITE_DONE && finished == SQLITE_OK) {
        // The copied header says write-ahead log; a backup is one plain file.
        if (!Exec(copy.get(), "PRAGMA journal_mode=DELETE", &why)) code = SQLITE_ERROR;
      } else {
        why = ErrorOf(copy.get());
        code = SQLITE_ERROR;
      }
    } else {
      why = ErrorOf(copy.get());
      code = SQLITE_ERROR;
    }
  } else {
    why = ErrorOf(copy.get());
  }
  const bool closed = sqlite3_close(copy.release()) == SQLITE_OK;
  if (code == SQLITE_DONE || code == SQLITE_OK) {
    if (!closed) {
      why = "the copy could not be closed";
    } else if (!SyncFile(partial, &why)) {
    } else {
      fs::rename(partial, target, ec);
      if (!ec) return true;
      why = "cannot rename it to " + target + ": " + ec.message();
    }
  }
  fs::remove(partial, ec);
  fs::remove(partial + "-journal", ec);
  *error = "cannot back up " + file_ + " to " + target + ": " + (why.empty() ? "unknown failure" : why);
  return false;
}

bool SqlitePrefs::Connect(bool createTable, std::string* error, int* failure, bool* noSpace) {
  sqlite3* raw = nullptr;
  // One thread uses the store (the engine's main thread), so SQLite's own locking is waste.
  const int code = sqlite3_open_v2(file_.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  DbHandle db(raw);
  error->clear();
  *failure = code;
  if (code == SQLITE_OK) {
    sqlite3_busy_timeout(db.get(), DefaultBusyTimeoutMs);
    sqlite3_extended_result_codes(db.get(), 1);
    // WAL may be refused (a file system without shared memory); the store still works.
    // The log is folded back into the file every few saves, and cut back whenever it
    // restarts, so a store of a few pages never needs more than a few pages of log on a
    // nearly full disk: SQLite's default lets it grow to 4 MB first.
    if (Exec(db.get(), kJournalPragmas, error) && createTable) {
      const std::string create = std::string("BEGIN IMMEDIATE; ") + TableSql + "; PRAGMA application_id=" +
                                 std::to_string(ApplicationId) + "; PRAGMA user_version=" +
                                 std::to_string(SchemaVersion) + "; COMMIT";
      if (!Exec(db.get(), create.c_str(), error)) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (!error->empty()) *failure = sqlite3_extended_errcode(db.get());
  } else {
    *error = ErrorOf(db.get());
  }
  *noSpace = (*failure & 0xff) == SQLITE_FULL || (db && sqlite3_system_errno(db.get()) == ENOSPC);
  if (!error->empty()) {
    // A store made now and not set up holds nothing: no empty file stays to be taken for a
    // save that was lost.
    db.reset();
    std::error_code ec;
    if (createTable && fs::file_size(file_, ec) == 0 && !ec)
      for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file_ + suffix, ec);
    return false;
  }
  db_ = db.release();
  if (Prepare(error)) return true;
  *noSpace = false;
  for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
  return false;
}

bool SqlitePrefs::Prepare(std::string* message) {
  struct {
    sqlite3_stmt** target;
    const char* sql;
  } const statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_,
       "INSERT INTO prefs(key, type, int_value, float_value, text_value) VALUES(?1, ?2, ?3, ?4, ?5) "
       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, int_value = excluded.int_value, "
       "float_value = excluded.float_value, text_value = excluded.text_value"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
  };
  for (const auto& s : statements) {
    if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.target, nullptr) != SQLITE_OK) {
      *message = ErrorOf(db_);
      return false;
    }
  }
  return true;
}

void SqlitePrefs::SetBusyTimeout(int milliseconds) {
  if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

bool SqlitePrefs::Step(sqlite3_stmt* statement) {
  const int code = sqlite3_step(statement);
  const bool ok = code == SQLITE_DONE || code == SQLITE_ROW;
  if (!ok) lastError_ = ErrorOf(db_);
  sqlite3_reset(statement);
  return ok;
}

bool SqlitePrefs::WriteChange(const Change& change) {
  if (change.key.size() > static_cast<std::size_t>(INT_MAX)) {
    lastError_ = "key too long";
    return false;
  }
  sqlite3_stmt* s = change.value ? upsert_ : delete_;
  int bound = sqlite3_bind_text(s, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
  if (change.value) {
    const Prefs::Value& value = *change.value;
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      bound |= sqlite3_bind_int(s, 2, StoredInt);
      bound |= sqlite3_bind_int64(s, 3, *i);
      bound |= sqlite3_bind_null(s, 4);
      bound |= sqlite3_bind_null(s, 5);
    } else if (const auto* f = std::get_if<float>(&value)) {
      bound |= sqlite3_bind_int(s, 2, StoredFloat);
      if (IsNan(*f)) {
        bound |= sqlite3_bind_int64(s, 3, BitsOf(*f));
        bound |= sqlite3_bind_null(s, 4);
      } else {
        bound |= sqlite3_bind_null(s, 3);
        bound |= sqlite3_bind_double(s, 4, static_cast<double>(*f));
      }
      bound |= sqlite3_bind_null(s, 5);
    } else {
      const std::string& text = std::get<std::string>(value);
      if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        lastError_ = "value too long under key \"" + change.key + "\"";
        sqlite3_clear_bindings(s);
        return false;
      }
      bound |= sqlite3_bind_int(s, 2, StoredString);
      bound |= sqlite3_bind_null(s, 3);
      bound |= sqlite3_bind_null(s, 4);
      bound |= sqlite3_bind_text(s, 5, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
  }
  bool ok = bound == SQLITE_OK;
  if (!ok)
    lastError_ = ErrorOf(db_);
  else
    ok = Step(s);
  sqlite3_clear_bindings(s);
  return ok;
}

bool SqlitePrefs::FlushUnguarded(bool clearAll, const std::vector<Change>& changes) {
  if (!Step(begin_)) return false;
  bool ok = !clearAll || Step(deleteAll_);
  for (std::size_t i = 0; ok && i < changes.size(); ++i) ok = WriteChange(changes[i]);
  ok = ok && Step(commit_);
  return ok;
}

bool SqlitePrefs::Flush(bool clearAll, const std::vector<Change>& changes) {
  if (!db_ && reconnect_) {
    std::string error;
    int failure = SQLITE_OK;
    bool noSpace = false;
    if (!Connect(createTable_, &error, &failure, &noSpace)) {
      lastError_ = noSpace || DiskNearlyFull(file_) ? kDiskFull : error;
      return false;
    }
    reconnect_ = false;
  }
  if (!db_) {
    lastError_ = "the store was opened only to be read";
    return false;
  }
  lastError_.clear();
  bool ok = false;
  try {
    ok = FlushUnguarded(clearAll, changes);
  } catch (const std::exception& e) {
    lastError_ = e.what();
  } catch (...) {
    lastError_ = "unknown failure";
  }
  // Whatever failed, nothing of this save may reach the file; the next save retries it.
  if (!ok && !sqlite3_get_autocommit(db_)) {
    sqlite3_step(rollback_);
    sqlite3_reset(rollback_);
  }
  if (!ok && lastError_.empty()) lastError_ = "the save failed";
  return ok;
}
