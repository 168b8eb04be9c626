// SaveReader: typed and range-checked reads of a save, each surprise logged with its key.
#include "core/SaveReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <locale>
#include <sstream>

#include "core/FloatText.h"
#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

// A missing key is silent, as in a fresh save, while a wrong type is logged. Both return false,
// and the caller then uses its default.
bool SaveReader::HasType(const std::string& key, int typeIndex, const char* wanted) const {
  const auto type = prefs_.TypeOf(key);
  if (!type) return false;
  if (static_cast<int>(*type) == typeIndex) return true;
  log_.Debug("Save: key \"" + key + "\" holds a " + Prefs::TypeName(*type) + ", not a " + wanted +
             "; read as missing");
  return false;
}

std::int32_t SaveReader::Int(const std::string& key, std::int32_t defaultValue) const {
  return HasType(key, static_cast<int>(Prefs::Type::Int), "int") ? prefs_.GetInt(key) : defaultValue;
}

// Unlike FloatIn, this treats an infinity as missing, since there is no range to clamp it to.
float SaveReader::Float(const std::string& key, float defaultValue) const {
  if (!HasType(key, static_cast<int>(Prefs::Type::Float), "float")) return defaultValue;
  const float v = prefs_.GetFloat(key);
  if (!std::isfinite(v)) {
    log_.Debug("Save: key \"" + key + "\" holds a float that is not finite; read as missing");
    return defaultValue;
  }
  return v;
}

// Missing, wrongly typed and unreadable values all give 0, which UpdateManyTime takes as an
// unknown instant for LastUpdate.
double SaveReader::Double(const std::string& key) const {
  if (!HasType(key, static_cast<int>(Prefs::Type::String), "string")) return 0;
  const std::string text = prefs_.GetString(key);
  if (auto v = ParseDouble(text)) return *v;
  log_.Debug("Save: key \"" + key + "\" holds \"" + text + "\", which is not a number; read as missing");
  return 0;
}

void SaveReader::LogClamped(const std::string& key, const std::string& stored, const std::string& used) const {
  log_.Debug("Save: key \"" + key + "\" holds " + stored + ", which play cannot reach; read as " + used);
}

std::int32_t SaveReader::IntIn(const std::string& key, std::int32_t lo, std::int32_t hi,
                               std::int32_t defaultValue) const {
  const std::int32_t stored = Int(key, defaultValue);
  // std::clamp is undefined when the upper bound is below the lower, so such a range shrinks to
  // `lo`. A stored 7 in the range 0 to 1 gives 1 and is logged. The default passes through the
  // same clamp.
  const std::int32_t v = std::clamp(stored, lo, std::max(lo, hi));
  if (v != stored) LogClamped(key, std::to_string(stored), std::to_string(v));
  return v;
}

float SaveReader::FloatIn(const std::string& key, float lo, float hi, float defaultValue) const {
  // The default is returned here without clamping, so it has to lie within the range already.
  if (!HasType(key, static_cast<int>(Prefs::Type::Float), "float")) return defaultValue;
  const float stored = prefs_.GetFloat(key);
  // An infinity is the far end of the range, as everywhere the game saturates; only a
  // NaN, which lies at neither end, reads as missing.
  if (std::isnan(stored)) {
    log_.Debug("Save: key \"" + key + "\" holds a float that is not a number; read as missing");
    return defaultValue;
  }
  const float v = std::clamp(stored, lo, std::max(lo, hi));
  if (v != stored) LogClamped(key, ShortestFloatText(stored), ShortestFloatText(v));
  return v;
}

// The casts rely on the table keeping int bounds within int32, as CountTop and the constants do.
std::int32_t SaveReader::IntIn(const SaveKey& k) const {
  return IntIn(k.key, static_cast<std::int32_t>(k.lo), static_cast<std::int32_t>(k.hi),
               static_cast<std::int32_t>(k.defaultValue));
}

float SaveReader::FloatIn(const SaveKey& k) const {
  return FloatIn(k.key, static_cast<float>(k.lo), static_cast<float>(k.hi), static_cast<float>(k.defaultValue));
}

double SaveReader::Instant(const std::string& key) const {
  // Worked out once, on the first call. Negative instants become 0 and later ones this last
  // millisecond of year 9999.
  static const double last = DateTime::ToMillis(CivilTime{9999, 12, 31, 23, 59, 59, 999});
  const double stored = Double(key);
  const double v = std::clamp(stored, 0.0, last);
  if (v != stored) LogClamped(key, DoubleToText(stored), DoubleToText(v));
  return v;
}

std::optional<double> SaveReader::ParseDouble(const std::string& text) {
  std::string s = text;
  // Accepts a decimal comma, so "1,5" reads as 1.5. A text with both marks, such as "1.234,5",
  // becomes "1.234.5" and fails below on the leftover ".5".
  std::replace(s.begin(), s.end(), ',', '.');
  // The classic locale, whatever the process's own: the stored form always has a point.
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  double v = 0;
  in >> v;
  if (in.fail()) return std::nullopt;
  char rest;
  // Trailing white space is allowed, but "12abc" is refused rather than read as 12.
  while (in.get(rest))
    if (!std::isspace(static_cast<unsigned char>(rest))) return std::nullopt;
  // Keeps NaN and infinity from Instant, whose clamp needs a value that can be ordered.
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::string SaveReader::DoubleToText(double value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  // Whole milliseconds up to year 9999 have at most 15 digits, so they are written exactly and
  // without an exponent. The stream's default of 6 would turn 1234567 into 1.23457e+06.
  out.precision(15);
  out << value;
  return out.str();
}
