// DebugConsole: the process-wide registry of console variables.
#include "platform/DebugConsole.h"

bool ConsoleVariable::SetFromConsole(std::string value) {
  if (flags_ & ConsoleFlagReadOnly) return false;
  value_ = std::move(value);
  return true;
}

DebugConsole& DebugConsole::Global() {
  // Built on the first call, so static initialisers in other source files can register variables
  // whatever order they run in.
  static DebugConsole console;
  return console;
}

ConsoleVariable& DebugConsole::RegisterString(std::string name, std::string defaultValue, std::uint32_t flags) {
  if (ConsoleVariable* existing = Find(name)) return *existing;
  return variables_.emplace_back(std::move(name), std::move(defaultValue), flags);
}

ConsoleVariable* DebugConsole::Find(std::string_view name) {
  for (auto& v : variables_)
    if (v.name() == name) return &v;
  return nullptr;
}

std::vector<const ConsoleVariable*> DebugConsole::List() const {
  // The pointers lead to the live variables, not copies: a value set after this call shows through
  // a list taken earlier.
  std::vector<const ConsoleVariable*> out;
  out.reserve(variables_.size());
  for (const auto& v : variables_) out.push_back(&v);
  return out;
}
