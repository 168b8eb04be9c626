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
constexpr const char* kGameHolder = "overheat play";

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void PrintLine(const std::string& message) { std::fprintf(stderr, "overheat: %s\n", message.c_str()); }

std::string HolderText(const std::string& command) {
  std::string when = DateTime::FormatIso(SystemClock().NowMillis());
  if (when.size() > 10 && when[10] == 'T') when[10] = ' ';
  return command + ", pid " + std::to_string(::getpid()) + ", since " + when;
}

bool IsGame(const std::string& holder) { return holder.rfind(kGameHolder, 0) == 0; }

std::string Named(const std::string& holder) { return holder.empty() ? "another overheat process" : holder; }

}  // namespace

Store::Store() = default;
Store::Store(Store&&) noexcept = default;
Store& Store::operator=(Store&&) noexcept = default;
Store::~Store() = default;

std::optional<std::filesystem::path> Resolve(const std::string& overrideDir, std::string* message) {
  if (!overrideDir.empty()) return std::filesystem::path(overrideDir);
  // The XDG rules say a relative $XDG_DATA_HOME is invalid and must be ignored.
  const std::filesystem::path xdg = Env("XDG_DATA_HOME");
  if (xdg.is_absolute()) return xdg / "overheat";
  std::string home = Env("HOME");
  if (home.empty()) {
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

  store.prefs = SqlitePrefs::Open(file, &message);
  if (!message.empty()) PrintLine(message);
  if (!store.prefs) return std::nullopt;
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
  const bool absent = folder.type() == fs::file_type::not_found && (!ec || ec == std::errc::no_such_file_or_directory);
  if (absent) return std::make_unique<MemoryPrefs>();
  if (!fs::is_directory(folder)) {
    PrintLine("cannot use the data folder " + dir->string() + ": " + (ec ? ec.message() : "not a folder"));
    return nullptr;
  }
  const fs::path file = PrefsFile(*dir);
  if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) return std::make_unique<MemoryPrefs>();
  auto prefs = SqlitePrefs::OpenReadOnly(file.string(), &message);
  if (!message.empty()) PrintLine(message);
  return prefs;
}

}  // namespace DataDirectory
