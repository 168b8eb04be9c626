// FormulaColumns: every function of the formula set that takes a level, by name, in the
// order the balance sheet prints them. The balance tool, its benchmark and the tests that
// sweep all formulas read this one list.
#pragma once

#include <cstdint>
#include <span>

struct FormulaColumn {
  const char* name;
  float (*value)(std::int32_t);
  std::int32_t (*count)(std::int32_t);  // for the functions that give integers
};

std::span<const FormulaColumn> LevelFormulaColumns();
