// AnalyticsLine: the JSON line format of the analytics logs (the desktop's file, the
// browser's console).
#include "platform/sdk/AnalyticsLine.h"

#include <cmath>
#include <cstdio>

#include "platform/DateTime.h"
#include "platform/Json.h"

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

std::string AnalyticsLine(double localMillis, const std::string& sdk, const SdkCall& call,
                          const std::string& version) {
  json::Value o = json::Value::Object();
  o.Set("time", LocalTime(localMillis));
  if (!version.empty()) o.Set("version", version);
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
