// StoreRecovery: a file judged through a read-only connection, so that one which turns out
// not to be ours is left exactly as it was found, and one that is set aside moves with its
// write-ahead log to a free "<file>.broken-<stamp>" name.
#include "platform/desktop/StoreRecovery.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/FloatBits.h"
#include "platform/desktop/SqliteStoreFile.h"

namespace sqlite_store {

namespace {

namespace fs = std::filesystem;

// The codes that say "these bytes are not a good store", as opposed to "the file cannot
// be reached right now" (locked, no permission, disk error), which must never cost the
// player the file.
bool MeansBroken(int code) {
  code &= 0xff;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT;
}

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

Examined Refused(Examined& out) {
  out.usable = false;
  return std::move(out);
}

}  // namespace

// A disk with next to nothing free: SQLite reports the shared-memory file it cannot grow
// there as a plain I/O error.
bool DiskNearlyFull(const std::string& file) {
  const fs::path path(file);
  struct statvfs st {};
  if (::statvfs((path.has_parent_path() ? path.parent_path() : fs::path(".")).c_str(), &st) != 0) return false;
  return static_cast<unsigned long long>(st.f_bavail) * st.f_frsize < 64 * 1024;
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
    if (errno == EROFS) return "it is on a read-only disk; make the disk writable or choose another data folder";
    return (target == file ? std::string("the file is read-only") : "its folder " + folder + " is read-only") +
           "; make it writable or choose another data folder";
  }
  if ((code & 0xff) == SQLITE_READONLY) return "it is read-only; make it writable or choose another data folder";
  return "";
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

Inspection Inspect(const std::string& file, ReadMode mode) {
  sqlite3* raw = nullptr;
  const bool immutable = mode == ReadMode::Immutable;
  const std::string name = immutable ? ImmutableUri(file) : file;
  // SQLite keeps the log's index in memory only for a connection that may write; this one
  // is kept from writing by query_only, and from folding the log in when it closes.
  const int flags =
      mode == ReadMode::Exclusive ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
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
  if (appId != SqlitePrefs::ApplicationId) return Verdict(Inspection::Broken, "an SQLite database of another program");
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

namespace {

// What an existing regular file holds, read as a full disk allows.
Inspection JudgeExisting(const std::string& file) {
  std::error_code ec;
  Inspection found;
  // SQLite files are at least one 512-byte page long. An empty one is a save that was
  // lost (the game never leaves its store empty), and SQLite would take it as a new
  // database and delete the write-ahead log beside it, which may hold every save.
  const std::uintmax_t size = fs::file_size(file, ec);
  if (!ec && size < 512)
    found = Verdict(Inspection::Broken, size > 0                ? "too short to be a database"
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
  return found;
}

}  // namespace

Examined ExamineStoreFile(const std::string& file, std::string& msg) {
  Examined out;
  Inspection& found = out.found;
  std::error_code ec;
  const fs::path path(file);
  const fs::file_status status = fs::status(path, ec);
  if (status.type() != fs::file_type::not_found) {
    if (ec) {
      msg = "cannot read " + file + ": " + ec.message();
      return Refused(out);
    }
    if (status.type() != fs::file_type::regular) {
      msg = file + " is not a regular file";
      return Refused(out);
    }
    found = JudgeExisting(file);
    if (found.verdict == Inspection::TooNew) {
      msg = "cannot read the preference store " + file + ": " + found.reason;
      return Refused(out);
    }
    if (found.verdict == Inspection::Unavailable) {
      // A store on a read-only disk cannot even be inspected in write-ahead mode; that
      // is a store the game cannot write, which is what the player needs to hear.
      const std::string why = WhyNotWritable(file, SQLITE_CANTOPEN);
      msg = why.empty() ? "cannot read the preference store " + file + ": " + found.reason
                        : "cannot write the preference store " + file + ": " + why;
      return Refused(out);
    }
    if (found.verdict == Inspection::Broken) {
      std::string aside, error;
      if (!MoveAside(file, &aside, &error)) {
        msg = file + " is not a usable preference store (" + found.reason + ") and " + error;
        return Refused(out);
      }
      msg = file + " is not a usable preference store (" + found.reason + "); it was kept as " + aside +
            " and a fresh store was started";
      out.setAside = {aside, found.reason, {}};
    }
  }
  return out;
}

}  // namespace sqlite_store
