// SqlitePrefs: opening the store file (StoreRecovery judges it first and sets a bad one
// aside), loading it into memory, backing it up, and writing each save as one transaction of
// statements prepared once at open.
#include "platform/desktop/SqlitePrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/FloatBits.h"
#include "platform/desktop/SqliteStoreFile.h"
#include "platform/desktop/StoreRecovery.h"

using namespace sqlite_store;

namespace {

namespace fs = std::filesystem;

// The write-ahead log is checkpointed once it holds 32 pages (4 KiB each, about 130 KiB)
// and cut back to 256 KiB whenever it restarts: a save is a few pages.
constexpr const char* kJournalPragmas =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=32; "
    "PRAGMA journal_size_limit=262144";

// `under "Money" (a float beyond the float range)`, the first few by name.
std::string DescribeUnreadable(const std::vector<SqlitePrefs::UnreadableRow>& rows) {
  constexpr std::size_t kNamed = 3;
  std::string out = rows.size() == 1 ? "the row " : std::to_string(rows.size()) + " rows ";
  for (std::size_t i = 0; i < rows.size() && i < kNamed; ++i)
    out += (i ? ", " : "") + std::string("under \"") + rows[i].key + "\" (" + rows[i].why + ")";
  if (rows.size() > kNamed) out += " and " + std::to_string(rows.size() - kNamed) + " more";
  return out;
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

    Examined examined = ExamineStoreFile(file, msg);
    if (!examined.usable) return nullptr;
    Inspection& found = examined.found;

    std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(file, nullptr));
    if (!prefs->ConnectAtOpen(found.verdict != Inspection::Good, msg)) return nullptr;
    for (auto& [key, value] : found.entries) prefs->LoadEntry(std::move(key), std::move(value));
    prefs->opened_ = std::move(examined.setAside);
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

bool SqlitePrefs::ConnectAtOpen(bool createTable, std::string& msg) {
  std::string error;
  int failure = SQLITE_OK;
  bool noSpace = false;
  if (!Connect(createTable, &error, &failure, &noSpace)) {
    if (!noSpace && !DiskNearlyFull(file_)) {
      const std::string why = WhyNotWritable(file_, failure);
      msg += (msg.empty() ? "" : "; ") + (why.empty() ? "cannot open the preference store " + file_ + ": " + error
                                                      : "cannot write the preference store " + file_ + ": " + why);
      return false;
    }
    // What the store holds is known; only writing must wait for room on the disk. The
    // game plays on it, and every save tries again.
    reconnect_ = true;
    createTable_ = createTable;
    lastError_ = kDiskFull;
    msg += (msg.empty() ? "" : "; ") + file_ + " cannot be written: " + kDiskFull +
           "; the game plays on and saves as soon as there is room";
  }
  return true;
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
