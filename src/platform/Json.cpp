// Json: reading goes through nlohmann-json; writing is our own, so floats come out in
// their shortest form and key order is exactly the order the value was built in.
#include "platform/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <nlohmann/json.hpp>

namespace json {

namespace {

// AsString returns a reference, so it needs a lasting string to refer to when the value is not
// one.
const std::string kEmpty;

// Counts brackets outside strings, so a hostile text cannot drive the recursive parser
// and the conversion below into the stack's end.
bool WithinDepth(std::string_view text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so in "\"[" the inner quote does not end the
      // string and the bracket is not counted.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      // The limit is on open levels, not on brackets in total: 128 nested arrays pass and the
      // 129th opening bracket is refused, while siblings close again and do not add up.
      if (++depth > kMaxDepth) return false;
    } else if (c == ']' || c == '}') {
      // Surplus closing brackets can take the count below zero; such text is malformed and is left
      // to the parser to reject.
      --depth;
    }
  }
  return true;
}

Value FromLibrary(const nlohmann::ordered_json& j) {
  switch (j.type()) {
    case nlohmann::ordered_json::value_t::boolean: return Value(j.get<bool>());
    // Every number is held as a double, so integers beyond 2^53 may be rounded: 9007199254740993
    // becomes 9007199254740992.
    case nlohmann::ordered_json::value_t::number_integer: return Value(static_cast<double>(j.get<std::int64_t>()));
    case nlohmann::ordered_json::value_t::number_unsigned:
      return Value(static_cast<double>(j.get<std::uint64_t>()));
    case nlohmann::ordered_json::value_t::number_float: return Value(j.get<double>());
    case nlohmann::ordered_json::value_t::string: return Value(j.get<std::string>());
    case nlohmann::ordered_json::value_t::array: {
      Value out = Value::Array();
      for (const auto& item : j) out.Push(FromLibrary(item));
      return out;
    }
    case nlohmann::ordered_json::value_t::object: {
      Value out = Value::Object();
      for (auto it = j.begin(); it != j.end(); ++it) out.Set(it.key(), FromLibrary(it.value()));
      return out;
    }
    default: return Value();
  }
}

void WriteString(const std::string& s, std::string& out) {
  out += '"';
  for (char ch : s) {
    // Unsigned, so the bytes of UTF-8 text above 0x7F do not compare as negative and fall under
    // the control character test; they are copied unchanged.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

// The fewest significant digits that read back exactly, then plain notation for
// magnitudes a person reads as plain numbers ("10", not "1e+01").
template <class ReadsBack>
std::string Shortest(double v, int maxDigits, ReadsBack readsBack) {
  // WriteValue handles values that are not finite itself, so these words reach only direct callers
  // of FloatText and DoubleText.
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[400];  // %.*g of a double can run to 300-odd digits in plain notation
  // The loop tests one digit fewer than maxDigits at most; the full count needs no test, since 9
  // digits restore any finite float and 17 any finite double.
  int digits = 1;
  for (; digits < maxDigits; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (readsBack(std::strtod(buf, nullptr))) break;
  }
  // Printed in exponent form only to learn the decimal exponent after rounding to this many
  // digits.
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
  const char* e = std::strchr(buf, 'e');
  const int exponent = e ? std::atoi(e + 1) : 0;
  // %g switches to exponent form when the exponent reaches the precision, so the precision is
  // raised for whole numbers with trailing zeros. 1500 needs 2 digits and has exponent 3, so
  // precision 4 gives "1500" instead of "1.5e+03"; 1e15 is past the bound and stays "1e+15".
  const int precision = (exponent >= 0 && exponent < 15 && exponent + 1 > digits) ? exponent + 1 : digits;
  std::snprintf(buf, sizeof buf, "%.*g", precision, v);
  return buf;
}

}  // namespace

const std::string& Value::AsString() const { return type_ == Type::String ? string_ : kEmpty; }

void Value::Set(std::string key, Value v) {
  // A linear search, because the vector's order is the key order. Setting a, b and then a again
  // leaves a first, with its new value.
  for (auto& m : members_) {
    if (m.first == key) {
      m.second = std::move(v);
      return;
    }
  }
  members_.emplace_back(std::move(key), std::move(v));
}

const Value* Value::Find(std::string_view key) const {
  // Null stands for both a missing key and a value that is not an object. A pointer found below
  // refers into members_, so use it before the next Set that may append.
  if (type_ != Type::Object) return nullptr;
  for (const auto& m : members_)
    if (m.first == key) return &m.second;
  return nullptr;
}

bool Value::operator==(const Value& other) const {
  if (type_ != other.type_) return false;
  switch (type_) {
    case Type::Null: return true;
    case Type::Bool: return bool_ == other.bool_;
    // The float mark is ignored: 0.5f equals 0.5, but 0.1f differs from 0.1 because the widened
    // values differ. NaN is not equal to itself.
    case Type::Number: return number_ == other.number_;
    case Type::String: return string_ == other.string_;
    case Type::Array: return items_ == other.items_;
    // Compared in order, so objects with the same members in another order are unequal.
    case Type::Object: return members_ == other.members_;
  }
  return false;
}

std::optional<Value> Parse(std::string_view text, std::string* error) {
  if (!WithinDepth(text)) {
    if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return std::nullopt;
  }
  // The library reports malformed text by throwing, which the catch turns into an empty result. On
  // success the error string is left as it was.
  try {
    const auto j = nlohmann::ordered_json::parse(text.begin(), text.end());
    return FromLibrary(j);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

void WriteValue(const Value& v, std::string& out) {
  switch (v.type_) {
    case Value::Type::Null: out += "null"; break;
    case Value::Type::Bool: out += v.bool_ ? "true" : "false"; break;
    case Value::Type::Number:
      if (!std::isfinite(v.number_)) out += "null";
      else out += v.single_ ? FloatText(static_cast<float>(v.number_)) : DoubleText(v.number_);
      break;
    case Value::Type::String: WriteString(v.string_, out); break;
    case Value::Type::Array: {
      out += '[';
      bool first = true;
      for (const auto& item : v.items_) {
        if (!first) out += ',';
        first = false;
        WriteValue(item, out);
      }
      out += ']';
      break;
    }
    case Value::Type::Object: {
      out += '{';
      bool first = true;
      for (const auto& [key, item] : v.members_) {
        if (!first) out += ',';
        first = false;
        WriteString(key, out);
        out += ':';
        WriteValue(item, out);
      }
      out += '}';
      break;
    }
  }
}

std::string Write(const Value& value) {
  std::string out;
  WriteValue(value, out);
  return out;
}

// Checked through a double, the way a reader that parses JSON numbers as doubles (ours
// included) gets the float back.
std::string FloatText(float v) {
  return Shortest(v, 9, [v](double back) { return static_cast<float>(back) == v; });
}

std::string DoubleText(double v) {
  // 0.1 + 0.2 needs all 17 digits and gives "0.30000000000000004", while 0.5 stops at one.
  return Shortest(v, 17, [v](double back) { return back == v; });
}

}  // namespace json
