// BackupSchedule: the automatic backups of a game, on any front end: one when it starts
// and one every ten minutes of play, each a copy of what the store last saved, made by
// the front end's own backups (files on the desktop, IndexedDB in the browser). A backup
// that cannot be made is reported once and tried again at the next one.
#pragma once

#include <functional>
#include <string>

#include "platform/Event.h"

class Engine;

class BackupSchedule {
 public:
  static constexpr double kIntervalSeconds = 600;

  // Makes a backup of `kind` ("start", "play") at the local time given; false with the reason.
  using Make = std::function<bool(const char* kind, double nowMillis, std::string* error)>;

  // Makes the start backup at once, unless the store held no save when it was opened (a
  // first start has nothing to keep); then counts the engine's frames (real seconds,
  // adverts included) until it goes. `warn` gets one line per new problem.
  BackupSchedule(Engine& engine, bool backUpNow, Make make, std::function<void(const std::string&)> warn);
  ~BackupSchedule();
  BackupSchedule(const BackupSchedule&) = delete;
  BackupSchedule& operator=(const BackupSchedule&) = delete;

  int made() const { return made_; }

 private:
  void Run(const char* kind);

  Engine& engine_;
  Make make_;
  std::function<void(const std::string&)> warn_;
  SubscriptionId frames_ = 0;
  double sinceLast_ = 0;
  int made_ = 0;
  std::string lastProblem_;
};
