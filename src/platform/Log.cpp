/*
 * Each line goes to the sink first, then into a bounded queue that drops its oldest lines; trace
 * and debug share one queue and so push each other out.
 */
#include "platform/Log.h"

void Log::Keep(std::deque<std::string>& lines, std::string line) {
  lines.push_back(std::move(line));
  while (lines.size() > keep_) lines.pop_front();
}

void Log::Trace(std::string line) {
  if (sink_) sink_(Channel::Trace, line);
  Keep(debug_, std::move(line));
}

void Log::Debug(std::string line) {
  if (sink_) sink_(Channel::Debug, line);
  Keep(debug_, std::move(line));
}

void Log::Exception(std::string line) {
  if (sink_) sink_(Channel::Exception, line);
  Keep(exceptions_, std::move(line));
}

bool Log::ContainsDebug(std::string_view fragment) const { return CountDebug(fragment) > 0; }

// Counts matching lines still kept, so a line holding the fragment twice adds one.
std::size_t Log::CountDebug(std::string_view fragment) const {
  std::size_t n = 0;
  for (const auto& l : debug_)
    if (l.find(fragment) != std::string::npos) ++n;
  return n;
}

void Log::Clear() {
  debug_.clear();
  exceptions_.clear();
}
