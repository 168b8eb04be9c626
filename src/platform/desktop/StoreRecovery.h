// StoreRecovery: the judgement of the file a preference store opens on, and what the open
// does with one that is not a usable store. A damaged file, another program's database, or
// one emptied behind the game's back (no bytes, or no table) is set aside under a name of
// its own so that a fresh store starts and nothing is lost; a newer game's store, or one
// the game cannot reach right now, is left exactly as it is and the open refused.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Prefs.h"
#include "platform/desktop/SqlitePrefs.h"

namespace sqlite_store {

// What a look at the file found: its verdict and why, and for a good store its entries and
// the rows that could not be read.
struct Inspection {
  enum Verdict { Good, Fresh, Broken, Unavailable, TooNew } verdict = Fresh;
  std::string reason;
  bool noSpace = false;  // Unavailable because the disk is full
  std::vector<std::pair<std::string, Prefs::Value>> entries;
  std::vector<SqlitePrefs::UnreadableRow> unreadable;  // rows that cost only themselves
};

// How an inspection reads: as one reader among others, without any lock or file beside it
// (only sound without a write-ahead log), or holding the file alone with the log's index
// in memory, which needs no shared-memory file either (a full disk cannot hold one).
enum class ReadMode { Shared, Immutable, Exclusive };

// Judges an existing file through a read-only connection, so that a file which turns
// out not to be ours is left exactly as it was found, and reads its entries if it is.
Inspection Inspect(const std::string& file, ReadMode mode = ReadMode::Shared);

// What the open makes of `file`: with `usable` false it must not go on (`message` says
// why); otherwise `found` is Good with the entries to load, or a fresh store starts, and
// `setAside` names the file kept aside when there was one (`message` then says so).
struct Examined {
  bool usable = true;
  Inspection found;
  SqlitePrefs::OpenReport setAside;
};
Examined ExamineStoreFile(const std::string& file, std::string& message);

// A disk with next to nothing free: SQLite reports the shared-memory file it cannot grow
// there as a plain I/O error.
bool DiskNearlyFull(const std::string& file);
// Why the store cannot be written and what the player can do about it, in words; empty
// when nothing more specific than SQLite's own message is known.
std::string WhyNotWritable(const std::string& file, int code);
// Whether anything is at `path`, a dangling link too.
bool Exists(const std::string& path);

}  // namespace sqlite_store
