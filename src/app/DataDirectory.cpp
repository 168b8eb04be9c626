// DataDirectory: finding and creating the data folder along the XDG base-directory rules,
// and opening the preference store in it.
#include "app/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/desktop/SqlitePrefs.h"

namespace DataDirectory {

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void PrintLine(const std::string& message) { std::fprintf(stderr, "overheat: %s\n", message.c_str()); }

}  // namespace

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

std::unique_ptr<SqlitePrefs> OpenPrefs(const std::string& overrideDir) {
  std::string message;
  auto dir = Ensure(overrideDir, &message);
  if (!dir) {
    PrintLine(message);
    return nullptr;
  }
  auto prefs = SqlitePrefs::Open(PrefsFile(*dir).string(), &message);
  if (!message.empty()) PrintLine(message);
  return prefs;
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
