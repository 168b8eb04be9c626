// AnalyticsLog: the desktop's record of what the game told its analytics services: every
// call of the game-analytics and app-metrics stand-ins as one JSON object per line, with
// the local time. Lines wait in memory until Flush() writes them in one go (the game does
// at the end of a frame with a save, when a batch is worth a write, and at exit), so a
// late game's stream of kills costs a few writes instead of two per kill. Each line
// reaches the file whole or not at all, so a crash or a full disk never leaves half a
// line; a torn last line left by an older game is cut when the log opens. The log
// rotates: past `rotateBytes` the file becomes "<name>.1.jsonl" (replacing the one
// before) and a new one starts, so about twice that stays on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdk/CallRecord.h"

class Clock;

class AnalyticsLog {
 public:
  static constexpr std::int64_t DefaultRotateBytes = 4 * 1024 * 1024;

  // Appends to `path`; `clock` gives the local time of each line and must outlive every
  // record the log is attached to. `version` (the game build's) goes into every line.
  AnalyticsLog(const std::string& path, const Clock& clock, std::string version = {},
               std::int64_t rotateBytes = DefaultRotateBytes);

  // False, with `error` set, when the file cannot be opened for appending.
  bool ok() const { return file_ && file_->fd >= 0; }
  const std::string& error() const { return error_; }
  // What opening found and mended: a torn last line cut off (empty when there was none).
  const std::string& repaired() const { return repaired_; }

  // Every call the record takes from now on is written under the SDK's name
  // ("gameAnalytics", "appMetrics"). The record may outlive this object.
  void Attach(CallRecord& record, const std::string& sdk);

  // Lines dropped because the disk refused them (each one whole).
  std::int64_t dropped() const { return file_ ? file_->dropped : 0; }

  // Writes the lines that wait. The last owner of the file writes them too.
  void Flush();
  // The end of a game frame: the lines that wait are written when the frame saved the
  // game, so the log keeps step with the save, or once they make a batch worth a write.
  void FrameEnded(bool saved);
  // The bytes of the lines that wait, and the size of a batch worth a write of its own.
  std::size_t waitingBytes() const { return file_ ? file_->waiting.size() : 0; }
  static constexpr std::size_t kBatchBytes = 64 * 1024;

  // The line written for a call (AnalyticsLine).
  static std::string Line(double localMillis, const std::string& sdk, const SdkCall& call,
                          const std::string& version = {});
  // Where a rotated log goes: "analytics.jsonl" -> "analytics.1.jsonl".
  static std::string RotatedName(const std::string& path);

 private:
  struct File {
    std::string path;
    int fd = -1;
    std::int64_t size = 0;
    std::int64_t rotateBytes = 0;
    std::int64_t dropped = 0;
    std::string waiting;  // whole lines not yet written
    ~File();
    void Append(const std::string& line);
    void Write();
    void Rotate();
  };
  std::shared_ptr<File> file_;
  const Clock* clock_;
  std::string version_;
  std::string error_;
  std::string repaired_;
};
