// Json: the engine's JSON reader and writer behind a value type of our own, so nothing
// outside the engine layer depends on the parsing library. Objects keep their key order,
// so text written by one build reads the same in the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace json {

class Value {
 public:
  enum class Type { Null, Bool, Number, String, Array, Object };
  using Member = std::pair<std::string, Value>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : type_(Type::Bool), bool_(b) {}
  Value(int v) : type_(Type::Number), number_(v) {}
  Value(std::int64_t v) : type_(Type::Number), number_(static_cast<double>(v)) {}
  Value(double v) : type_(Type::Number), number_(v) {}
  // Written with the fewest digits that read back as the same float, not as the double.
  Value(float v) : type_(Type::Number), number_(v), single_(true) {}
  Value(std::string s) : type_(Type::String), string_(std::move(s)) {}
  Value(const char* s) : type_(Type::String), string_(s) {}

  static Value Array() {
    Value v;
    v.type_ = Type::Array;
    return v;
  }
  static Value Object() {
    Value v;
    v.type_ = Type::Object;
    return v;
  }

  Type type() const { return type_; }
  bool IsNull() const { return type_ == Type::Null; }
  bool IsBool() const { return type_ == Type::Bool; }
  bool IsNumber() const { return type_ == Type::Number; }
  bool IsString() const { return type_ == Type::String; }
  bool IsArray() const { return type_ == Type::Array; }
  bool IsObject() const { return type_ == Type::Object; }

  // Reading a value as another type gives the type's empty value.
  bool AsBool() const { return type_ == Type::Bool && bool_; }
  double AsNumber() const { return type_ == Type::Number ? number_ : 0.0; }
  const std::string& AsString() const;

  // Arrays.
  const std::vector<Value>& Items() const { return items_; }
  void Push(Value v) { items_.push_back(std::move(v)); }

  // Objects: Set replaces a key's value in place or appends the key.
  const std::vector<Member>& Members() const { return members_; }
  void Set(std::string key, Value v);
  const Value* Find(std::string_view key) const;

  // Deep equality; numbers compare as doubles.
  bool operator==(const Value& other) const;

 private:
  Type type_ = Type::Null;
  bool bool_ = false;
  double number_ = 0;
  bool single_ = false;
  std::string string_;
  std::vector<Value> items_;
  std::vector<Member> members_;

  friend void WriteValue(const Value& v, std::string& out);
};

// Texts nested deeper than this are refused rather than risk the stack.
constexpr int kMaxDepth = 128;

// The value of a whole text, or nothing with `error` (when given) saying why: malformed,
// truncated, trailing characters, nested too deep.
std::optional<Value> Parse(std::string_view text, std::string* error = nullptr);

// Compact text, no spaces. A number that is not finite is written as null (JSON has no
// other form for it).
std::string Write(const Value& value);

// The shortest decimal text that reads back as the same float (or double): "0.1", "10",
// "1.5e-07". Not finite: "NaN", "Infinity", "-Infinity".
std::string FloatText(float v);
std::string DoubleText(double v);

}  // namespace json
