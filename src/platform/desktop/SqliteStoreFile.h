// SqliteStoreFile: what the preference store's open, its checks and its saves share about the
// SQLite file: the table as this game writes it, how a value's type is stored, the handles
// that close themselves, and SQLite's words for a failure.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

namespace sqlite_store {

// A second process (the `prefs` command next to a running game) may hold the write lock
// for a moment; longer than this and the save gives up and is retried by the next one.
inline constexpr int DefaultBusyTimeoutMs = 250;

// Compared verbatim with what the file says, so it must stay byte-identical from one
// version of the game to the next; a new layout needs a new SchemaVersion. The type test
// is a BETWEEN, not IN (0, 1, 2): SQLite builds a throwaway table for a three-value IN
// list on every row written, which made a save ten times slower.
inline constexpr const char* TableSql =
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

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

inline std::string ErrorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

inline bool IsNan(float f) { return f != f; }

// SQLite's own words for it, which the save notices and `not saved:` pass on.
inline constexpr const char* kDiskFull = "database or disk is full";

}  // namespace sqlite_store
