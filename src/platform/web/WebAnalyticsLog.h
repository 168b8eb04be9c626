// WebAnalyticsLog: the browser's record of what the game told its analytics services,
// the counterpart of the desktop's analytics.jsonl. Each call becomes one JSON line
// (AnalyticsLine) in the developer console and in a bounded in-memory log the page's
// tests read; the oldest lines go first once it is full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/CallRecord.h"

class Clock;

class WebAnalyticsLog {
 public:
  static constexpr std::size_t kMaxLines = 1000;

  // `toConsole` sees every line as it is made (the page's console); may be empty.
  // `version` (the game build's) goes into every line.
  WebAnalyticsLog(const Clock& clock, std::function<void(const std::string&)> toConsole, std::string version = {});

  // Every call the record takes from now on is logged under the SDK's name. The record
  // may outlive this object: its sink then writes into a log nobody reads.
  void Attach(CallRecord& record, const std::string& sdk);

  // The kept lines, oldest first, each ending in "\n".
  std::string Text() const;
  std::uint64_t total() const { return lines_->total; }
  std::size_t size() const { return lines_->kept.size(); }

 private:
  struct Lines {
    std::deque<std::string> kept;
    std::uint64_t total = 0;
  };
  std::shared_ptr<Lines> lines_;
  const Clock& clock_;
  std::function<void(const std::string&)> toConsole_;
  std::string version_;
};
