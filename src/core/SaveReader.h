// SaveReader: typed reads from the preference store for loading a save. Stored data may
// be of any type or value; a key that holds another type reads as missing, and each such
// case is logged, so a damaged save loads as far as it can and never crashes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/SaveKeys.h"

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

  // As Int and Float, but a stored number outside [lo, hi] is brought to the nearer end and
  // logged with its key: a save may hold numbers no play can reach (negative money, a
  // level of two billion), which would stall the game or show nonsense. An infinite float
  // is outside too and comes to the end it points to; a NaN reads as missing.
  std::int32_t IntIn(const std::string& key, std::int32_t lo, std::int32_t hi, std::int32_t defaultValue = 0) const;
  float FloatIn(const std::string& key, float lo, float hi, float defaultValue = 0) const;
  // The same, with the range and the default of the key's row in the save's table.
  std::int32_t IntIn(const SaveKey& k) const;
  float FloatIn(const SaveKey& k) const;
  // As Double, for an instant: outside the calendar the game counts in (0001-01-01 to the
  // end of 9999) it is brought to the nearer end and logged.
  double Instant(const std::string& key) const;
  // The log line of a stored value that was brought into range elsewhere.
  void LogClamped(const std::string& key, const std::string& stored, const std::string& used) const;

  // The text form the game stores doubles in: up to 15 significant digits, a point.
  static std::string DoubleToText(double value);
  static std::optional<double> ParseDouble(const std::string& text);

 private:
  bool HasType(const std::string& key, int typeIndex, const char* wanted) const;

  const Prefs& prefs_;
  Log& log_;
};
