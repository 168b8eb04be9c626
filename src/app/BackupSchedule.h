// BackupSchedule: the automatic backups of a desktop game: one when it starts and one
// every ten minutes of play, each a copy of what the store last saved. A backup that
// cannot be made is reported once and tried again at the next one.
#pragma once

#include <functional>
#include <string>

#include "platform/Event.h"
#include "platform/desktop/StoreBackups.h"

class Engine;
class SqlitePrefs;

class BackupSchedule {
 public:
  static constexpr double kIntervalSeconds = 600;

  // Makes the start backup at once, unless the store held no save when it was opened (a
  // first start has nothing to keep); then counts the engine's frames (real seconds,
  // adverts included) until it goes. `warn` gets one line per new problem.
  BackupSchedule(Engine& engine, SqlitePrefs& prefs, StoreBackups backups, bool backUpNow,
                 std::function<void(const std::string&)> warn);
  ~BackupSchedule();
  BackupSchedule(const BackupSchedule&) = delete;
  BackupSchedule& operator=(const BackupSchedule&) = delete;

  int made() const { return made_; }

 private:
  void Make(const char* kind);

  Engine& engine_;
  SqlitePrefs& prefs_;
  StoreBackups backups_;
  std::function<void(const std::string&)> warn_;
  SubscriptionId frames_ = 0;
  double sinceLast_ = 0;
  int made_ = 0;
  std::string lastProblem_;
};
