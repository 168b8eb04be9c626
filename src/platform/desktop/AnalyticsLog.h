// AnalyticsLog: the desktop's record of what the game told its analytics services: every
// call of the game-analytics and app-metrics stand-ins as one JSON object per line, with
// the local time, flushed line by line so a crash loses at most the last one.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/sdk/CallRecord.h"

class Clock;

class AnalyticsLog {
 public:
  // Appends to `path`; `clock` gives the local time of each line and must outlive every
  // record the log is attached to. `version` (the game build's) goes into every line.
  AnalyticsLog(const std::string& path, const Clock& clock, std::string version = {});

  // False, with `error` set, when the file cannot be opened for appending.
  bool ok() const { return file_ != nullptr; }
  const std::string& error() const { return error_; }

  // Every call the record takes from now on is written under the SDK's name
  // ("gameAnalytics", "appMetrics"). The record may outlive this object.
  void Attach(CallRecord& record, const std::string& sdk);

  // The line written for a call (AnalyticsLine).
  static std::string Line(double localMillis, const std::string& sdk, const SdkCall& call,
                          const std::string& version = {});

 private:
  struct File {
    std::FILE* handle = nullptr;
    ~File();
  };
  std::shared_ptr<File> file_;
  const Clock* clock_;
  std::string version_;
  std::string error_;
};
