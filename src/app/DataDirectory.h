// DataDirectory: the folder where the desktop game keeps its files, and the preference
// store inside it. Shared by every command that reads or writes saved state.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class Prefs;
class SqlitePrefs;

namespace DataDirectory {

// `overrideDir` when not empty (the --data-dir option), else $XDG_DATA_HOME/overheat,
// else ~/.local/share/overheat. Empty with `message` set when no home folder is known.
std::optional<std::filesystem::path> Resolve(const std::string& overrideDir, std::string* message);

// Resolves the folder and creates it (with its parents) when missing.
std::optional<std::filesystem::path> Ensure(const std::string& overrideDir, std::string* message);

std::filesystem::path PrefsFile(const std::filesystem::path& dir);

// Opens <dir>/prefs.sqlite. Every message (a damaged store set aside, a folder that
// cannot be created) goes to stderr as one line; null when there is no usable store.
std::unique_ptr<SqlitePrefs> OpenPrefs(const std::string& overrideDir);

// For commands that only read (prefs list and get, estimate, console): never creates the
// folder or a store and never writes one. A folder or store that does not exist reads as
// an empty store; a store on a read-only disk is read all the same. Messages as OpenPrefs.
std::unique_ptr<Prefs> OpenPrefsToRead(const std::string& overrideDir);

}  // namespace DataDirectory
