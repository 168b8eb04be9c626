// AnalyticsLog: one line per call, written whole and flushed before the next. The file is
// shared by the records' sinks, so it stays open as long as any record can still write.
#include "platform/desktop/AnalyticsLog.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Json.h"

AnalyticsLog::File::~File() {
  if (handle) std::fclose(handle);
}

AnalyticsLog::AnalyticsLog(const std::string& path, const Clock& clock) : clock_(&clock) {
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
  record.sink = [file, clock, sdk](const SdkCall& call) {
    const std::string line = Line(clock->NowMillis(), sdk, call) + "\n";
    std::fwrite(line.data(), 1, line.size(), file->handle);
    std::fflush(file->handle);
  };
}

namespace {

// A value the SDK took as a float reads back as that float, not as its double expansion.
json::Value Number(double v) {
  const auto single = static_cast<float>(v);
  if (std::isfinite(v) && static_cast<double>(single) == v) return json::Value(single);
  return json::Value(v);
}

std::string LocalTime(double millis) {
  const CivilTime t = DateTime::CivilFromMillis(millis);
  char ms[8];
  std::snprintf(ms, sizeof ms, ".%03d", t.millisecond);
  return DateTime::FormatIso(millis) + ms;
}

}  // namespace

std::string AnalyticsLog::Line(double localMillis, const std::string& sdk, const SdkCall& call) {
  json::Value o = json::Value::Object();
  o.Set("time", LocalTime(localMillis));
  o.Set("sdk", sdk);
  o.Set("kind", call.kind);
  o.Set("name", call.name);
  if (call.hasValue) o.Set("value", Number(call.value));
  if (!call.params.empty()) {
    json::Value params = json::Value::Object();
    for (const auto& [key, value] : call.params) {
      if (const auto* i = std::get_if<std::int32_t>(&value))
        params.Set(key, json::Value(static_cast<int>(*i)));
      else if (const auto* f = std::get_if<float>(&value))
        params.Set(key, json::Value(*f));
      else
        params.Set(key, json::Value(std::get<std::string>(value)));
    }
    o.Set("params", std::move(params));
  }
  return json::Write(o);
}
