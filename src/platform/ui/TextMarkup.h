// Inline colour markup of labels: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>,
// nested as a stack. Only a tag that parses and has its partner counts as markup; any
// other text, an unclosed opening tag or a stray closing tag included, is shown as is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vector3.h"

// A stretch of the shown text in one colour: bytes [begin, end) of the display text.
// Without `colored` it takes the label's own colour.
struct TextRun {
  std::uint32_t begin = 0, end = 0;
  bool colored = false;
  Color color;
};

// Fills `display` with the text as shown and `runs` with its colour stretches, in order,
// covering every byte of `display` once; adjacent stretches of one colour are merged.
// Reuses the capacity of both, so an unchanged size costs no allocation.
void ParseColorMarkup(std::string_view text, std::string& display, std::vector<TextRun>& runs);

// "RRGGBB" or "RRGGBBAA" in hexadecimal digits of either case.
bool ParseHexColor(std::string_view hex, Color& out);
