// DebugConsole: named string variables that QA reads and sets from the debug console
// (and `overheat console`). Modules register theirs once; the registry is process-wide,
// like the console itself, and keeps registration order for listing.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum ConsoleVariableFlags : std::uint32_t {
  ConsoleFlagNone = 0,
  // The console shows it but may not change it; code still can.
  ConsoleFlagReadOnly = 1u << 0,
};

class ConsoleVariable {
 public:
  ConsoleVariable(std::string name, std::string defaultValue, std::uint32_t flags)
      : name_(std::move(name)), default_(defaultValue), value_(std::move(defaultValue)), flags_(flags) {}

  const std::string& name() const { return name_; }
  const std::string& defaultValue() const { return default_; }
  std::uint32_t flags() const { return flags_; }
  const std::string& Value() const { return value_; }

  void Set(std::string value) { value_ = std::move(value); }
  // What a console user typed: refused for read-only variables.
  bool SetFromConsole(std::string value);
  void Reset() { value_ = default_; }

 private:
  std::string name_;
  std::string default_;
  std::string value_;
  std::uint32_t flags_;
};

class DebugConsole {
 public:
  // The console of this process.
  static DebugConsole& Global();

  // Registering a name again returns the variable already there, default and flags
  // unchanged, so two modules naming the same variable share it.
  ConsoleVariable& RegisterString(std::string name, std::string defaultValue, std::uint32_t flags = ConsoleFlagNone);
  ConsoleVariable* Find(std::string_view name);
  // In registration order.
  std::vector<const ConsoleVariable*> List() const;

 private:
  std::deque<ConsoleVariable> variables_;  // a deque: addresses stay valid as it grows
};
