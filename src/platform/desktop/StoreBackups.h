// StoreBackups: the automatic copies of the desktop save in <data-dir>/backups/, one
// SQLite file each, named after the local time it was made and why:
//
//   prefs-20261223-120000.start.sqlite     at the start of a game
//   prefs-20261223-121000.play.sqlite      every ten minutes of play
//   prefs-20261223-121500-2.import.sqlite  before an import or a restore replaced the save
//   prefs-20261223-120000.damaged.sqlite   a store that loaded only in part, as found
//
// The id of a backup is its stamp ("20261223-121500-2"). Damaged copies are kept until a
// person removes them and are never restored from; the rest are pruned to the last eight,
// one a day for a week, the last one before the save was last set aside or replaced, and
// the one furthest in the game (BackupRetention).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SqlitePrefs;

class StoreBackups {
 public:
  struct Backup {
    std::string id;
    std::string kind;  // start, play, import, restore, damaged
    double millis = 0; // local time it was made
    std::filesystem::path file;
  };

  explicit StoreBackups(std::filesystem::path folder) : folder_(std::move(folder)) {}
  static std::filesystem::path FolderIn(const std::filesystem::path& dataDir) { return dataDir / "backups"; }

  // Copies what `prefs` last saved; then prunes the old ones (a damaged copy prunes nothing).
  // Nothing with `error` set when the copy could not be made; older backups stay as they were.
  std::optional<Backup> Make(SqlitePrefs& prefs, const std::string& kind, double nowMillis, std::string* error);

  // Every backup in the folder, newest first; files of other names are ignored.
  std::vector<Backup> List() const;
  std::optional<Backup> Find(const std::string& id) const;
  // The newest backup, damaged ones aside, that reads as a whole good store, with its entries
  // loaded; `skipped` names the ones passed over as unreadable.
  std::unique_ptr<SqlitePrefs> NewestGood(Backup* found, std::vector<std::string>* skipped) const;

  // Removes what the retention rule no longer keeps; damaged copies are never removed.
  void Prune(double nowMillis) const;

  // The store is about to be set aside as damaged, replaced by another save, or was found
  // gone: the newest backup that reads now is kept from now on, however many backups of the
  // game that follows are made. Its id goes into <folder>/replaced-after.
  bool MarkReplaced(std::string* error) const;
  std::string LastBeforeReplaced() const;
  // Backup files a copy left half-made when its process was killed; removed at start.
  void RemovePartials() const;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};
