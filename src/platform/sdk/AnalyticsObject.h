// AnalyticsObject: an event parameter value that may itself be a map of parameters, as
// the kit's events carry them (levels of a hierarchical event name, custom data). The
// SDKs' call records hold flat values, so a nested map travels there as its JSON text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/sdk/AnalyticsValue.h"

class AnalyticsObject;
struct AnalyticsEntry;

// Keys in insertion order; setting a key again replaces its value in place.
class AnalyticsObjectMap {
 public:
  AnalyticsObjectMap();
  AnalyticsObjectMap(const AnalyticsObjectMap&);
  AnalyticsObjectMap(AnalyticsObjectMap&&) noexcept;
  AnalyticsObjectMap& operator=(const AnalyticsObjectMap&);
  AnalyticsObjectMap& operator=(AnalyticsObjectMap&&) noexcept;
  ~AnalyticsObjectMap();

  void Set(std::string key, AnalyticsObject value);
  const AnalyticsObject* Find(std::string_view key) const;
  std::size_t size() const;
  bool empty() const;
  const std::vector<AnalyticsEntry>& entries() const { return entries_; }
  bool operator==(const AnalyticsObjectMap& other) const;

 private:
  std::vector<AnalyticsEntry> entries_;
};

class AnalyticsObject {
 public:
  enum class Kind { None, Bool, Int, Number, Text, Map };

  AnalyticsObject() = default;  // absent
  AnalyticsObject(bool v) : value_(v) {}
  AnalyticsObject(int v) : value_(static_cast<std::int64_t>(v)) {}
  AnalyticsObject(std::int64_t v) : value_(v) {}
  AnalyticsObject(double v) : value_(v) {}
  AnalyticsObject(std::string v) : value_(std::move(v)) {}
  AnalyticsObject(const char* v) : value_(std::string(v)) {}
  AnalyticsObject(AnalyticsObjectMap v) : value_(std::move(v)) {}

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool IsMap() const { return kind() == Kind::Map; }
  const AnalyticsObjectMap* AsMap() const { return std::get_if<AnalyticsObjectMap>(&value_); }
  const std::string* AsText() const { return std::get_if<std::string>(&value_); }

  // The value's own text, as a log line shows it: "True"/"False", whole numbers in
  // decimal, other numbers in their shortest form, texts as they are, nothing as "",
  // maps as their JSON text.
  std::string ToText() const;
  // The JSON text: maps as objects, texts as strings.
  std::string ToJson() const;
  // The flat value a call record holds.
  AnalyticsValue ToCallValue() const;

  bool operator==(const AnalyticsObject& other) const { return value_ == other.value_; }

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, AnalyticsObjectMap> value_;
};

struct AnalyticsEntry {
  std::string key;
  AnalyticsObject value;
  bool operator==(const AnalyticsEntry& other) const { return key == other.key && value == other.value; }
};

// The parameters of a call record: each value flattened by ToCallValue.
AnalyticsParams ToCallParams(const AnalyticsObjectMap& map);
