// BackupSchedule: the start backup, then one per ten minutes of frames.
#include "app/BackupSchedule.h"

#include "platform/Clock.h"
#include "platform/Engine.h"

// Runs the start backup inside the constructor, then sums unscaled frame time through a
// subscription that the destructor must remove, because its callback captures this object.
BackupSchedule::BackupSchedule(Engine& engine, bool backUpNow, Make make, std::function<void(const std::string&)> warn)
    : engine_(engine), make_(std::move(make)), warn_(std::move(warn)) {
  if (backUpNow) Run("start");
  frames_ = engine_.OnAfterFrame.Subscribe([this] {
    sinceLast_ += engine_.time.unscaledDeltaTime;
    if (sinceLast_ < kIntervalSeconds) return;
    // Reset before the attempt, so a failed backup also waits a full interval.
    sinceLast_ = 0;
    Run("play");
  });
}

BackupSchedule::~BackupSchedule() { engine_.OnAfterFrame.Unsubscribe(frames_); }

void BackupSchedule::Run(const char* kind) {
  std::string error;
  if (make_(kind, engine_.clock().NowMillis(), &error)) {
    ++made_;
    // Forgetting the problem lets it be warned about again if it returns.
    lastProblem_.clear();
    return;
  }
  if (error == lastProblem_) return;
  lastProblem_ = error;
  if (warn_) warn_(error + "; the next backup tries again");
}
