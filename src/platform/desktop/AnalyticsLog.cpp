// AnalyticsLog: one line per call, written whole and flushed before the next. The file is
// shared by the records' sinks, so it stays open as long as any record can still write.
#include "platform/desktop/AnalyticsLog.h"

#include <cerrno>
#include <cstring>

#include "platform/Clock.h"
#include "platform/sdk/AnalyticsLine.h"

AnalyticsLog::File::~File() {
  if (handle) std::fclose(handle);
}

AnalyticsLog::AnalyticsLog(const std::string& path, const Clock& clock, std::string version)
    : clock_(&clock), version_(std::move(version)) {
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) {
    error_ = "cannot append to " + path + ": " + std::strerror(errno);
    return;
  }
  file_ = std::make_shared<File>();
  file_->handle = f;
}

void AnalyticsLog::Attach(CallRecord& record, const std::string& sdk) {
  if (!file_) return;
  std::shared_ptr<File> file = file_;
  const Clock* clock = clock_;
  record.sink = [file, clock, sdk, version = version_](const SdkCall& call) {
    const std::string line = Line(clock->NowMillis(), sdk, call, version) + "\n";
    std::fwrite(line.data(), 1, line.size(), file->handle);
    std::fflush(file->handle);
  };
}

std::string AnalyticsLog::Line(double localMillis, const std::string& sdk, const SdkCall& call,
                               const std::string& version) {
  return AnalyticsLine(localMillis, sdk, call, version);
}
