// SqlitePrefs: the desktop preference store, one SQLite file holding every key. The whole
// file is read into memory at open; each Save() writes the pending changes in a single
// transaction, so the file holds either the previous save or the new one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

// File layout (application_id 0x4F564854 "OVHT", user_version 1):
//
//   CREATE TABLE prefs(
//     key TEXT PRIMARY KEY NOT NULL,   -- BINARY collation: keys compare byte for byte
//     type INTEGER NOT NULL CHECK(type BETWEEN 0 AND 2),   -- 0 int, 1 float, 2 string
//     int_value INTEGER,   -- type 0: the int32; type 1: the bits of a NaN float, else NULL
//     float_value ANY,     -- type 1: the float widened to a double (exact), else NULL
//     text_value TEXT,     -- type 2: the string, else NULL
//     CHECK(...one value column per type...)
//   ) STRICT, WITHOUT ROWID;
//
// float_value has no affinity on purpose: a REAL column turns -0.0 into the integer 0 on
// disk and loses the sign. SQLite cannot hold a NaN as a REAL at all (it becomes NULL),
// so a NaN float keeps its exact bits in int_value instead.
//
// The file is opened with a write-ahead log and synchronous=NORMAL: a crash of the game
// never leaves a half-written save, and a save does not wait for the disk to sync.
class SqlitePrefs final : public Prefs {
 public:
  static constexpr int ApplicationId = 0x4F564854;
  static constexpr int SchemaVersion = 1;

  // Opens `file`, creating it and its folders when missing, and loads every key. A file
  // that is not a store of ours (not SQLite, another program's database, damaged pages)
  // is never written to: it is renamed to "<file>.broken-YYYYmmdd-HHMMSS" (with "-2",
  // "-3"... if taken), a fresh store starts, and `message` says so. Rows that cannot be
  // read are left out one by one, named in `message` (see Opened()). Returns null with
  // `message` set when the file cannot be used at all (no permission, a folder that
  // cannot be created, locked by another process for too long, a store of a newer
  // version of the game, which is left as it is). On a full disk the store is read all the
  // same and `message` says it cannot be written yet: each Save() fails ("database or disk
  // is full") until there is room, and the first one after takes every change.
  static std::unique_ptr<SqlitePrefs> Open(const std::string& file, std::string* message);

  // Reads `file` for a tool that only looks: nothing is ever written to it or beside it (no
  // folder, no journal where avoidable, nothing set aside), and it reads a store on a
  // read-only disk. Save() fails. Null with `message` set when the file is missing, is not
  // a store of ours or cannot be read.
  static std::unique_ptr<SqlitePrefs> OpenReadOnly(const std::string& file, std::string* message);

  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  const std::string& File() const { return file_; }

  // A row that could not be read (a NULL where its type needs a value, a double beyond
  // the float range): it costs only itself, its key reads as missing.
  struct UnreadableRow {
    std::string key;
    std::string why;
  };
  // What Open found: the file it set aside ("<file>.broken-..."), empty when none, and
  // why; and the rows it left out.
  struct OpenReport {
    std::string setAsideAs;
    std::string problem;
    std::vector<UnreadableRow> unreadable;
  };
  const OpenReport& Opened() const { return opened_; }
  // The unreadable rows leave the file with the next Save(). Until then they stay as
  // found, so that a copy can keep them first.
  void DropUnreadableRows();

  // A consistent copy of the store as last saved (SQLite's online backup), written to
  // `target` whole or not at all: into a temporary file beside it, then renamed. The copy
  // is a store of its own, without a write-ahead log. False with `error` set otherwise.
  bool BackupTo(const std::string& target, std::string* error);
  // Why the last Save() failed; empty after a successful one.
  const std::string& LastError() const { return lastError_; }
  // How long a save waits for another process that holds the file's write lock.
  void SetBusyTimeout(int milliseconds);

 protected:
  bool Flush(bool clearAll, const std::vector<Change>& changes) override;

 private:
  SqlitePrefs(std::string file, sqlite3* db);
  // Opens the connection for writing (creating the file, and its table when asked); false
  // with why, SQLite's code and whether the disk is full.
  bool Connect(bool createTable, std::string* error, int* failure, bool* noSpace);
  // Open's connection: false with why added to `message` when the store cannot be written;
  // on a full disk the store is read all the same and every save tries to connect again.
  bool ConnectAtOpen(bool createTable, std::string& message);
  bool Prepare(std::string* message);
  bool Step(sqlite3_stmt* statement);
  bool WriteChange(const Change& change);
  bool FlushUnguarded(bool clearAll, const std::vector<Change>& changes);

  std::string file_;
  sqlite3* db_ = nullptr;  // null for a read-only store
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::string lastError_;
  OpenReport opened_;
  // Opened on a full disk: read, but not yet connected for writing; each save tries.
  bool reconnect_ = false;
  bool createTable_ = false;
};
