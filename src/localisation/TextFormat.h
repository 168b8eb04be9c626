// TextFormat: fills the game's "{0}"-style text patterns the way its texts expect
// ("{{"/"}}" literal braces, "{0:F1}" fixed decimals), never failing on a bad pattern.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// "{n}" (and "{n:anything}") becomes args[n]. A placeholder without an argument and any
// malformed brace stay as written.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args);
// The same written over `out`, into the room it already has: for a label remade often.
void FormatTextInto(std::string& out, std::string_view pattern, std::initializer_list<std::string_view> args);

// Numbers: "{n}" in the general form with up to 15 significant digits ("152.5", "1E+20"),
// "{n:F}" / "{n:Fd}" with d decimals (F alone is two), with the device's decimal separator
// (the texts are shown to the player). Other formats stay as written.
std::string FormatText(std::string_view pattern, const std::vector<double>& args);

// Fixed decimals, halves away from zero, "." as the separator: (2.25, 1) "2.3", (-0.5, 0) "-1".
// Decimal digits beyond the 15th significant one are not trusted (2.675 gives "2.68"), and a
// result that rounds to zero carries no minus sign. NaN gives "NaN", infinities "Infinity".
std::string FormatFixed(double value, int decimals);

// The general form of "{0}": the shortest of at most 15 significant digits.
std::string FormatGeneral(double value);
