/*
 * Turns each SDK call a record reports into one JSON line, offers it to the console callback, then
 * keeps it in a deque trimmed from the front.
 */
#include "platform/web/WebAnalyticsLog.h"

#include "platform/Clock.h"
#include "platform/sdk/AnalyticsLine.h"

WebAnalyticsLog::WebAnalyticsLog(const Clock& clock, std::function<void(const std::string&)> toConsole,
                                 std::string version)
    : lines_(std::make_shared<Lines>()), clock_(clock), toConsole_(std::move(toConsole)), version_(std::move(version)) {}

void WebAnalyticsLog::Attach(CallRecord& record, const std::string& sdk) {
  // The sink holds the lines by shared ownership and never `this`, but the clock only by pointer,
  // so the clock must outlive every recorded call.
  std::shared_ptr<Lines> lines = lines_;
  const Clock* clock = &clock_;
  std::function<void(const std::string&)> console = toConsole_;
  record.sink = [lines, clock, console, sdk, version = version_](const SdkCall& call) {
    std::string line = AnalyticsLine(clock->NowMillis(), sdk, call, version);
    if (console) console(line);
    lines->kept.push_back(std::move(line));
    // Counts dropped lines too: after 1001 calls total is 1001 while 1000 are kept.
    ++lines->total;
    while (lines->kept.size() > kMaxLines) lines->kept.pop_front();
  };
}

std::string WebAnalyticsLog::Text() const {
  std::string out;
  for (const std::string& line : lines_->kept) out += line + "\n";
  return out;
}
