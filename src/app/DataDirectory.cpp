// DataDirectory: finding and creating the data folder along the XDG base-directory rules,
// taking its lock, and opening the preference store in it.
#include "app/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/desktop/DataFolderLock.h"
#include "platform/desktop/SqlitePrefs.h"

namespace DataDirectory {

namespace {

// Short commands hold the folder for milliseconds; a game for as long as it runs.
constexpr auto kWaitForShortHolder = std::chrono::seconds(3);
// IsGame matches the start of the lock holder's text against this, so it must equal the command
// words RunHeadless hands to Open. If the two differ, a running game is waited for like a short
// command.
constexpr const char* kGameHolder = "overheat play";

// An unset variable reads as "", so callers need one test for both unset and empty; a std::string
// must not be built from a null pointer.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void PrintLine(const std::string& message) { std::fprintf(stderr, "overheat: %s\n", message.c_str()); }

// The command comes first because IsGame looks only at the start of this text. An ISO time has ten
// characters of date, so its T sits at index 10 and becomes a blank for reading.
std::string HolderText(const std::string& command) {
  std::string when = DateTime::FormatIso(SystemClock().NowMillis());
  if (when.size() > 10 && when[10] == 'T') when[10] = ' ';
  return command + ", pid " + std::to_string(::getpid()) + ", since " + when;
}

// With a start position of 0, rfind can match only at index 0, which makes this a prefix test. An
// empty holder is therefore not a game and is waited for.
bool IsGame(const std::string& holder) { return holder.rfind(kGameHolder, 0) == 0; }

std::string Named(const std::string& holder) { return holder.empty() ? "another overheat process" : holder; }

// Left for the next game when a command restored the save: the player hears of it in the game.
std::filesystem::path NoticeFile(const std::filesystem::path& dir) { return dir / "restored-from"; }

// Puts the newest good backup in place of a store that was set aside.
void RestoreFromBackup(Store& store) {
  StoreBackups backups(StoreBackups::FolderIn(store.dir));
  StoreBackups::Backup found;
  std::vector<std::string> skipped;
  std::unique_ptr<SqlitePrefs> copy = backups.NewestGood(&found, &skipped);
  for (const std::string& s : skipped) PrintLine("the backup " + s + "; an older one is tried");
  if (!copy) {
    // An empty list means there was never a backup to try, and that case stays silent; only
    // backups that all failed are worth a line.
    if (!backups.List().empty()) PrintLine("no backup could be read, so the game starts afresh");
    return;
  }
  store.prefs->ReplaceAll(copy->List());
  // The notice and restoredFrom are set only after this save succeeds, so no player is told of a
  // restore that did not reach the file.
  if (!store.prefs->Save()) {
    PrintLine("the save could not be restored from the backup " + found.id + ": " + store.prefs->LastError());
    return;
  }
  PrintLine("the save was restored from the backup " + found.id + " (" + found.file.string() + ")");
  store.restoredFrom = found;
  // Written for a game as well, so that one which ends before telling the player leaves the notice
  // for the next. If the file cannot be created, the restore itself still stands.
  std::FILE* f = std::fopen(NoticeFile(store.dir).c_str(), "wb");
  if (f) {
    std::fputs(found.id.c_str(), f);
    std::fclose(f);
  }
}

// A store that loaded all but a few rows: the file as found is kept among the backups
// before those rows leave it, so nothing of it is lost.
void KeepDamagedCopy(Store& store) {
  std::string error;
  // The copy must exist before DropUnreadableRows runs. When it cannot be made, the function
  // returns early and the rows stay where they are.
  const auto copy = StoreBackups(StoreBackups::FolderIn(store.dir))
                        .Make(*store.prefs, "damaged", SystemClock().NowMillis(), &error);
  if (!copy) {
    PrintLine(error + "; the unreadable rows stay in the file");
    return;
  }
  PrintLine("the store as found was kept as " + copy->file.string());
  store.prefs->DropUnreadableRows();
  if (!store.prefs->Save()) PrintLine("the unreadable rows could not be removed yet: " + store.prefs->LastError());
}

// What an earlier command restored and no game has told yet.
std::optional<StoreBackups::Backup> PendingNotice(const std::filesystem::path& dir) {
  std::FILE* f = std::fopen(NoticeFile(dir).c_str(), "rb");
  if (!f) return std::nullopt;
  // At most 63 bytes are read, and Find gets exactly the n bytes that arrived, so the text needs
  // no terminator.
  char id[64] = {};
  const std::size_t n = std::fread(id, 1, sizeof id - 1, f);
  std::fclose(f);
  auto found = StoreBackups(StoreBackups::FolderIn(dir)).Find(std::string(id, n));
  // The id may name a backup that is no longer there. The notice is then removed, or each later
  // game would look it up again in vain.
  if (!found) {
    std::error_code ec;
    std::filesystem::remove(NoticeFile(dir), ec);
  }
  return found;
}

}  // namespace

// These are defined here because the header only forward-declares DataFolderLock and SqlitePrefs,
// and destroying a unique_ptr needs the complete type.
Store::Store() = default;
Store::Store(Store&&) noexcept = default;
Store& Store::operator=(Store&&) noexcept = default;
Store::~Store() = default;

std::optional<std::filesystem::path> Resolve(const std::string& overrideDir, std::string* message) {
  if (!overrideDir.empty()) return std::filesystem::path(overrideDir);
  // The XDG rules say a relative $XDG_DATA_HOME is invalid and must be ignored.
  const std::filesystem::path xdg = Env("XDG_DATA_HOME");
  // An unset variable gives an empty path, which is not absolute either, so unset and relative
  // values both fall through to the home folder.
  if (xdg.is_absolute()) return xdg / "overheat";
  std::string home = Env("HOME");
  if (home.empty()) {
    // The user database is asked only when HOME is unset or empty. A home of /home/u gives
    // /home/u/.local/share/overheat.
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) home = user->pw_dir;
  }
  if (home.empty()) {
    if (message) *message = "no home folder is known; pass --data-dir";
    return std::nullopt;
  }
  return std::filesystem::path(home) / ".local" / "share" / "overheat";
}

std::optional<std::filesystem::path> Ensure(const std::string& overrideDir, std::string* message) {
  auto dir = Resolve(overrideDir, message);
  if (!dir) return std::nullopt;
  std::error_code ec;
  std::filesystem::create_directories(*dir, ec);
  if (ec || !std::filesystem::is_directory(*dir)) {
    if (message) *message = "cannot create the data folder " + dir->string() + ": " + (ec ? ec.message() : "not a folder");
    return std::nullopt;
  }
  return dir;
}

std::filesystem::path PrefsFile(const std::filesystem::path& dir) { return dir / "prefs.sqlite"; }

std::optional<Store> Open(const std::string& overrideDir, Access access, const std::string& command) {
  std::string message;
  auto dir = Ensure(overrideDir, &message);
  if (!dir) {
    PrintLine(message);
    return std::nullopt;
  }
  Store store;
  store.dir = *dir;

  const auto deadline = std::chrono::steady_clock::now() + kWaitForShortHolder;
  std::string holder;
  DataFolderLock::Outcome outcome = DataFolderLock::Outcome::Failed;
  for (;;) {
    std::string error;
    store.lock = DataFolderLock::TryAcquire(*dir, HolderText(command), &outcome, &holder, &error);
    // Where nothing can be written there is nothing to guard: the store says why it cannot write.
    if (outcome == DataFolderLock::Outcome::Acquired || outcome == DataFolderLock::Outcome::CannotWrite) break;
    if (outcome == DataFolderLock::Outcome::Failed) {
      PrintLine(error);
      return std::nullopt;
    }
    if (IsGame(holder) || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

  const std::string file = PrefsFile(*dir).string();
  if (outcome == DataFolderLock::Outcome::Held) {
    if (access == Access::Play) {
      PrintLine("the save in " + dir->string() + " is in use by another game (" + Named(holder) +
                "); close that one first");
      return std::nullopt;
    }
    PrintLine("the save in " + dir->string() + " is in use (" + Named(holder) + "); " + command +
              " changes nothing while a game runs, since the game's next save would undo it");
    return std::nullopt;
  }

  StoreBackups backups(StoreBackups::FolderIn(*dir));
  // A copy cut short by a kill is no backup; the one who made it holds no lock any more.
  if (store.lock) backups.RemovePartials();
  std::error_code ec;
  const bool existed = std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found;
  store.prefs = SqlitePrefs::Open(file, &message);
  if (!message.empty()) PrintLine(message);
  if (!store.prefs) return std::nullopt;
  // From here on a new game may start over the player's progress: the backups from before
  // now must outlive however many of its own it makes.
  const bool lost = !store.prefs->Opened().setAsideAs.empty() || (!existed && !backups.List().empty());
  if (lost && !backups.MarkReplaced(&message)) PrintLine(message);
  if (!store.prefs->Opened().setAsideAs.empty()) RestoreFromBackup(store);
  if (!store.prefs->Opened().unreadable.empty()) KeepDamagedCopy(store);
  if (access != Access::Play)
    store.restoredFrom.reset();
  else if (!store.restoredFrom)
    store.restoredFrom = PendingNotice(store.dir);
  return store;
}

std::unique_ptr<Prefs> OpenPrefsToRead(const std::string& overrideDir) {
  std::string message;
  const auto dir = Resolve(overrideDir, &message);
  if (!dir) {
    PrintLine(message);
    return nullptr;
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status folder = fs::status(*dir, ec);
  // A not_found type is not enough by itself: a path that runs through a plain file can give it
  // too, with a different error, and that must be reported instead of read as an empty store.
  const bool absent = folder.type() == fs::file_type::not_found && (!ec || ec == std::errc::no_such_file_or_directory);
  if (absent) return std::make_unique<MemoryPrefs>();
  if (!fs::is_directory(folder)) {
    PrintLine("cannot use the data folder " + dir->string() + ": " + (ec ? ec.message() : "not a folder"));
    return nullptr;
  }
  const fs::path file = PrefsFile(*dir);
  // symlink_status does not follow links, so a link whose target is gone goes on to OpenReadOnly
  // instead of passing for an empty store.
  if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) return std::make_unique<MemoryPrefs>();
  auto prefs = SqlitePrefs::OpenReadOnly(file.string(), &message);
  if (!message.empty()) PrintLine(message);
  return prefs;
}

std::optional<std::string> ReplaceSave(Store& store, const std::vector<Prefs::Entry>& entries, const char* kind,
                                       std::string* error) {
  std::string backupId;
  StoreBackups backups(StoreBackups::FolderIn(store.dir));
  if (!store.prefs->List().empty()) {
    const auto backup = backups.Make(*store.prefs, kind, SystemClock().NowMillis(), error);
    if (!backup) return std::nullopt;
    backupId = backup->id;
  }
  std::string markError;
  if (!backups.MarkReplaced(&markError)) PrintLine(markError);
  store.prefs->ReplaceAll(entries);
  if (!store.prefs->Save()) {
    *error = "cannot write " + store.prefs->File() + ": " + store.prefs->LastError();
    return std::nullopt;
  }
  return backupId;
}

// Removing a file that is not there is no error, so this may be called whether or not a notice was
// written.
void ForgetRestoreNotice(const Store& store) {
  std::error_code ec;
  std::filesystem::remove(NoticeFile(store.dir), ec);
}

}  // namespace DataDirectory
