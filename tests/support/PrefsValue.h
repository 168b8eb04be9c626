// Writes a typed store value with the setter of its type, for tests that fill a store
// from a table of values.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/Prefs.h"

inline void Store(Prefs& prefs, const std::string& key, const Prefs::Value& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value))
    prefs.SetInt(key, *i);
  else if (const auto* f = std::get_if<float>(&value))
    prefs.SetFloat(key, *f);
  else
    prefs.SetString(key, std::get<std::string>(value));
}
