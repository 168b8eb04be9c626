// BackupSchedule: the start backup, then one per ten minutes of frames.
#include "app/BackupSchedule.h"

#include "platform/Engine.h"
#include "platform/desktop/SqlitePrefs.h"

BackupSchedule::BackupSchedule(Engine& engine, SqlitePrefs& prefs, StoreBackups backups, bool backUpNow,
                               std::function<void(const std::string&)> warn)
    : engine_(engine), prefs_(prefs), backups_(std::move(backups)), warn_(std::move(warn)) {
  if (backUpNow) Make("start");
  frames_ = engine_.OnAfterFrame.Subscribe([this] {
    sinceLast_ += engine_.time.unscaledDeltaTime;
    if (sinceLast_ < kIntervalSeconds) return;
    sinceLast_ = 0;
    Make("play");
  });
}

BackupSchedule::~BackupSchedule() { engine_.OnAfterFrame.Unsubscribe(frames_); }

void BackupSchedule::Make(const char* kind) {
  std::string error;
  if (backups_.Make(prefs_, kind, engine_.clock().NowMillis(), &error)) {
    ++made_;
    lastProblem_.clear();
    return;
  }
  if (error == lastProblem_) return;
  lastProblem_ = error;
  if (warn_) warn_(error + "; the next backup tries again");
}
