// DataDirectory: the folder where the desktop game keeps its files, the lock that lets
// one writer at a time change the save in it, and the preference store inside it.
// Shared by every command that reads or writes saved state.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Prefs.h"
#include "platform/desktop/StoreBackups.h"

class DataFolderLock;
class SqlitePrefs;

namespace DataDirectory {

// `overrideDir` when not empty (the --data-dir option), else $XDG_DATA_HOME/overheat,
// else ~/.local/share/overheat. Empty with `message` set when no home folder is known.
std::optional<std::filesystem::path> Resolve(const std::string& overrideDir, std::string* message);

// Resolves the folder and creates it (with its parents) when missing.
std::optional<std::filesystem::path> Ensure(const std::string& overrideDir, std::string* message);

std::filesystem::path PrefsFile(const std::filesystem::path& dir);

// Commands that change the save take the folder's lock; those that only read do not (see
// OpenPrefsToRead), so they work beside a running game.
enum class Access {
  Write,  // changes the save: refused while another process holds the folder
  Play,   // the game itself: holds the folder for its whole run
};

// The store of one data folder, opened for one command that may write it.
struct Store {
  std::filesystem::path dir;
  std::unique_ptr<DataFolderLock> lock;  // held for as long as the store is open
  std::unique_ptr<SqlitePrefs> prefs;
  // The backup a damaged store was restored from by this or an earlier command, until a
  // game has told the player (Play access only; ForgetRestoreNotice clears it).
  std::optional<StoreBackups::Backup> restoredFrom;

  Store();
  Store(Store&&) noexcept;
  Store& operator=(Store&&) noexcept;
  ~Store();
};

// Opens <dir>/prefs.sqlite for `command` (the words a refusal names, "overheat prefs set").
// A writer finding the folder held by a game, a folder that cannot be created, or a store
// that cannot be used gives nothing; every message goes to stderr as one line. A holder
// that is not a game (another short command) is waited for a moment.
// A store that could not be opened, or whose rows could not be read, is set aside and
// the newest good backup takes its place.
std::optional<Store> Open(const std::string& overrideDir, Access access, const std::string& command);

// For commands that only read (prefs list and get, estimate, console): never creates the
// folder or a store and never writes one. A folder or store that does not exist reads as
// an empty store; a store on a read-only disk is read all the same, as is one a running
// game writes. Messages as Open.
std::unique_ptr<Prefs> OpenPrefsToRead(const std::string& overrideDir);

// Puts `entries` in the place of the save in one transaction, after backing the save as it
// stands up (a backup of `kind`: "import", "restore"); nothing without a save to back up.
// The id of that backup ("" when there was no save), or nothing with `error` set and the
// save unchanged.
std::optional<std::string> ReplaceSave(Store& store, const std::vector<Prefs::Entry>& entries, const char* kind,
                                       std::string* error);

// The game has told the player about the restore: the notice is not given again.
void ForgetRestoreNotice(const Store& store);

}  // namespace DataDirectory
