// DataFolderLock: one writer per data folder. The running game, and any command that
// changes the save, holds an exclusive lock on <folder>/lock for as long as it may write.
// The lock is the kernel's (flock), so it goes with the process however that ends: a game
// killed with SIGKILL leaves no stale lock behind.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

class DataFolderLock {
 public:
  // CannotWrite: the folder is on a read-only disk or not ours to write, so no one can
  // write the save in it either; Failed: anything else that keeps the lock file from use.
  enum class Outcome { Acquired, Held, CannotWrite, Failed };

  // Takes the lock without waiting. `holderText` is written into the lock file for whoever
  // finds it held ("overheat play, pid 123, since 2026-12-23 12:00:00"). On Held,
  // `holder` is what the holder wrote (empty if it has not written yet); on Failed,
  // `error` says why the lock file cannot be used.
  static std::unique_ptr<DataFolderLock> TryAcquire(const std::filesystem::path& folder,
                                                    const std::string& holderText, Outcome* outcome,
                                                    std::string* holder, std::string* error);

  static std::filesystem::path FileIn(const std::filesystem::path& folder) { return folder / "lock"; }

  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};
