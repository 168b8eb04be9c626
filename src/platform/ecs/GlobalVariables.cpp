// The ready-made global variables' texts.
#include "platform/ecs/GlobalVariables.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cmath>
#include <cstdlib>

#include "platform/GameObject.h"
#include "platform/Json.h"

namespace ecs {

// Converts held values to stored texts and back, and to display texts. The base class's SaveText
// and LoadText call Save and Load. A Load that returns nothing leaves the held value as it was and
// gives the reason through error, if that pointer is set. ValueToString supplies the text for
// LastToString.
std::string GlobalVariableBool::Save() const { return Value() ? "true" : "false"; }

// Only these four spellings pass; "TRUE" or "1" is an error.
std::optional<bool> GlobalVariableBool::Load(const std::string& text, std::string* error) const {
  if (text == "true" || text == "True") return true;
  if (text == "false" || text == "False") return false;
  if (error) *error = "\"" + text + "\" is neither true nor false";
  return std::nullopt;
}

std::string GlobalVariableBool::ValueToString(const bool& value) const { return value ? "True" : "False"; }

std::string GlobalVariableInt::Save() const { return std::to_string(Value()); }

std::optional<std::int32_t> GlobalVariableInt::Load(const std::string& text, std::string* error) const {
  // strtoll sets errno on overflow but never clears it, so an old error would reject a good
  // number.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // Stopping before the text's end rejects "12x", and the range test rejects 2147483648, which
  // fits a long long. The space test is needed because strtoll skips leading blanks.
  if (text.empty() || end != text.c_str() + text.size() || errno != 0 || v < INT32_MIN || v > INT32_MAX ||
      std::isspace(static_cast<unsigned char>(text[0]))) {
    if (error) *error = "\"" + text + "\" is not a 32-bit whole number";
    return std::nullopt;
  }
  return static_cast<std::int32_t>(v);
}

std::string GlobalVariableInt::ValueToString(const std::int32_t& value) const { return std::to_string(value); }

std::string GlobalVariableFloat::Save() const { return json::FloatText(Value()); }

std::optional<float> GlobalVariableFloat::Load(const std::string& text, std::string* error) const {
  // The texts Save writes for the values that have no digits.
  if (text == "NaN") return NAN;
  if (text == "Infinity") return INFINITY;
  if (text == "-Infinity") return -INFINITY;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  const auto f = static_cast<float>(v);
  // "1e39" fits a double but turns infinite as a float, so it is rejected. The letter test stops
  // "0x10", which strtod would read as 16.
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(f) ||
      std::isspace(static_cast<unsigned char>(text[0])) ||
      text.find_first_of("xXnNiI") != std::string::npos) {
    if (error) *error = "\"" + text + "\" is not a decimal number";
    return std::nullopt;
  }
  return f;
}

std::string GlobalVariableFloat::ValueToString(const float& value) const { return json::FloatText(value); }

std::string GlobalVariableGameObject::Save() const { return Value() ? Value()->name : std::string(); }

// Always fails, so LoadText never replaces the held pointer.
std::optional<GameObject*> GlobalVariableGameObject::Load(const std::string&, std::string* error) const {
  if (error) *error = "a scene object has no stored form";
  return std::nullopt;
}

std::string GlobalVariableGameObject::ValueToString(GameObject* const& value) const {
  return value ? value->name : std::string();
}

}  // namespace ecs
