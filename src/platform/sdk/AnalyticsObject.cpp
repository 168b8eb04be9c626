// AnalyticsObject: texts of nested parameter values.
#include "platform/sdk/AnalyticsObject.h"

#include <cmath>
#include <limits>

#include "platform/Json.h"

// A map holds AnalyticsObject values and such a value can itself hold a map, so these members are
// defined here, where both types are complete.
AnalyticsObjectMap::AnalyticsObjectMap() = default;
AnalyticsObjectMap::AnalyticsObjectMap(const AnalyticsObjectMap&) = default;
AnalyticsObjectMap::AnalyticsObjectMap(AnalyticsObjectMap&&) noexcept = default;
AnalyticsObjectMap& AnalyticsObjectMap::operator=(const AnalyticsObjectMap&) = default;
AnalyticsObjectMap& AnalyticsObjectMap::operator=(AnalyticsObjectMap&&) noexcept = default;
AnalyticsObjectMap::~AnalyticsObjectMap() = default;

// Setting a key again replaces its value in place, so keys stay unique and keep the order in which
// they were first set.
void AnalyticsObjectMap::Set(std::string key, AnalyticsObject value) {
  for (auto& e : entries_) {
    if (e.key == key) {
      e.value = std::move(value);
      return;
    }
  }
  entries_.push_back({std::move(key), std::move(value)});
}

// The result points into the map's own entry, or is null for an unknown key; a later Set of that
// key changes what it shows.
const AnalyticsObject* AnalyticsObjectMap::Find(std::string_view key) const {
  for (const auto& e : entries_)
    if (e.key == key) return &e.value;
  return nullptr;
}

std::size_t AnalyticsObjectMap::size() const { return entries_.size(); }
bool AnalyticsObjectMap::empty() const { return entries_.empty(); }
// Order counts: the same pairs set in a different order compare unequal.
bool AnalyticsObjectMap::operator==(const AnalyticsObjectMap& other) const { return entries_ == other.entries_; }

namespace {

// Declared ahead because it and MapToJson call each other, one level deeper for each nested map.
json::Value ToJsonValue(const AnalyticsObject& o);

json::Value MapToJson(const AnalyticsObjectMap& map) {
  json::Value out = json::Value::Object();
  for (const auto& e : map.entries()) out.Set(e.key, ToJsonValue(e.value));
  return out;
}

json::Value ToJsonValue(const AnalyticsObject& o) {
  switch (o.kind()) {
    case AnalyticsObject::Kind::None: return json::Value();
    case AnalyticsObject::Kind::Map: return MapToJson(*o.AsMap());
    case AnalyticsObject::Kind::Text: return json::Value(*o.AsText());
    default: break;
  }
  // Scalars other than texts: their JSON form is their own text parsed back.
  const std::string text = o.ToText();
  // "True" is not valid JSON, so a bool is compared with its text instead of being parsed.
  if (o.kind() == AnalyticsObject::Kind::Bool) return json::Value(text == "True");
  auto parsed = json::Parse(text);
  // Text that does not parse is kept as a JSON string, so the value is not dropped.
  return parsed ? *parsed : json::Value(text);
}

}  // namespace

std::string AnalyticsObject::ToText() const {
  switch (kind()) {
    case Kind::None: return {};
    case Kind::Bool: return std::get<bool>(value_) ? "True" : "False";
    case Kind::Int: return std::to_string(std::get<std::int64_t>(value_));
    case Kind::Number: return json::DoubleText(std::get<double>(value_));
    case Kind::Text: return std::get<std::string>(value_);
    case Kind::Map: return json::Write(MapToJson(std::get<AnalyticsObjectMap>(value_)));
  }
  return {};
}

std::string AnalyticsObject::ToJson() const { return json::Write(ToJsonValue(*this)); }

AnalyticsValue AnalyticsObject::ToCallValue() const {
  switch (kind()) {
    case Kind::Int: {
      const std::int64_t v = std::get<std::int64_t>(value_);
      // 7 stays an integer, while 3000000000 is above the 32-bit maximum of 2147483647 and goes
      // out as text.
      if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
        return static_cast<std::int32_t>(v);
      return std::to_string(v);
    }
    case Kind::Number: {
      const double v = std::get<double>(value_);
      const auto f = static_cast<float>(v);
      // 0.5 survives the round trip and stays a float; 0.1 does not and becomes text, as does NaN,
      // which never equals itself.
      if (static_cast<double>(f) == v) return f;
      return json::DoubleText(v);  // a float would lose it
    }
    // The remaining kinds travel as text: a bool as "True" or "False", a map as its JSON, and None
    // as an empty string.
    default: return ToText();
  }
}

AnalyticsParams ToCallParams(const AnalyticsObjectMap& map) {
  AnalyticsParams out;
  for (const auto& e : map.entries()) out[e.key] = e.value.ToCallValue();
  return out;
}
