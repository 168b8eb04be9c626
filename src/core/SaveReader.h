// SaveReader: typed reads from the preference store for loading a save. Stored data may
// be of any type or value; a key that holds another type reads as missing, and each such
// case is logged, so a damaged save loads as far as it can and never crashes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class Prefs;
class Log;

class SaveReader {
 public:
  SaveReader(const Prefs& prefs, Log& log) : prefs_(prefs), log_(log) {}

  std::int32_t Int(const std::string& key, std::int32_t defaultValue = 0) const;
  float Float(const std::string& key, float defaultValue = 0) const;
  // An instant or other double stored as text: commas read as points; a text that is
  // empty, does not parse or is not finite reads as missing (0).
  double Double(const std::string& key) const;

  // The text form the game stores doubles in: up to 15 significant digits, a point.
  static std::string DoubleToText(double value);
  static std::optional<double> ParseDouble(const std::string& text);

 private:
  bool HasType(const std::string& key, int typeIndex, const char* wanted) const;

  const Prefs& prefs_;
  Log& log_;
};
